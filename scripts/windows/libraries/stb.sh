# shellcheck shell=bash
# The Windows recipe of stb, sourced by scripts/build-windows.sh:
# its headers, copied from libstb-dev.

build_stb() {
  # Headers only: Debian's libstb.a is built for Linux; the game compiles
  # the implementation itself for Windows.
  copy_package_files "$1" include/stb
}
