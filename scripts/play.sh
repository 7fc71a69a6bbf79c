#!/usr/bin/env bash
# Builds the game (release) and starts it in a window. Extra arguments go to the game.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/scripts/setup.sh"
cmake --preset release -S "$root" >/dev/null
# Quiet unless the build fails: then its whole output goes to the terminal.
log="$(mktemp)"
if ! cmake --build "$root/build/release" --target xianxia >"$log" 2>&1; then
    cat "$log" >&2
    rm -f "$log"
    exit 1
fi
rm -f "$log"
exec "$root/build/release/xianxia" "$@"
