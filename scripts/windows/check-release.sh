#!/usr/bin/env bash
# check-release.sh RELEASE OUTPUT_DIR
#
# Runs the Windows release the way a player meets it, under wine64 on a
# private X server (Xorg with the dummy driver, or Xvfb where that cannot
# start), in one fresh wine prefix made for this run:
#   layout  PattyPanic.exe, config.exe, VEXMODE.x32 (a 32-bit plug-in),
#           gamedata.dts and licences/ are in the release;
#   a)      config.exe shows its dialog "Patty Panic Config"; Return (its
#           default button, OK) writes config.dts beside it and ends it with
#           status 0; picture OUTPUT_DIR/config.png;
#   b)      PattyPanic.exe, in that folder and started from another one,
#           shows its window and reaches the menu (a picture of its window
#           with more than 5000 colours: the hall behind the menu shows some
#           17,000, the maker's logo before it about 1,400); ESC ends it with
#           status 0; picture OUTPUT_DIR/menu.png;
#   c)      PattyPanic.exe without config.exe beside it shows the message
#           that names config.exe in a box (caption "Patty Panic"; the text
#           is read from the program's error stream, which carries it too)
#           and ends with a non-zero status once the box is dismissed with
#           Return; picture OUTPUT_DIR/message-b.png;
#   d), e)  b) again with the game's font, "Tahoma", as wine may have it
#           on a player's machine (b) runs wine as it comes, here without
#           a Tahoma): d) mapped to a family the prefix has no file for,
#           as fonts-noto-core on the host makes it; e) wine's own
#           tahoma.ttf (Debian's fonts-wine, PP_WINE_TAHOMA, by default
#           where scripts/install-deps.sh puts it; skipped without it),
#           whose one-bit strikes at 8 to 16 pixels the game must not use;
#           pictures OUTPUT_DIR/menu-tahoma-mapped.png, menu-tahoma.png.
# RELEASE is the release folder or its zip. Each program's output is kept
# in OUTPUT_DIR as well (config.log, menu.log, message-b.log,
# menu-tahoma-mapped.log, menu-tahoma.log, wineboot.log).
#
# wine can exit 0 for a program that never ran, so no check rests on an exit
# status alone: each needs its window to have shown and the program's own
# output or file to say the rest.
#
# Exit status: 0 every check that could run passed; 1 a check failed (the
# reason is printed); 77 nothing could be run here (no wine64, or it cannot
# start). A 32-bit program needs wine32, which cannot start on a kernel
# without 32-bit support: its checks are then reported as skipped.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
self=$here/$(basename "$0")
scripts=$(dirname "$here")

