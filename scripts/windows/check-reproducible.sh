#!/usr/bin/env bash
# check-reproducible.sh [ARCH] [ZIP]
#
# Builds the Windows release twice, from two clones of this tree's last
# commit in two folders of different names, and compares the zips byte for
# byte; where they differ, says which files inside differ. Given the ZIP
# this tree already built from a clean clone of that commit (as the test
# command has), it builds one clone only and compares with that. Each clone makes
# every file of its zip itself, the native build's data file, icon and
# VEXMODE.x32 included; only the library cache is shared. With ccache the
# native tools compile once: CCACHE_BASEDIR makes both clones' paths
# relative, so the second clone takes the first one's objects (the tools
# only make data; the plug-in's cross build uses no ccache).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
arch=${1:-x86_64}
built=${2:-}
scratch=$(mktemp -d /tmp/pp-reproducible.XXXXXX)
trap 'rm -rf "$scratch"' EXIT
launchers=()
if command -v ccache >/dev/null; then
  export CCACHE_BASEDIR=$scratch CCACHE_NOHASHDIR=1
  launchers=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
folders=(first/PattyPanic second-clone/elsewhere)
[ -z "$built" ] || folders=(second-clone/elsewhere)
# Both cloned before either builds: the same commit, whatever comes in
# meanwhile.
for folder in "${folders[@]}"; do git clone -q "$root" "$scratch/$folder"; done
zips=()
[ -z "$built" ] || zips=("$built")
for folder in "${folders[@]}"; do
  clone=$scratch/$folder
  log=$scratch/${folder%%/*}.log
  { cmake -S "$clone" -B "$clone/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launchers[@]}" &&
    PP_NATIVE_BUILD=$clone/build "$clone/scripts/build-windows.sh" "$arch"; } >"$log" 2>&1 ||
    { tail -n 30 "$log"; echo "check-reproducible: the build in $folder failed" >&2; exit 1; }
  zips+=("$(ls "$clone/build-windows-$arch/release/"*.zip)")
done
if cmp -s "${zips[0]}" "${zips[1]}"; then
  echo "reproducible: $(basename "${zips[0]}"), $(stat -c %s "${zips[0]}") bytes, the same from both clones"
  exit 0
fi
mkdir -p "$scratch/a" "$scratch/b"
unzip -q "${zips[0]}" -d "$scratch/a"
unzip -q "${zips[1]}" -d "$scratch/b"
if diff -rq "$scratch/a" "$scratch/b" >"$scratch/inside" 2>&1; then
  # The same files: the zips' own records (times, modes, extra fields) differ.
  echo "check-reproducible: the zips differ, the files inside do not; their records:" >&2
  diff <(zipinfo -v "${zips[0]}") <(zipinfo -v "${zips[1]}") | head -n 40 >&2
else
  echo "check-reproducible: the zips differ; files that differ inside:" >&2
  cat "$scratch/inside" >&2
fi
exit 1
