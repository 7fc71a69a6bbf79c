#!/usr/bin/env bash
# Builds one preset into its own folder and runs every test there.
#
#   bash scripts/test-build.sh PRESET [BUILD_DIR] [CMAKE_OPTION...]
#
# The folder defaults to build/PRESET. Exits non-zero when the build or a test fails.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
preset="$1"
build="${2:-$root/build/$preset}"
shift $(($# < 2 ? $# : 2))
cmake --preset "$preset" -S "$root" -B "$build" "$@" >/dev/null
cmake --build "$build"
bash "$root/scripts/run-tests.sh" "$build"