if [ $# -ne 2 ]; then
  echo "usage: $0 RELEASE_DIR|RELEASE.zip OUTPUT_DIR" >&2
  exit 2
fi

# shellcheck source=find-wine.sh
. "$(dirname "$0")/find-wine.sh"
wineserver=$(wineserver_for "$wine64")

# --- the X server: this script runs itself again under one ------------------

if [ -z "${PP_RELEASE_CHECK_SERVER:-}" ]; then
  if why=$(wine_cannot_run "$wine64" wine64); then
    echo "SKIPPED: $why; the release was not run"
    exit 77
  fi
  # The inner run leaves this file at once, so a failure without it means
  # the X server itself did not start.
  started=$(mktemp -u /tmp/pp-release-check-started.XXXXXX)
  # The run gets a process group of its own (a background child of a
  # script leads no group, so setsid needs no fork and the group's id is
  # the child's): a signal to this script is passed on to all of it, the X
  # server, wine and the programs, and each part's own clean-up runs.
  child=
  trap '[ -z "$child" ] || kill -TERM -- "-$child" 2>/dev/null; wait "$child" || true; rm -f "$started"; exit 143' INT TERM
  run_under() {  # run_under SERVER_NAME WRAPPER ARGS...
    local server=$1 wrapper=$2
    shift 2
    status=0
    PP_RELEASE_CHECK_SERVER=$server PP_RELEASE_CHECK_STARTED=$started setsid "$wrapper" "$self" "$@" </dev/null &
    child=$!
    wait "$child" || status=$?
    child=
  }
  if command -v Xorg >/dev/null && [ -e /usr/lib/xorg/modules/drivers/dummy_drv.so ]; then
    run_under "Xorg, dummy driver" "$scripts/with-xorg-dummy.sh" "$@"
    if [ -e "$started" ]; then
      rm -f "$started"
      exit "$status"
    fi
    echo "Xorg with the dummy driver did not start here: running under Xvfb instead"
  else
    echo "Xorg or its dummy driver is not installed: running under Xvfb instead"
  fi
  run_under Xvfb "$scripts/with-xvfb.sh" "$@"
  rm -f "$started"
  exit "$status"
fi

# --- under the X server -------------------------------------------------------

: >"$PP_RELEASE_CHECK_STARTED"
release=$1
output=$2
mkdir -p "$output"
output=$(realpath "$output")
rm -f "$output"/{config,menu,menu-tahoma-mapped,menu-tahoma,message-b}.{png,log} "$output/wineboot.log"

# Bounds of every wait, in seconds. wine and llvmpipe are slow to start, and
# a busy machine slower still: these are far above what a run here takes.
readonly window_limit=60 menu_limit=90 exit_limit=30

scratch=$(mktemp -d /tmp/pp-release-check.XXXXXX)
export WINEPREFIX=$scratch/wineprefix WINEARCH=win64
export WINEDEBUG=fixme-all                # wine's own errors (a DLL not found) stay in the logs
export WINEDLLOVERRIDES="mscoree,mshtml=" # no Mono or Gecko installer on the first start
# The dummy driver lets the game open its sound and play its music into
# nothing; without it wine offers a device that cannot be opened, and the
# music code would not run at all. A driver set by the caller is kept (an
# empty one checks a machine without sound).
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER-dummy}
program_pid=
cleanup() {
  stop_program
  "$wineserver" -k 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT

now() { echo "$EPOCHREALTIME"; }
seconds_since() { awk -v start="$1" -v end="$EPOCHREALTIME" 'BEGIN { printf "%.1f s", end - start }'; }

# Each check sets `reason` and returns 1 when it fails.
reason=
failed=0 programs_run=0
results=()
record() {  # record NAME VERDICT START
  local line
  line="$1: $2 ($(seconds_since "$3"))"
  case $2 in
    passed | skipped*) ;;
    *) failed=$((failed + 1)) ;;
  esac
  results+=("$line")
  echo "$line"
}

# The machine a Windows program is built for: x86-64, i386 or not-pe.
pe_machine() {
  local offset machine
  [ "$(head -c 2 "$1")" = MZ ] || { echo not-pe; return; }
  offset=$(od -An -t u4 -j 60 -N 4 "$1" | tr -d ' ')
  [ "$(od -An -c -j "$offset" -N 2 "$1" | tr -d ' ')" = PE ] || { echo not-pe; return; }
  machine=$(od -An -t x2 -j $((offset + 4)) -N 2 "$1" | tr -d ' ')
  case $machine in
    8664) echo x86-64 ;;
    014c) echo i386 ;;
    *) echo "machine-$machine" ;;
  esac
}

# Sets `loader` to the wine that runs a program, or to nothing when none
# can run it here.
wine32_runs=
choose_loader() {
  loader=
  case $(pe_machine "$1") in
    x86-64) loader=$wine64 ;;
    i386)
      if [ -z "$wine32_runs" ]; then
        wine32_runs=no
        if ! wine_cannot_run "$wine32" wine32 >/dev/null; then wine32_runs=yes; fi
      fi
      if [ "$wine32_runs" = yes ]; then loader=$wine32; fi
      ;;
  esac
}

# Starts a program with wine from a working folder, its output into a file.
start_program() {  # start_program LOADER EXE WORKING_FOLDER LOG
  (cd "$3" && exec "$1" "$2" >"$4" 2>&1) &
  program_pid=$!
}

