#!/usr/bin/env bash
# Builds everything with warnings as errors and runs every test, then checks the shipped content.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/scripts/setup.sh"
cmake --preset ci -S "$root" >/dev/null
cmake --build "$root/build/ci"
ctest --test-dir "$root/build/ci" --output-on-failure -j "$(nproc)"
"$root/build/ci/xianxia" --check-content "$root/content"
/usr/bin/python3 "$root/tools/content/make_font.py" --check
