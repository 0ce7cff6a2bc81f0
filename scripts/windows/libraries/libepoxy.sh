# shellcheck shell=bash
# The Windows recipe of libepoxy, sourced by scripts/build-windows.sh:
# built from its Debian source with Meson.

build_libepoxy() {
  local build=$cache/build/epoxy
  rm -rf "$build"
  meson setup "$build" "$1" --cross-file "$cross_file" --prefix "$prefix" --libdir lib \
    --default-library static --buildtype release -Dtests=false -Ddocs=false -Degl=no -Dglx=no -Dx11=false &&
    ninja -C "$build" -j "$jobs" install
}