# Waits up to $2 seconds for program_pid to end and sets `status` to its
# exit status, or to "timeout". (Not in a $(...): only this shell may wait
# for its child.)
wait_exit() {
  local deadline=$((SECONDS + $1))
  while kill -0 "$program_pid" 2>/dev/null; do
    if [ $SECONDS -ge $deadline ]; then
      status=timeout
      return
    fi
    sleep 0.1
  done
  status=0
  wait "$program_pid" || status=$?
  program_pid=
}

# Ends a program that is still running, and waits until it has gone, so
# that its window cannot be taken for the next program's.
stop_program() {
  [ -n "$program_pid" ] || return 0
  kill "$program_pid" 2>/dev/null || true
  wait_exit 5
  if [ "$status" = timeout ]; then
    kill -KILL "$program_pid" 2>/dev/null || true
    wait "$program_pid" 2>/dev/null || true
  fi
  program_pid=
}

# Waits for a visible window with exactly this caption and sets `window` to
# its id; gives up early when the program has ended.
wait_window() {  # wait_window CAPTION
  local deadline=$((SECONDS + window_limit))
  window=
  while [ $SECONDS -lt $deadline ]; do
    window=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1) || true
    [ -n "$window" ] && return 0
    kill -0 "$program_pid" 2>/dev/null || return 1
    sleep 0.25
  done
  return 1
}

# Saves the picture of a window (cut from the whole screen, which xwd reads
# without grabbing the server) and sets `colours` to the number it shows.
# A busy server now and then fails one xwd: a second try gets the picture.
photograph() {  # photograph WINDOW FILE
  # shellcheck disable=SC2034  # getwindowgeometry's output sets them all
  local X Y WIDTH HEIGHT SCREEN WINDOW
  colours=0
  for _ in 1 2 3; do
    if eval "$(xdotool getwindowgeometry --shell "$1" 2>/dev/null)" &&
      timeout 30 xwd -silent -root | convert xwd:- -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$2" 2>/dev/null; then
      colours=$(identify -format '%k' "$2" 2>/dev/null) || colours=0
      [ "$colours" -gt 0 ] && return 0
    fi
    sleep 0.2
  done
  return 1
}

# A real key event to the window: toolkits may ignore synthetic ones. The
# key is always let go, in case the window closed between press and release
# and the server kept it down for the next program.
press() {  # press WINDOW KEY
  timeout 10 xdotool windowfocus --sync "$1" 2>/dev/null || true
  sleep 0.3
  xdotool key "$2" 2>/dev/null || true
  xdotool keyup "$2" 2>/dev/null || true
}

last_lines() { tail -n 5 "$1" 2>/dev/null | tr '\n' ' '; }

# Why a window did not show: the program ended first, or it ran on without one.
no_window() {  # no_window WHAT LOG
  if kill -0 "$program_pid" 2>/dev/null; then
    reason="$1 did not show within ${window_limit} s: $(last_lines "$2")"
  else
    wait_exit 0
    reason="the program ended with status $status before $1 showed: $(last_lines "$2")"
  fi
}

# --- the checks ------------------------------------------------------------------

check_layout() {
  local name
  for name in PattyPanic.exe config.exe VEXMODE.x32 gamedata.dts; do
    [ -s "$game/$name" ] || { reason="$name is not in the release"; return 1; }
  done
  [ -n "$(ls -A "$game/licences" 2>/dev/null)" ] || { reason="licences/ is missing or empty"; return 1; }
  for name in PattyPanic.exe config.exe; do
    case $(pe_machine "$game/$name") in
      x86-64 | i386) ;;
      *) reason="$name is not a Windows program for x86 ($(pe_machine "$game/$name"))"; return 1 ;;
    esac
  done
  # The plug-in's host is a 32-bit program; displaymode's own wine check runs it.
  [ "$(pe_machine "$game/VEXMODE.x32")" = i386 ] ||
    { reason="VEXMODE.x32 is not a 32-bit Windows library ($(pe_machine "$game/VEXMODE.x32"))"; return 1; }
}

