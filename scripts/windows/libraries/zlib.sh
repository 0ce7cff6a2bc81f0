# shellcheck shell=bash
# The Windows recipe of zlib, sourced by scripts/build-windows.sh:
# built from its Debian source with its own configure.

build_zlib() {
  # zlib's own configure, static only (its CMake file insists on a DLL as
  # well; Debian's tree has no win32 makefile). It writes zlib.pc.
  local build=$cache/build/zlib
  rm -rf "$build" && cp -r "$1" "$build" &&
    (cd "$build" && CHOST="$host" CC="$host-gcc-posix" AR="$host-ar" RANLIB="$host-ranlib" \
      ./configure --static --prefix="$prefix") &&
    make -C "$build" -j "$jobs" install
}
