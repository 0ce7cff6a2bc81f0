# shellcheck shell=bash
# The Windows recipe of libsdl2, sourced by scripts/build-windows.sh:
# SDL2, built from its Debian source with CMake.

build_libsdl2() {
  cmake_build sdl2 "$1" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
}
