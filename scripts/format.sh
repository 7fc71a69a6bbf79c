#!/usr/bin/env bash
# Rewrites every C++ file of the game, its tests, benchmarks and fuzz targets as .clang-format says.
# The ctest SourcesAreFormatted fails on any file this would change.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
find src tests bench fuzz \( -name '*.h' -o -name '*.cpp' \) -print0 | xargs -0 clang-format -i
