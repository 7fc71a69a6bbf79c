#!/usr/bin/env bash
# Crash-during-save trials: plays releases and craft ends, kills the game with SIGKILL at N random
# moments (default 20) and checks after each that the store opens, that the stored run is valid,
# complete JSON the game continues from, and that no confirmed save was lost. Exits 1 on any failure.
#
#   bash scripts/kill-test.sh [N] [--seed S] [--steps M] [--window [--display :D]]
#
# With --window the game plays in a window on the real clock and is killed around a year end.
#
#   bash scripts/kill-test.sh --continue [N] [--first-seed S] [--moves M]
#
# With --continue, the continue-anywhere trials instead: N random games (default 10), each left at random
# moments (a year end, a pack being dealt, a craft, a fight, a reward video, the card-limit, revival and
# summary dialogs) as a phone leaves a game (sent to the background, quit, SIGTERM), killed, continued in
# a new process and compared with what the player had (tools/faults/continue_trials.py).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/scripts/setup.sh"
cmake --preset ci -S "$root" >/dev/null
cmake --build "$root/build/ci" --target xianxia
trials=tools.faults.kill_trials
if [[ ${1:-} == --continue ]]; then
    trials=tools.faults.continue_trials
    shift
fi
PYTHONPATH="$root" exec /usr/bin/python3 -m "$trials" --binary "$root/build/ci/xianxia" "$@"
