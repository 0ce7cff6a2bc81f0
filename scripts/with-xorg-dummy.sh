#!/usr/bin/env bash
# Runs a command with DISPLAY set to a private Xorg server on the dummy video
# driver, which (unlike Xvfb) can really switch display modes.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
workdir=$(mktemp -d)
fdfile="$workdir/display"
exec 3>"$fdfile"
Xorg -displayfd 3 -noreset -nolisten tcp -config "$here/xorg-dummy.conf" \
  -logfile "$workdir/Xorg.log" >/dev/null 2>&1 &
xpid=$!
trap 'kill $xpid 2>/dev/null; wait $xpid 2>/dev/null; rm -rf "$workdir"' EXIT
for _ in $(seq 200); do
  [ -s "$fdfile" ] && break
  sleep 0.05
done
display=$(head -n1 "$fdfile")
if [ -z "$display" ]; then
  echo "with-xorg-dummy: Xorg did not start" >&2
  cat "$workdir/Xorg.log" >&2 || true
  exit 1
fi
export DISPLAY=":$display"
unset SDL_VIDEODRIVER
. "$here/lib/no-message-bus.sh"
"$@"
