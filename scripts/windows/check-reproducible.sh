#!/usr/bin/env bash
# check-reproducible.sh [ARCH]
#
# Builds the Windows release twice, from two clones of this tree's last
# commit in two folders of different names, and compares the zips byte for
# byte; where they differ, says which files inside differ. Both builds share
# this tree's native build (PP_NATIVE_BUILD, default build/) for the data
# file, the Windows icon and VEXMODE.x32, and the library cache.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
arch=${1:-x86_64}
scratch=$(mktemp -d /tmp/pp-reproducible.XXXXXX)
trap 'rm -rf "$scratch"' EXIT
export PP_NATIVE_BUILD=${PP_NATIVE_BUILD:-$root/build}
zips=()
for folder in first/PattyPanic second-clone/elsewhere; do
  git clone -q "$root" "$scratch/$folder"
  "$scratch/$folder/scripts/build-windows.sh" "$arch" >"$scratch/${folder%%/*}.log" 2>&1 ||
    { tail -n 30 "$scratch/${folder%%/*}.log"; echo "check-reproducible: the build in $folder failed" >&2; exit 1; }
  zips+=("$(ls "$scratch/$folder/build-windows-$arch/release/"*.zip)")
done
if cmp -s "${zips[0]}" "${zips[1]}"; then
  echo "reproducible: $(basename "${zips[0]}"), $(stat -c %s "${zips[0]}") bytes, the same from both clones"
  exit 0
fi
mkdir -p "$scratch/a" "$scratch/b"
unzip -q "${zips[0]}" -d "$scratch/a"
unzip -q "${zips[1]}" -d "$scratch/b"
echo "check-reproducible: the zips differ; files that differ inside:" >&2
diff -rq "$scratch/a" "$scratch/b" >&2 || true
exit 1
