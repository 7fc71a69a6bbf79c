#!/usr/bin/env bash
# Crash-during-save trials: plays releases and craft ends, kills the game with SIGKILL at N random
# moments (default 20) and checks after each that the store opens, that the stored run is valid,
# complete JSON the game continues from, and that no confirmed save was lost. Exits 1 on any failure.
#
#   bash scripts/kill-test.sh [N] [--seed S] [--steps M] [--window [--display :D]]
#
# With --window the game plays in a window on the real clock and is killed around a year end.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/scripts/setup.sh"
cmake --preset ci -S "$root" >/dev/null
cmake --build "$root/build/ci" --target xianxia
PYTHONPATH="$root" exec /usr/bin/python3 -m tools.faults.kill_trials --binary "$root/build/ci/xianxia" "$@"
