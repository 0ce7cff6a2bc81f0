#!/usr/bin/env bash
# check_package.sh BUILD_DIR WORK_DIR
#
# Installs the .deb of BUILD_DIR as a player's machine would get it: with
# apt's defaults into a minimal Debian 12 (packaging/minimal_root.sh), so the
# package must bring everything the programs load, also what they open by
# name at run time. Then, as an ordinary user against this script's X server
# (run it under scripts/with-xvfb.sh):
#   - both programs answer --help and --version without a display;
#   - the Settings action of the game's desktop entry starts the settings
#     dialog; its window class names its desktop file and it carries the
#     game's icon; Enter (OK) writes config.dts and the software-rendering
#     switch into the player's ~/.config/pattypanic, nothing into the
#     program folder;
#   - the desktop entry's Exec line starts the game, whose window class and
#     icon match too; it reaches its menu and draws it (a picture with many
#     colours, kept as WORK_DIR/menu.png), and ESC ends it with status 0;
#   - purging the package leaves nothing of it under /usr.
# Needs root (a chroot); exits 77, a skip, where the root cannot be made.
set -euo pipefail
here=$(dirname "$(realpath "$0")")
rm -rf "$2"
mkdir -p "$2"
work=$(realpath "$2")

fail() { echo "check_package: $*" >&2; exit 1; }
[ "$(id -u)" -eq 0 ] || { echo "check_package: skipped: installing into a root needs root" >&2; exit 77; }

deb=$("$here/pack_deb.sh" "$1" "$work/packages")
echo "package: $(basename "$deb"), $(stat -c %s "$deb") bytes"
echo "Depends: $(dpkg-deb --field "$deb" Depends)"

