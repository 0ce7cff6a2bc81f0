#!/usr/bin/env bash
# Runs the Windows test host on the 64-bit Windows build of the plug-in under
# wine64 and a private dummy-driver Xorg server, so that ChangeDisplaySettingsA
# really switches modes. wine can exit 0 when a program fails to start, so the
# verdict comes from the host's last line. Exits 77 (skipped) without wine64.
#   wine_check.sh WITH_XORG_DUMMY HOST_EXE PLUGIN
set -euo pipefail
with_xorg=$1
host_exe=$2
plugin=$3

wine=$(command -v wine64 || true)
if [ -z "$wine" ] && [ -x /usr/lib/wine/wine64 ]; then
  wine=/usr/lib/wine/wine64  # Debian's wine64 package keeps it off PATH
fi
if [ -z "$wine" ]; then
  echo "SKIPPED: wine64 is not installed, the Windows build was not run"
  exit 77
fi
wineserver=$(dirname "$wine")/wineserver
command -v wineserver >/dev/null && wineserver=$(command -v wineserver)

# A fresh prefix each run: wine keeps display settings in it.
export WINEPREFIX
WINEPREFIX=$(mktemp -d)
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="  # no Mono or Gecko installer on first start
output=$(mktemp)
cleanup() {
  "$wineserver" -k 2>/dev/null || true
  rm -rf "$WINEPREFIX" "$output"
}
trap cleanup EXIT

start=$(date +%s)
"$with_xorg" "$wine" "$host_exe" "$plugin" >"$output" 2>&1 || true
echo "wine run took $(($(date +%s) - start)) s"
cat "$output"
grep -q '^vexmode wine check: all passed' "$output"
