# shellcheck shell=bash
# The Windows recipe of minizip, sourced by scripts/build-windows.sh:
# built from its Debian source with autotools.

build_minizip() {
  # Debian's own minizip (assimp's zip reader uses it; Debian's assimp tree
  # has no copy). Its tree holds configure.ac only: Debian's build runs
  # autoreconf too.
  local build=$cache/build/minizip
  rm -rf "$build" && cp -r "$1" "$build" &&
    (cd "$build" && autoreconf -fi &&
      ./configure --host="$host" --prefix="$prefix" --enable-static --disable-shared \
        CC="$host-gcc-posix" CPPFLAGS="-I$prefix/include" LDFLAGS="-L$prefix/lib") &&
    make -C "$build" -j "$jobs" install
}
