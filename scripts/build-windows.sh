#!/usr/bin/env bash
# Cross-builds the Windows release with mingw-w64.
#
#   scripts/build-windows.sh [ARCH]     ARCH: x86_64 (default) or i686
#
# Step 1, the libraries: every library the game and the settings tool link
# is built for Windows from Debian's own source package (`apt-get source`,
# with a deb-src line added for the suites this machine uses), pinned to
# the version of its -dev package installed for the Linux build. Nothing
# prebuilt is downloaded. The results go to a cache outside the clone,
#   ${PP_WINDOWS_CACHE:-${XDG_CACHE_HOME:-~/.cache}/pattypanic-win}/ARCH-KEY
# where KEY is a hash of the pinned versions, the compiler and the recipes'
# revision, so a second clone on the same machine, or a second run, builds
# nothing. All libraries are static, so the programs need no DLL beside them.
# Each library's licence (its debian/copyright) is kept in the cache for the
# release. A source package the mirror lacks is reported and left out.
#
# NOT DONE YET: PattyPanic.exe, config.exe, the zip and the wine checks.
# The game tree does not yet configure for Windows (its CMake files look up
# fontconfig, X11 and GoogleTest; the Windows font folder, program folder
# and message boxes are not written; glm and stb, header-only, are not in
# the list above), and this machine's Debian mirror lacks FLTK's source
# tarball (nor utf8cpp's, which assimp needs), so neither config.exe nor
# the game would link here yet. VEXMODE.x32 is built by the
# main build's own mingw sub-builds (displaymode/windows), not here.
#
# Exit status: 1 a step failed; 3 the libraries are built, but for those
# whose sources the mirror lacks (the programs are not yet, see above).
#   PP_WINDOWS_JOBS   parallel jobs (default: nproc)
set -euo pipefail
arch=${1:-x86_64}
case "$arch" in
  x86_64 | i686) ;;
  *) echo "build-windows: ARCH is x86_64 or i686, not $arch" >&2; exit 1 ;;
esac
host=$arch-w64-mingw32
jobs=${PP_WINDOWS_JOBS:-$(nproc)}

# Source package, the -dev package whose installed version pins it.
libraries=(
  "zlib zlib1g-dev"
  "libsdl2 libsdl2-dev"
  "libepoxy libepoxy-dev"
  "freetype libfreetype-dev"
  "libopenmpt libopenmpt-dev"
  "libsdl2-mixer libsdl2-mixer-dev"
  "assimp libassimp-dev"
  "fltk1.3 libfltk1.3-dev"
)

step() { printf '\n=== %s ===\n' "$*"; }

# The version of the source package an installed binary package came from.
source_version() {
  dpkg-query -W -f='${source:Version}' "$1"
}

pins=()
for entry in "${libraries[@]}"; do
  read -r source dev <<<"$entry"
  pins+=("$source=$(source_version "$dev")")
done
compiler=$("$host-gcc-posix" --version | head -n1)
# Raise when a recipe below changes what it builds, so caches rebuild.
recipe_revision=1
key=$(printf '%s\n' "${pins[@]}" "$compiler" "$recipe_revision" | sha256sum | cut -c1-12)
cache_root=${PP_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/pattypanic-win}
cache=$cache_root/$arch-$key
prefix=$cache/prefix
sources=$cache_root/sources
mkdir -p "$prefix" "$sources" "$cache/build" "$cache/logs"

# --- tools for the cross build ----------------------------------------------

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

# --- sources ----------------------------------------------------------------

ensure_deb_src() {
  if apt-get indextargets --format '$(CREATED_BY)' 2>/dev/null | grep -qx Sources; then
    return
  fi
  local sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  local list=/etc/apt/sources.list.d/pattypanic-src.sources
  echo "adding $list (deb-src of the suites in use)"
  # The same archives and suites as the binary packages, for sources only.
  sed -n '/^Types:/,/^$/p' /etc/apt/sources.list.d/debian.sources |
    sed 's/^Types:.*/Types: deb-src/' | "${sudo_cmd[@]}" tee "$list" >/dev/null
  "${sudo_cmd[@]}" apt-get update -q
}

