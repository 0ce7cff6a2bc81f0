#!/usr/bin/env bash
# pack_deb.sh BUILD_DIR OUT_DIR
#
# Packs the .deb of BUILD_DIR into OUT_DIR and prints its path.
set -euo pipefail
build=$(realpath "$1")
out=$2
mkdir -p "$out"
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$out" >"$out/cpack.log" 2>&1 ||
  { cat "$out/cpack.log" >&2; echo "pack_deb: cpack failed" >&2; exit 1; }
ls "$out"/*.deb
