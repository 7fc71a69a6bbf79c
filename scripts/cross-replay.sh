#!/usr/bin/env bash
# The same game on every processor: plays RUNS random games (default 3, from seed 1) of YEARS years
# (default 2) with the soak player on the x86-64 build, keeps their commands, plays them again on
# x86-64 and on both ARM builds under qemu-user, and checks that every state dump and the final store
# are byte for byte alike (docs/android.md).
#
#   bash scripts/cross-replay.sh [RUNS] [YEARS] [--jobs J]
#
# Uses the builds in build/ci (scripts/test.sh), build/armhf and build/arm64 (scripts/cross-test.sh),
# all of the same sources; the game is brought up to date in each first. Exits 1 when a run differs.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
runs="${1:-3}"
years="${2:-2}"
shift $(($# < 2 ? $# : 2))
for build in ci armhf arm64; do
    cmake --build "$root/build/$build" --target xianxia
done
kept="$root/build/replay"
rm -rf "$kept"
# A run the soak player finds at fault is compared all the same: finding faults is the soak's job
# (scripts/soak.sh), playing the same game everywhere is this one's.
PYTHONPATH="$root" /usr/bin/python3 -m tools.soak.soak --runs "$runs" --years "$years" --binary "$root/build/ci/xianxia" \
    --commands "$kept" --failures "$root/build/replay-failures" "$@" ||
    echo "cross-replay.sh: the soak player found a fault (above); its run is compared all the same"
PYTHONPATH="$root" exec /usr/bin/python3 -m tools.soak.replay --commands "$kept" "$@" \
    --play x86-64 "$root/build/ci/xianxia" \
    --play armhf qemu-arm "$root/build/armhf/xianxia" \
    --play arm64 qemu-aarch64 "$root/build/arm64/xianxia"
