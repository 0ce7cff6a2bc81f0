#!/usr/bin/env bash
# check_deb.sh BUILD_DIR WORK_DIR
#
# Packs the .deb of BUILD_DIR into WORK_DIR, unpacks it with dpkg -x into a
# scratch root and runs the unpacked copy as an installed one: by a player
# who cannot write its program folder (user nobody when this runs as root,
# since root may write anywhere), with a home of its own. Needs an X display (run it
# under scripts/with-xvfb.sh).
#   - the layout: launchers, program folder, desktop entries, icons, metadata;
#   - pattypanic-config started through its launcher: Enter (OK) writes
#     config.dts and the software-rendering switch into the player's
#     ~/.config/pattypanic, and nothing into the program folder;
#   - pattypanic started through its launcher reaches the menu and draws it
#     (a picture of the screen with many colours, kept as WORK_DIR/menu.png),
#     and ESC in the menu ends it with status 0.
set -euo pipefail
build=$(realpath "$1")
work=$2
rm -rf "$work"
mkdir -p "$work"
work=$(realpath "$work")

fail() { echo "check_deb: $*" >&2; exit 1; }

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/packages" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; fail "cpack failed"; }
deb=$(ls "$work"/packages/*.deb)
echo "package: $(basename "$deb"), $(stat -c %s "$deb") bytes"
dpkg-deb --field "$deb" Depends
# The unpacked copy and the player's home lie in a folder of their own under
# /tmp: the player (nobody, below) must reach them, and the build folder may
# sit below a folder only its owner may enter.
scratch=$(mktemp -d /tmp/pp-deb-check.XXXXXX)
config_pid= game_pid=
# A failed check leaves no program running and no scratch behind.
trap 'kill $config_pid $game_pid 2>/dev/null || true; rm -rf "$scratch"' EXIT
chmod 755 "$scratch"
root=$scratch/root
dpkg -x "$deb" "$root"

app=org.example.pattypanic.PattyPanic
for path in usr/bin/pattypanic usr/bin/pattypanic-config \
  usr/lib/pattypanic/PattyPanic usr/lib/pattypanic/config usr/lib/pattypanic/gamedata.dts \
  usr/lib/pattypanic/DejaVuSans.ttf usr/lib/pattypanic/licences/dejavu-fonts.txt \
  usr/lib/pattypanic/VEXMODE.so usr/lib/pattypanic/_OpenGL32.dll usr/lib/pattypanic/_GLU32.dll \
  usr/lib/pattypanic/licences/stb.txt \
  usr/share/applications/$app.desktop usr/share/applications/org.example.pattypanic.Config.desktop \
  usr/share/metainfo/$app.metainfo.xml usr/share/icons/hicolor/48x48/apps/$app.png; do
  [ -e "$root/$path" ] || fail "$path is not in the package"
done
[ "$(readlink -f "$root/usr/bin/pattypanic")" = "$root/usr/lib/pattypanic/PattyPanic" ] ||
  fail "bin/pattypanic does not lead to the program folder"

# The player.
home=$scratch/home
mkdir -p "$home"
as_player=()
if [ "$(id -u)" -eq 0 ]; then
  chown nobody: "$home"
  as_player=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
else
  chmod a-w "$root/usr/lib/pattypanic"
fi
run_as_player() {
  env -i DISPLAY="$DISPLAY" HOME="$home" PATH=/usr/bin:/bin SDL_AUDIODRIVER=dummy \
    "${as_player[@]}" "$@"
}
program_folder_before=$(ls "$root/usr/lib/pattypanic")

window() {  # waits for a visible window with this exact title, prints its id
  timeout 30 xdotool search --sync --onlyvisible --name "^$1\$" | head -n1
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

run_as_player "$root/usr/bin/pattypanic-config" 2>"$work/config.err" &
config_pid=$!
dialog=$(window "Patty Panic Config") || true
[ -n "$dialog" ] || fail "the settings dialog did not show: $(cat "$work/config.err")"
sleep 0.5
# Real key events to the focused window: FLTK ignores synthetic ones.
xdotool windowfocus --sync "$dialog" key Return
wait_exit $config_pid 10
[ "$status" = 0 ] || fail "the settings dialog ended with $status: $(cat "$work/config.err")"
player_folder=$home/.config/pattypanic
for name in config.dts _OpenGL32.dll _GLU32.dll; do
  [ -e "$player_folder/$name" ] || fail "$name was not written to $player_folder"
done
[ "$(stat -c %a "$player_folder")" = 700 ] || fail "$player_folder is not private to the player"
[ "$(ls "$root/usr/lib/pattypanic")" = "$program_folder_before" ] ||
  fail "the settings dialog changed the program folder"
echo "settings written to the player's folder: $(ls "$player_folder" | tr '\n' ' ')"

run_as_player "$root/usr/bin/pattypanic" >"$work/game.out" 2>&1 &
game_pid=$!
game=$(window "Patty Panic") || true
[ -n "$game" ] || fail "the game's window did not show: $(cat "$work/game.out")"
# The maker's logo, then the menu with its camera flight (about 12 s on a
# busy machine; the program tests wait as long).
sleep 12
kill -0 $game_pid 2>/dev/null || fail "the game ended early: $(cat "$work/game.out")"
xwd -silent -root | convert xwd:- "$work/menu.png"
colours=$(identify -format '%k' "$work/menu.png")
echo "menu picture: $work/menu.png, $colours colours"
# The hall behind the menu shows some 17,000 colours, the maker's logo
# before it about 1,400.
[ "$colours" -gt 5000 ] || fail "the menu is not drawn ($colours colours)"
xdotool windowfocus --sync "$game" key Escape
xdotool keyup Escape || true
wait_exit $game_pid 20
[ "$status" = 0 ] || fail "ESC in the menu ended the game with $status: $(cat "$work/game.out")"
[ "$(ls "$root/usr/lib/pattypanic")" = "$program_folder_before" ] ||
  fail "the game changed the program folder"
echo "the installed game reached its menu and ended on ESC"
