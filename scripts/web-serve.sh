#!/usr/bin/env bash
# Serves the web build (build/web, made by scripts/web-build.sh) on this machine only.
#
#   bash scripts/web-serve.sh [PORT]        (default 8032; then open http://127.0.0.1:PORT/)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
port="${1:-8032}"
[[ -f $root/build/web/index.html ]] || { echo "web-serve: no build/web yet; run bash scripts/web-build.sh" >&2; exit 1; }
echo "web-serve: http://127.0.0.1:$port/"
exec python3 - "$root/build/web" "$port" <<'PY'
import functools, http.server, sys
folder, port = sys.argv[1], int(sys.argv[2])
class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, ".wasm": "application/wasm", ".data": "application/octet-stream"}
    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")  # a rebuilt game is picked up on the next load
        super().end_headers()
    def log_message(self, *args):
        pass
http.server.ThreadingHTTPServer(("127.0.0.1", port), functools.partial(Handler, directory=folder)).serve_forever()
PY
