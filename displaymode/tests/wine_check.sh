#!/usr/bin/env bash
# Runs the Windows test host on a Windows build of the plug-in under wine (the
# 32-bit loader for a 32-bit build, wine64 for a 64-bit one) and a private
# dummy-driver Xorg server, so that ChangeDisplaySettingsA really switches
# modes. wine can exit 0 when a program fails to start, so the verdict comes
# from the host's last line. Exits 77 (skipped) when that wine is missing or
# cannot run here: some kernels run 64-bit programs only, and then the 32-bit
# loader fails to start at all.
#   wine_check.sh 32|64 WITH_XORG_DUMMY HOST_EXE PLUGIN
set -euo pipefail
bits=$1
with_xorg=$2
host_exe=$3
plugin=$4

# shellcheck source=../../scripts/windows/find-wine.sh
. "$(dirname "$0")/../../scripts/windows/find-wine.sh"
if [ "$bits" = 32 ]; then
  wine=$wine32
  export WINEARCH=win32
else
  wine=$wine64
  export WINEARCH=win64
fi
if why=$(wine_cannot_run "$wine" "wine$bits"); then
  echo "SKIPPED: $why, the ${bits}-bit Windows build was not run"
  exit 77
fi
wineserver=$(wineserver_for "$wine")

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
