#!/usr/bin/env bash
# Runs a command with DISPLAY set to a private Xvfb server that lives only
# as long as the command. Several can run at once: Xvfb picks a free display.
# -noreset: a client connecting just as the last one leaves would otherwise
# meet a server in the middle of its reset and fail.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
fdfile=$(mktemp)
exec 3>"$fdfile"
Xvfb -displayfd 3 -noreset -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xpid=$!
trap 'kill $xpid 2>/dev/null; wait $xpid 2>/dev/null; rm -f "$fdfile"' EXIT
for _ in $(seq 100); do
  [ -s "$fdfile" ] && break
  sleep 0.05
done
display=$(head -n1 "$fdfile")
if [ -z "$display" ]; then
  echo "with-xvfb: Xvfb did not start" >&2
  exit 1
fi
export DISPLAY=":$display"
unset SDL_VIDEODRIVER
. "$here/lib/no-message-bus.sh"
"$@"
