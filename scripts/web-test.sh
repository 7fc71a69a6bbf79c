#!/usr/bin/env bash
# Tests the web build (bash scripts/web-build.sh first): the node driver against the native one (build/ci,
# or $XIANXIA_NATIVE), then the page in Debian's chromium at a phone's viewport, by touch.
# Installs chromium and the test's npm packages (playwright-core, which uses that chromium) when missing.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
as_root() { if [[ $(id -u) -eq 0 ]]; then "$@"; else sudo "$@"; fi; }
if ! command -v chromium >/dev/null; then
    as_root apt-get update -qq
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq chromium >/dev/null
fi
[[ -f $root/build/web/driver/xianxia.js ]] || { echo "web-test: no build/web yet; run bash scripts/web-build.sh" >&2; exit 1; }
cd "$root/tests/web"
[[ -d node_modules/playwright-core ]] || npm ci --no-audit --no-fund >/dev/null
node --test driver-replay.test.mjs browser.test.mjs
