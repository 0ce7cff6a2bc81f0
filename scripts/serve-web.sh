#!/usr/bin/env bash
# Serves the browser build (build-web/site, made by scripts/build-web.sh) on
# this machine only, for a player on it to open in a browser.
#
#   scripts/serve-web.sh [PORT]     PORT: default 8080
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
site=$root/build-web/site
port=${1:-8080}
if [ ! -f "$site/index.html" ]; then
  echo "serve-web: $site has no page; run scripts/build-web.sh first" >&2
  exit 1
fi
echo "Patty Panic: http://127.0.0.1:$port/ (Ctrl+C stops the server)"
exec python3 -m http.server --bind 127.0.0.1 --directory "$site" "$port"