check_config() {
  local log=$output/config.log
  # Started from its own folder, as from Explorer: its renames of the
  # software renderer's files act in the working folder.
  start_program "$loader" "$game/config.exe" "$game" "$log"
  wait_window "Patty Panic Config" || { no_window "the dialog" "$log"; return 1; }
  sleep 1  # its first paint
  photograph "$window" "$output/config.png" || { reason="no picture of the dialog"; return 1; }
  echo "  dialog shown, picture config.png ($colours colours)"
  press "$window" Return
  wait_exit "$exit_limit"
  [ "$status" = 0 ] || { reason="Return (OK) ended the dialog with status $status: $(last_lines "$log")"; return 1; }
  [ -s "$game/config.dts" ] || { reason="OK wrote no config.dts beside config.exe"; return 1; }
  echo "  OK wrote config.dts ($(stat -c %s "$game/config.dts") bytes)"
}

# The hall behind the menu shows some 17,000 colours; the maker's logo on
# black before it about 1,400 (its glow).
menu_colours=5000

check_menu() {  # check_menu [NAME]: its log and picture are NAME.log and NAME.png
  local name=${1:-menu}
  local log=$output/$name.log deadline
  [ -e "$game/config.dts" ] || echo "  no config.dts: the game starts with its own defaults"
  # Started from another folder: it must find its files by its own path.
  start_program "$loader" "$game/PattyPanic.exe" "$WINEPREFIX" "$log"
  wait_window "Patty Panic" || { no_window "the game's window" "$log"; return 1; }
  echo "  window shown"
  deadline=$((SECONDS + menu_limit))
  colours=0
  while [ $SECONDS -lt $deadline ]; do
    kill -0 "$program_pid" 2>/dev/null || { reason="the game ended before its menu: $(last_lines "$log")"; return 1; }
    photograph "$window" "$output/$name.png" || true
    [ "$colours" -gt "$menu_colours" ] && break
    sleep 2
  done
  [ "$colours" -gt "$menu_colours" ] ||
    { reason="no menu within ${menu_limit} s (the last picture, $name.png, has $colours colours)"; return 1; }
  echo "  menu drawn, picture $name.png ($colours colours)"
  sleep 2  # the menu reads keys once its camera flight has begun
  press "$window" Escape
  wait_exit "$exit_limit"
  [ "$status" = 0 ] || { reason="ESC in the menu ended the game with status $status: $(last_lines "$log")"; return 1; }
  if grep -qiE 'fatal error|erro fatal|was not found' "$log"; then
    reason="the game reported a failure: $(last_lines "$log")"
    return 1
  fi
}

# Registry values of the prefix for the font setups.
readonly fonts_key='HKLM\Software\Microsoft\Windows NT\CurrentVersion\Fonts'
readonly substitutes_key='HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes'
registry() {  # registry add|delete KEY VALUE [DATA]
  "$wine64" reg "$1" "$2" /v "$3" ${4:+/t REG_SZ /d "$4"} /f >>"$output/wineboot.log" 2>&1
}

check_menu_tahoma_mapped() {
  local verdict=0
  registry add "$substitutes_key" Tahoma "Noto Sans"
  check_menu menu-tahoma-mapped || verdict=1
  registry delete "$substitutes_key" Tahoma
  return $verdict
}

readonly wine_tahoma=${PP_WINE_TAHOMA:-/usr/local/share/pattypanic-tests/wine-tahoma.ttf}
check_menu_wine_tahoma() {
  cp "$wine_tahoma" "$WINEPREFIX/drive_c/windows/Fonts/tahoma.ttf"
  registry add "$fonts_key" "Tahoma (TrueType)" tahoma.ttf
  check_menu menu-tahoma
}

