#!/usr/bin/env bash
# The balance bot: plays every strategy over SEEDS seeds (default 30) through the interactive driver,
# then writes runs.csv, years.csv, the PNG plots and the summary README.md into docs/balance/.
#
#   bash scripts/balance.sh [SEEDS] [--jobs J] [--content DIR] [--years N (default 80; 0: no limit)] [--follow]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seeds="${1:-30}"
shift $(($# < 1 ? $# : 1))
bash "$root/scripts/setup.sh"
cmake --preset release -S "$root" >/dev/null
cmake --build "$root/build/release" --target xianxia
PYTHONPATH="$root" nice /usr/bin/python3 -m tools.balance.bot --seeds "$seeds" --binary "$root/build/release/xianxia" \
  --out "$root/build/balance" "$@"
PYTHONPATH="$root" /usr/bin/python3 -m tools.balance.plots "$root/build/balance" "$root/docs/balance"
