#!/usr/bin/env bash
# sceneview in a real window (run under Xvfb): the window shows the flight,
# follows a resize with the layout, and Escape ends the program cleanly.
#   window_check.sh SCENEVIEW CHECKER DATAFILE OUTDIR
set -euo pipefail
sceneview=$1 checker=$2 data=$3 out=$4
rm -rf "$out"
mkdir -p "$out"
"$sceneview" --data "$data" &
pid=$!
trap 'kill $pid 2>/dev/null || true' EXIT
wid=$(timeout 30 xdotool search --sync --name '^Patty Panic$' | head -n1)
# Photographs the window once it shows the hall: on a machine busy with
# other tests the first frames can take a few seconds, and a read of the
# window can fail now and then (xwd, unlike import, does not grab the
# server, but the server may still be busy); both are tried again.
photograph() {
  for _ in $(seq 20); do
    sleep 1
    if xwd -silent -id "$wid" 2>/dev/null | convert xwd:- "$1" 2>/dev/null &&
       [ "$(identify -format '%k' "$1")" -gt 200 ]; then
      return 0
    fi
  done
}
photograph "$out/frame_000.png"
xdotool windowsize --sync "$wid" 800 600
sleep 1
photograph "$out/frame_001.png"
xdotool key --window "$wid" Escape
# The program must end by itself after Escape.
for _ in $(seq 100); do
  kill -0 $pid 2>/dev/null || break
  sleep 0.1
done
if kill -0 $pid 2>/dev/null; then
  echo "sceneview did not end after Escape" >&2
  exit 1
fi
trap - EXIT
wait $pid
size=$(identify -format '%wx%h' "$out/frame_001.png")
if [ "$size" != "800x600" ]; then
  echo "the resized window shows $size, not 800x600" >&2
  exit 1
fi
"$checker" "$out" 2
