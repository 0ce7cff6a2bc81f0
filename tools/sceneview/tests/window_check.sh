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
# other tests the first frames can take a few seconds.
photograph() {
  for _ in $(seq 20); do
    sleep 1
    import -window "$wid" "$1"
    [ "$(identify -format '%k' "$1")" -gt 200 ] && return 0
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
