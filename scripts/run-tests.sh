#!/usr/bin/env bash
# Runs every test of a built folder and prints each failing test with its whole output, then the
# summary; a passing test prints nothing. Exits non-zero when a test fails.
#
#   bash scripts/run-tests.sh BUILD_DIR [CTEST_OPTION...]
#
# Jobs: $CTEST_PARALLEL_LEVEL (default: the number of processors).
set -euo pipefail
build="$1"
shift
# ctest writes a start line and a result line for every test: only a passing test's are left out.
ctest --test-dir "$build" --output-on-failure -j "${CTEST_PARALLEL_LEVEL:-$(nproc)}" "$@" |
    grep --line-buffered -Ev '^Internal ctest changing into directory: |^ +Start +[0-9]+: |^ *[0-9]+/[0-9]+ Test +#[0-9]+: .* Passed +[0-9.]+ sec$'