scratch=$(mktemp -d /tmp/pp-package-check.XXXXXX)
root=$scratch/root
mounts=()
config_pid= game_pid=
# A failed check leaves no program running, nothing mounted, no scratch.
cleanup() {
  kill $config_pid $game_pid 2>/dev/null || true
  for ((i = ${#mounts[@]} - 1; i >= 0; i--)); do umount -l "${mounts[i]}" 2>/dev/null || true; done
  rm -rf --one-file-system "$scratch"
}
trap cleanup EXIT
status=0
"$here/minimal_root.sh" "$root" || status=$?
[ "$status" = 0 ] || exit "$status"
mount_into() {  # mount_into TARGET MOUNT-ARGS...
  mkdir -p "$root/$1"
  mount "${@:2}" "$root/$1" || return 1
  mounts+=("$root/$1")
}
# A container without the right to mount cannot run the programs there.
mount_into proc -t proc proc ||
  { echo "check_package: skipped: cannot mount /proc in the root here" >&2; exit 77; }
mount_into dev --bind /dev
mount_into tmp/.X11-unix --bind /tmp/.X11-unix

in_root() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin DEBIAN_FRONTEND=noninteractive "$@"; }
find "$root/usr" | sort >"$work/usr-before.txt"
cp "$deb" "$root/tmp/"
in_root apt-get update -q >"$work/apt.log" 2>&1 || { cat "$work/apt.log"; fail "apt-get update failed"; }
in_root apt-get install -y -q "/tmp/$(basename "$deb")" >>"$work/apt.log" 2>&1 ||
  { tail -n 30 "$work/apt.log"; fail "the package did not install"; }
echo "installed with $(grep -c '^Setting up' "$work/apt.log") packages set up"
in_root useradd --create-home player

# As the player, with a clean environment and the player's PATH.
as_player() {
  chroot --userspec=player:player "$root" env -i HOME=/home/player PATH=/usr/local/bin:/usr/bin:/bin:/usr/games \
    SDL_AUDIODRIVER=dummy "$@"
}
for command in pattypanic pattypanic-config; do
  version=$(as_player "$command" --version) || fail "$command --version failed"
  [ "$version" = "$command $(dpkg-deb --field "$deb" Version | cut -d- -f1)" ] ||
    fail "$command --version says \"$version\""
  as_player "$command" --help | grep -q "^Usage: $command " || fail "$command --help has no usage line"
done
echo "--help and --version answer without a display"

applications=$root/usr/share/applications
app=org.example.pattypanic.PattyPanic
# The Exec line of a desktop entry's group (the entry or one of its actions).
exec_line() {
  awk -v group="[$2]" '/^\[/ { in_group = ($0 == group) } in_group && /^Exec=/ { sub(/^Exec=/, ""); print; exit }' "$1"
}
program_folder_before=$(ls "$root/usr/lib/pattypanic")

window() {  # waits for a visible window with this exact title, prints its id
  timeout 30 xdotool search --sync --onlyvisible --name "^$1\$" | head -n1
}
# A taskbar finds a window's desktop entry by the window's class: the
# entry's StartupWMClass, or else the desktop file's name. And the window
# carries an icon of its own.
check_window_properties() {  # WINDOW DESKTOP-FILE-NAME
  local class expected
  class=$(xprop -id "$1" WM_CLASS)
  expected=$(sed -n 's/^StartupWMClass=//p' "$applications/$2.desktop")
  expected=${expected:-$2}
  [[ "$class" == *"\"$expected\"" ]] || fail "window class $class is not $expected ($2.desktop)"
  # A toolkit may set the icon just after the window maps: wait for it.
  for _ in $(seq 100); do
    xprop -id "$1" _NET_WM_ICON | grep -q "^_NET_WM_ICON(CARDINAL)" && return
    sleep 0.1
  done
  fail "the window $2 has no icon"
}
# Waits up to $2 seconds for pid $1 and sets `status` to its exit status,
# or to "timeout". (Not in a $(...): only this shell may wait for its child.)
wait_exit() {
  for _ in $(seq $(($2 * 10))); do
    if ! kill -0 "$1" 2>/dev/null; then
      status=0
      wait "$1" || status=$?
      return
    fi
    sleep 0.1
  done
  status=timeout
}

as_player DISPLAY="$DISPLAY" sh -c "$(exec_line "$applications/$app.desktop" "Desktop Action Settings")" \
  2>"$work/config.err" &
config_pid=$!
dialog=$(window "Patty Panic Config") || true
[ -n "$dialog" ] || fail "the settings dialog did not show: $(cat "$work/config.err")"
check_window_properties "$dialog" org.example.pattypanic.Config
sleep 0.5
# Real key events to the focused window: FLTK ignores synthetic ones.
xdotool windowfocus --sync "$dialog" key Return
wait_exit $config_pid 10
[ "$status" = 0 ] || fail "the settings dialog ended with $status: $(cat "$work/config.err")"
player_folder=$root/home/player/.config/pattypanic
for name in config.dts _OpenGL32.dll _GLU32.dll; do
  [ -e "$player_folder/$name" ] || fail "$name was not written to the player's folder"
done
[ "$(stat -c %a "$player_folder")" = 700 ] || fail "the player's folder is not private"
[ "$(ls "$root/usr/lib/pattypanic")" = "$program_folder_before" ] ||
  fail "the settings dialog changed the program folder"
echo "settings written to the player's folder: $(ls "$player_folder" | tr '\n' ' ')"

as_player DISPLAY="$DISPLAY" sh -c "$(exec_line "$applications/$app.desktop" "Desktop Entry")" \
  >"$work/game.out" 2>&1 &
game_pid=$!
game=$(window "Patty Panic") || true
[ -n "$game" ] || fail "the game's window did not show: $(cat "$work/game.out")"
check_window_properties "$game" $app
# The maker's logo shows some 1,400 colours, the hall behind the menu some
# 17,000: wait for the menu's hall.
colours=0
for _ in $(seq 120); do
  kill -0 $game_pid 2>/dev/null || fail "the game ended early: $(cat "$work/game.out")"
  xwd -silent -root | convert xwd:- "$work/menu.png"
  colours=$(identify -format '%k' "$work/menu.png")
  [ "$colours" -gt 5000 ] && break
  sleep 0.5
done
echo "menu picture: $work/menu.png, $colours colours"
[ "$colours" -gt 5000 ] || fail "the menu is not drawn ($colours colours)"
xdotool windowfocus --sync "$game" key Escape
xdotool keyup Escape || true
wait_exit $game_pid 20
[ "$status" = 0 ] || fail "ESC in the menu ended the game with $status: $(cat "$work/game.out")"
[ "$(ls "$root/usr/lib/pattypanic")" = "$program_folder_before" ] ||
  fail "the game changed the program folder"
echo "the installed game reached its menu and ended on ESC"

in_root apt-get purge -y -q pattypanic >>"$work/apt.log" 2>&1 || fail "the package did not purge"
left=$(find "$root/usr" -path '*pattypanic*')
[ -z "$left" ] || fail "left after purging: $left"
echo "purged: nothing of the package is left under /usr"
