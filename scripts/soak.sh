#!/usr/bin/env bash
# Random-play soak under the address and undefined-behaviour sanitizers: RUNS runs (default 3) from
# seed 1 on, each for YEARS years (default 50) or until the run ends, with the board checked after
# every frame. Exits 1 when a run fails; its commands and standard error are kept in
# build/soak-failures/ for replay.
#
#   bash scripts/soak.sh [RUNS] [YEARS] [BUILD_DIR] [--preset P] [--jobs J] [--first-seed S] [--results FILE]
#
# The game is built with preset P (default soak: the sanitizers at -O1, which plays a long series about
# 1.5 times as fast as the sanitize preset's -O0) in BUILD_DIR (default build/P). A folder the
# sanitize preset has built already (CI's) is reused with --preset sanitize.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
positional=()
while (($# > 0)) && [[ "$1" != --* ]] && ((${#positional[@]} < 3)); do
    positional+=("$1")
    shift
done
preset=soak
options=()
while (($# > 0)); do
    case "$1" in
        --preset) preset="$2"; shift 2 ;;
        *) options+=("$1"); shift ;;
    esac
done
runs="${positional[0]:-3}"
years="${positional[1]:-50}"
build="${positional[2]:-$root/build/$preset}"
bash "$root/scripts/setup.sh"
cmake --preset "$preset" -S "$root" -B "$build" >/dev/null
cmake --build "$build" --target xianxia
PYTHONPATH="$root" exec /usr/bin/python3 -m tools.soak.soak --runs "$runs" --years "$years" --binary "$build/xianxia" "${options[@]}"
