# shellcheck shell=bash
# The Windows recipe of utfcpp, sourced by scripts/build-windows.sh:
# its headers, copied from libutfcpp-dev (assimp needs them).

build_utfcpp() {
  # utf8.h and utf8/ are links into utf8cpp/; assimp includes <utf8.h>.
  copy_package_files "$1" include/utf8cpp include/utf8 include/utf8.h
}
