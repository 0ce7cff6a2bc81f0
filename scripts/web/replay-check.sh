#!/usr/bin/env bash
# A replay recorded by the native playtest plays to the same final hash in
# the browser build's rules (its playtest compiled to WebAssembly, run by
# node): the same sources, the same data file, the same game.
#
#   scripts/web/replay-check.sh NATIVE_BUILD WEB_BUILD [SECONDS]
#
# The native bot plays and records its keys; both builds replay that
# script for SECONDS of game time (default 120) and print their hash.
# Exit status: 0 the hashes agree, 1 they differ or a run failed.
set -euo pipefail
native=$1
web=$2
seconds=${3:-120}
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
data=$native/bin/gamedata.dts
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$native/bin/playtest" --data "$data" --seed 7 --bot --seconds "$seconds" --record "$work/bot.keys" >/dev/null
replay=(--data "$data" --seed 7 --keys "$work/bot.keys" --seconds "$seconds")
native_hash=$("$native/bin/playtest" "${replay[@]}" | sed -n 's/^hash //p')
web_hash=$(node "$web/bin/playtest.js" "${replay[@]}" | sed -n 's/^hash //p')
echo "replay of $(wc -l <"$work/bot.keys") key events, $seconds s: native $native_hash, WebAssembly $web_hash"
if [ -z "$native_hash" ] || [ "$native_hash" != "$web_hash" ]; then
  echo "replay-check: the browser build's rules end elsewhere" >&2
  exit 1
fi
