#!/usr/bin/env bash
# Random-play soak under the address and undefined-behaviour sanitizers: RUNS runs (default 3) from
# seed 1 on, each for YEARS years (default 50) or until the run ends, with the board checked after
# every frame. Exits 1 when a run fails; its commands and standard error are kept in
# build/soak-failures/ for replay.
#
#   bash scripts/soak.sh [RUNS] [YEARS] [BUILD_DIR] [--jobs J] [--first-seed S] [--results FILE]
#
# BUILD_DIR is a folder built with the sanitize preset (default build/sanitize; built when needed).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
runs="${1:-3}"
years="${2:-50}"
build="${3:-$root/build/sanitize}"
shift $(($# < 3 ? $# : 3))
bash "$root/scripts/setup.sh"
cmake --preset sanitize -S "$root" -B "$build" >/dev/null
cmake --build "$build" --target xianxia
exec /usr/bin/python3 "$root/tools/soak/soak.py" --runs "$runs" --years "$years" --binary "$build/xianxia" "$@"
