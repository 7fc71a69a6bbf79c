#!/usr/bin/env bash
# Builds everything with warnings as errors and runs every test, then checks the shipped content.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/scripts/setup.sh"
bash "$root/scripts/test-build.sh" ci
"$root/build/ci/xianxia" --check-content "$root/content"
PYTHONPATH="$root" /usr/bin/python3 -m tools.content.make_font --check