upstream_of() {  # a Debian version without epoch and revision
  local v=${1#*:}
  echo "${v%-*}"
}

# Downloads and unpacks SOURCE=VERSION into FOLDER/tree. Where this machine's
# mirror lacks a file of it, the same upstream version in another Debian
# revision (a security update missing, say) is taken instead, and failing
# that Debian's upstream tarball without Debian's patches; both are said.
download_and_unpack() {
  local pin=$1 folder=$2 log=$3 source=${1%%=*} version=${1#*=}
  local candidates=("$version")
  mapfile -t -O 1 candidates < <(apt-cache showsrc --only-source "$source" 2>/dev/null |
    sed -n 's/^Version: //p' | sort -u | while read -r other; do
      [ "$other" != "$version" ] && [ "$(upstream_of "$other")" = "$(upstream_of "$version")" ] && echo "$other"
    done)
  for candidate in "${candidates[@]}"; do
    rm -rf "$folder" && mkdir -p "$folder"
    if (cd "$folder" && apt-get source -q --download-only "$source=$candidate") >>"$log" 2>&1; then
      [ "$candidate" = "$version" ] || echo "build-windows: $pin not in the mirror; using $candidate" >&2
      (cd "$folder" && dpkg-source --no-check -x ./*.dsc tree) >>"$log" 2>&1
      return
    fi
  done
  local orig
  orig=$(ls "$folder"/*.orig.tar.* 2>/dev/null | grep -v '\.asc$' | head -n1 || true)
  [ -n "$orig" ] || return 1
  echo "build-windows: $pin is incomplete in the mirror; building its upstream tarball without Debian's patches" >&2
  mkdir -p "$folder/tree"
  tar -xf "$orig" -C "$folder/tree" --strip-components=1
}

# Unpacks SOURCE=VERSION into $sources/SOURCE-VERSION (once) and prints the
# folder. A source package missing from the mirror is reported and skipped.
fetch() {
  local pin=$1 source=${1%%=*} version=${1#*=}
  local folder=$sources/$source-${version//:/_}
  local log=$cache/logs/fetch-$source.log
  if [ ! -f "$folder/.unpacked" ]; then
    : >"$log"
    if ! download_and_unpack "$pin" "$folder" "$log"; then
      echo "build-windows: $pin cannot be fetched (see $log)" >&2
      return 1
    fi
    touch "$folder/.unpacked"
  fi
  echo "$folder/tree"
}

# --- one recipe a library ----------------------------------------------------

cmake_build() {  # NAME SOURCE_DIR [cmake args...]
  local name=$1 src=$2
  shift 2
  local build=$cache/build/$name
  # Chained with &&: a recipe runs inside an `if`, where set -e does not act.
  cmake -S "$src" -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" &&
    cmake --build "$build" -j "$jobs" &&
    cmake --install "$build"
}

build_zlib() {
  # zlib's own configure, static only (its CMake file insists on a DLL as
  # well; Debian's tree has no win32 makefile). It writes zlib.pc.
  local build=$cache/build/zlib
  rm -rf "$build" && cp -r "$1" "$build" &&
    (cd "$build" && CHOST="$host" CC="$host-gcc-posix" AR="$host-ar" RANLIB="$host-ranlib" \
      ./configure --static --prefix="$prefix") &&
    make -C "$build" -j "$jobs" install
}

build_libsdl2() {
  cmake_build sdl2 "$1" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
}

build_libepoxy() {
  local build=$cache/build/epoxy
  rm -rf "$build"
  meson setup "$build" "$1" --cross-file "$cross_file" --prefix "$prefix" --libdir lib \
    --default-library static --buildtype release -Dtests=false -Ddocs=false -Degl=no -Dglx=no -Dx11=false &&
    ninja -C "$build" -j "$jobs" install
}

build_freetype() {
  cmake_build freetype "$1" -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON \
    -DFT_DISABLE_BROTLI=ON -DFT_REQUIRE_ZLIB=ON \
    -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"
}

build_libopenmpt() {
  local build=$cache/build/openmpt
  rm -rf "$build"
  mkdir -p "$build"
  (cd "$build" && "$1/configure" --host="$host" --prefix="$prefix" --enable-static --disable-shared \
    --disable-openmpt123 --disable-examples --disable-tests --disable-doxygen-doc \
    --without-mpg123 --without-ogg --without-vorbis --without-vorbisfile --without-portaudio \
    --without-portaudiocpp --without-pulseaudio --without-sndfile --without-flac \
    CC="$host-gcc-posix" CXX="$host-g++-posix") &&
    make -C "$build" -j "$jobs" install
}

build_libsdl2-mixer() {
  # The game plays WAV samples through it; the music goes through libopenmpt.
  cmake_build sdl2-mixer "$1" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF \
    -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF \
    -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVE=ON
}

build_assimp() {
  # Debian's tree takes Draco, utf8cpp and stb_image from Debian's own
  # packages. Draco (for glTF only) is left out here, so that patch is taken
  # back; utf8cpp's headers come from its source package, stb_image from the
  # header the Linux build uses (libstb-dev).
  local src=$cache/build/assimp-src utf8
  utf8=$(fetch "utfcpp=$(apt-cache showsrc --only-source utfcpp | sed -n 's/^Version: //p' | head -n1)") ||
    return 2
  rm -rf "$src" && cp -r "$1" "$src" &&
    patch -R -p1 -d "$src" <"$1/debian/patches/use-system-libdraco.patch" &&
    mkdir -p "$prefix/include/stb" && cp -r "$utf8/source/." "$prefix/include/" &&
    cp /usr/include/stb/stb_image.h "$prefix/include/stb/" &&
    cmake_build assimp "$src" -DASSIMP_BUILD_ALL_IMPORTERS_BY_DEFAULT=OFF -DASSIMP_BUILD_3DS_IMPORTER=ON \
      -DASSIMP_BUILD_ALL_EXPORTERS_BY_DEFAULT=OFF -DASSIMP_NO_EXPORT=ON -DASSIMP_BUILD_TESTS=OFF \
      -DASSIMP_BUILD_ASSIMP_TOOLS=OFF -DASSIMP_BUILD_ZLIB=OFF -DASSIMP_WARNINGS_AS_ERRORS=OFF \
      -DASSIMP_BUILD_DRACO=OFF -DASSIMP_INSTALL_PDB=OFF \
      -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"
}

build_fltk1.3() {
  cmake_build fltk "$1" -DOPTION_BUILD_SHARED_LIBS=OFF -DFLTK_BUILD_TEST=OFF -DFLTK_BUILD_EXAMPLES=OFF \
    -DOPTION_USE_SYSTEM_ZLIB=ON -DOPTION_USE_SYSTEM_LIBPNG=OFF -DOPTION_USE_SYSTEM_LIBJPEG=OFF
}

# --- main --------------------------------------------------------------------

# `time` prints wall, user and system seconds of each library's build.
TIMEFORMAT='%R %U %S'

step "Windows libraries for $arch into $cache"
ensure_deb_src
missing=()
start=$(date +%s)
for pin in "${pins[@]}"; do
  source=${pin%%=*}
  stamp=$cache/.built-$source
  if [ -f "$stamp" ]; then
    echo "$pin: in the cache"
    continue
  fi
  if ! tree=$(fetch "$pin"); then
    missing+=("$pin")
    continue
  fi
  echo "$pin: building"
  timing=$cache/logs/time-$source
  status=0
  { time "build_$source" "$tree" >"$cache/logs/build-$source.log" 2>&1; } 2>"$timing" || status=$?
  if [ $status -eq 2 ]; then  # a source package it needs is missing (reported)
    missing+=("$pin")
    continue
  fi
  if [ $status -ne 0 ]; then
    echo "build-windows: $source failed; the end of $cache/logs/build-$source.log:" >&2
    tail -n 30 "$cache/logs/build-$source.log" >&2
    exit 1
  fi
  # Its licence goes into the release beside the programs.
  mkdir -p "$prefix/licences"
  licence=$(ls "$tree/debian/copyright" "$tree"/LICENSE* "$tree"/COPYING* "$tree"/LICENCE* 2>/dev/null | head -n1 || true)
  [ -n "$licence" ] && cp "$licence" "$prefix/licences/$source.txt"
  touch "$stamp"
  read -r real user system <"$timing"
  echo "$pin: built in $real s (processor: $user s user, $system s system)"
done
echo "libraries: $(($(date +%s) - start)) s on $jobs jobs"
if [ ${#missing[@]} -gt 0 ]; then
  echo "build-windows: left out, as the Debian mirror lacks their sources or a source they need: ${missing[*]}" >&2
fi

step "the programs"
echo "build-windows: PattyPanic.exe and config.exe are not cross-built yet (see this script's header)." >&2
exit 3
