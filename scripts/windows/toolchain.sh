# shellcheck shell=bash
# The cross build's tools, sourced by scripts/build-windows.sh once arch,
# host, cache, prefix and jobs are set: the CMake toolchain file and the
# Meson cross file in the cache, pkg-config limited to the cache's
# libraries, and cmake_build for the recipes in libraries/.

toolchain=$cache/toolchain.cmake
cat >"$toolchain" <<EOF
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR $arch)
set(CMAKE_C_COMPILER $host-gcc-posix)
set(CMAKE_CXX_COMPILER $host-g++-posix)
set(CMAKE_RC_COMPILER $host-windres)
# The cache first: Debian's mingw zlib package in /usr/$host must not stand in
# for the one built here.
set(CMAKE_FIND_ROOT_PATH $prefix /usr/$host)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# assimp's exported target names minizip bare, to be found beside it.
set(CMAKE_EXE_LINKER_FLAGS_INIT -L$prefix/lib)
EOF
cross_file=$cache/meson-cross.ini
cat >"$cross_file" <<EOF
[binaries]
c = '$host-gcc-posix'
cpp = '$host-g++-posix'
ar = '$host-ar'
strip = '$host-strip'
windres = '$host-windres'
pkg-config = 'pkg-config'

[host_machine]
system = 'windows'
cpu_family = '$arch'
cpu = '$arch'
endian = 'little'
EOF
# pkg-config must see only the Windows libraries of the cache.
export PKG_CONFIG_LIBDIR=$prefix/lib/pkgconfig:$prefix/share/pkgconfig
export PKG_CONFIG_PATH=
export PKG_CONFIG_SYSROOT_DIR=

cmake_build() {  # NAME SOURCE_DIR [cmake args...]
  local name=$1 src=$2
  shift 2
  local build=$cache/build/$name
  # Chained with &&: a recipe runs inside an `if`, where set -e does not act.
  # A fresh folder: a rebuild must not keep the cached options of the last.
  rm -rf "$build" &&
    cmake -S "$src" -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
      -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" &&
    cmake --build "$build" -j "$jobs" &&
    cmake --install "$build"
}