check_message_b() {
  local log=$output/message-b.log folder=$scratch/no-config
  mkdir -p "$folder"
  cp -r "$game"/. "$folder"
  rm "$folder/config.exe"
  start_program "$loader" "$folder/PattyPanic.exe" "$WINEPREFIX" "$log"
  wait_window "Patty Panic" || { no_window "the message box" "$log"; return 1; }
  sleep 1  # its first paint
  photograph "$window" "$output/message-b.png" || { reason="no picture of the message box"; return 1; }
  echo "  box shown, picture message-b.png ($colours colours)"
  if ! grep -q 'The file config.exe was not found' "$log" || ! grep -q 'O arquivo config.exe n' "$log"; then
    reason="the program did not name config.exe as missing in both languages: $(last_lines "$log")"
    return 1
  fi
  press "$window" Return
  wait_exit "$exit_limit"
  case $status in
    timeout) reason="the program did not end after Return on its message box"; return 1 ;;
    0) reason="the program ended with status 0 although it could not start"; return 1 ;;
  esac
  echo "  dismissed; the program ended with status $status"
}

# Runs one check: skipped when its program cannot run here, else timed and
# recorded. The program's loader is left in `loader`.
run_check() {  # run_check TITLE PROGRAM FUNCTION
  local start
  start=$(now)
  echo "$1 ..."
  choose_loader "$game/$2"
  if [ -z "$loader" ]; then
    record "$1" "skipped ($2 is a 32-bit program and wine32 cannot run on this machine)" "$start"
    return
  fi
  programs_run=$((programs_run + 1))
  reason=
  if "$3"; then
    record "$1" passed "$start"
  else
    record "$1" "FAILED: $reason" "$start"
    stop_program
  fi
}

echo "X server: $PP_RELEASE_CHECK_SERVER (DISPLAY $DISPLAY); $("$wine64" --version)"

start=$(now)
game=$scratch/game
mkdir -p "$game"
if [ -f "$release" ] && [[ $release == *.zip ]]; then
  unzip -q "$release" -d "$scratch/unpacked"
  # The zip may hold the folder itself or its contents.
  found=$(find "$scratch/unpacked" -maxdepth 2 -name PattyPanic.exe -printf '%h\n' | head -n1)
  cp -r "${found:-$scratch/unpacked}"/. "$game"
elif [ -d "$release" ]; then
  cp -r "$release"/. "$game"
else
  echo "check-release: $release is neither a folder nor a .zip" >&2
  exit 1
fi
reason=
if check_layout; then record "layout" passed "$start"; else record "layout" "FAILED: $reason" "$start"; fi
[ $failed -eq 0 ] || exit 1

start=$(now)
mkdir -p "$WINEPREFIX"
# One server for the whole run: without -p it would end and start again
# between the programs.
"$wineserver" -p
if ! "$wine64" wineboot -i >"$output/wineboot.log" 2>&1; then
  echo "SKIPPED: wine64 could not make its prefix on this machine: $(last_lines "$output/wineboot.log")"
  exit 77
fi
# A program that crashes would otherwise wait behind wine's crash dialog
# until the check's time runs out; without it, the crash and its backtrace
# go to the program's log and the program ends.
"$wine64" reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f \
  >>"$output/wineboot.log" 2>&1
echo "wine prefix made ($(seconds_since "$start"))"

checks_start=$(now)
run_check "a) config.exe: dialog, OK writes config.dts" config.exe check_config
run_check "b) PattyPanic.exe: window, menu, ESC ends it" PattyPanic.exe check_menu
run_check "c) PattyPanic.exe without config.exe: a box names it" PattyPanic.exe check_message_b
run_check "d) PattyPanic.exe, Tahoma mapped to another family: menu" PattyPanic.exe check_menu_tahoma_mapped
if [ -s "$wine_tahoma" ]; then
  run_check "e) PattyPanic.exe with wine's own tahoma.ttf: menu" PattyPanic.exe check_menu_wine_tahoma
else
  record "e) PattyPanic.exe with wine's own tahoma.ttf: menu" "skipped (no $wine_tahoma: scripts/install-deps.sh fetches it)" "$(now)"
fi

echo
echo "Windows release check, $PP_RELEASE_CHECK_SERVER (the programs: $(seconds_since "$checks_start")):"
printf '  %s\n' "${results[@]}"
echo "pictures and logs: $output"
if [ $failed -gt 0 ]; then exit 1; fi
if [ $programs_run -eq 0 ]; then
  echo "SKIPPED: no program of the release could run here"
  exit 77
fi
