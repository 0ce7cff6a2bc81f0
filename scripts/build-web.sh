#!/usr/bin/env bash
# Builds the browser version with emscripten (WebAssembly, WebGL 2).
#
#   scripts/build-web.sh [--libraries]
#     --libraries       step 1 only
#
# Step 1, the libraries: each library the game links is built with
# emcmake/emconfigure from Debian's own source package, pinned to the
# version of its -dev package installed for the Linux build, the way
# scripts/build-windows.sh builds them for Windows (the download helpers and
# the cache's stamps and build loop are in scripts/lib/). Debian's emscripten ships its system
# libraries prebuilt in a frozen cache, so its own ports (-s USE_SDL=2 and
# the like) cannot be fetched; nothing prebuilt is downloaded here either.
# The header-only ones (glm, stb, utf8cpp) are copied from their -dev
# packages. The results go to a cache outside the clone,
#   ${PP_WEB_CACHE:-${XDG_CACHE_HOME:-~/.cache}/pattypanic-web}/KEY
# stamped per library like the Windows cache (pin, recipe, and the stamps
# of the libraries it is built against), so a second run builds nothing.
#
# Step 2, the program: the tree configured with emcmake into build-web/
# (tests off) and the PattyPanic module built, with playtest for node
# (scripts/web/replay-check.sh).
#
# Step 3, the site: build-web/site/ holds index.html, the module's
# JavaScript and wasm, and gamedata.dts from the native build
# (PP_NATIVE_BUILD, default build/), the same file the desktop reads,
# fetched by the page with a progress bar. scripts/serve-web.sh serves it.
#
#   PP_WEB_JOBS     parallel jobs (default: nproc)
#   PP_WEB_BUDGET   seconds the libraries still missing from the cache may
#                   take; when the estimate (from times measured on a quiet
#                   machine, below) is over it, nothing is built and the
#                   script exits 77. Unset: no limit.
#
# Exit status: 0 done; 1 a step failed; 77 skipped, over PP_WEB_BUDGET.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
libraries_only=false
if [ "${1:-}" = --libraries ]; then
  libraries_only=true
  shift
fi
jobs=${PP_WEB_JOBS:-$(nproc)}
script_name=build-web
# Debian's emscripten runs offline only with Debian's acorn on node's path.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
# Its configuration and cache stay where Debian put them (frozen).
export EM_CONFIG=${EM_CONFIG:-/usr/share/emscripten/.emscripten}

libraries=(
  "glm libglm-dev headers"
  "stb libstb-dev headers"
  "utfcpp libutfcpp-dev headers"
  "zlib zlib1g-dev source"
  "libsdl2 libsdl2-dev source"
  "freetype libfreetype-dev source zlib"
  "libopenmpt libopenmpt-dev source zlib"
  "libsdl2-mixer libsdl2-mixer-dev source libsdl2"
  "minizip libminizip-dev source zlib"
  "assimp libassimp-dev source zlib minizip stb utfcpp"
)
declare -A newer_series=()
newer_suites=(trixie forky)

step() { printf '\n=== %s ===\n' "$*"; }

compiler=$(emcc --version | head -n1)
# Raise when what all recipes share changes what they build.
recipe_revision=1
key=$(printf '%s\n' "$compiler" "$recipe_revision" | sha256sum | cut -c1-12)
cache_root=${PP_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/pattypanic-web}
cache=$cache_root/$key
prefix=$cache/prefix
sources=$cache_root/sources
mkdir -p "$prefix/include" "$prefix/lib/pkgconfig" "$prefix/licences" "$sources" "$cache/build" "$cache/logs"
# shellcheck source=lib/debian-sources.sh
. "$root/scripts/lib/debian-sources.sh"

# shellcheck source=lib/library-cache.sh
. "$root/scripts/lib/library-cache.sh"
read_library_table

# pkg-config sees only the cache's libraries and emscripten's sysroot:
# emconfigure and emcmake set its search path to the sysroot's folders and
# EM_PKG_CONFIG_PATH.
export EM_PKG_CONFIG_PATH=$prefix/lib/pkgconfig:$prefix/share/pkgconfig
export PKG_CONFIG_SYSROOT_DIR=
# Emscripten's CMake toolchain searches its sysroot only; the cache joins it.
cmake_prefix_args=(-DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_PREFIX_PATH="$prefix")

# --- one recipe a library ----------------------------------------------------

build_glm() { copy_package_files "$1" include/glm share/cmake/glm; }

build_stb() {
  # Headers only: the game compiles the implementation itself.
  copy_package_files "$1" include/stb
}

build_utfcpp() { copy_package_files "$1" include/utf8cpp include/utf8 include/utf8.h; }

# The game catches the libraries' C++ exceptions (assimp's and libopenmpt's
# among them), which emscripten leaves uncatchable without -fexceptions.
cmake_build() {  # NAME SOURCE_DIR [cmake args...]
  local name=$1 src=$2
  shift 2
  local build=$cache/build/$name
  rm -rf "$build" &&
    emcmake cmake -S "$src" -B "$build" -G Ninja "${cmake_prefix_args[@]}" \
      -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF \
      -DCMAKE_CXX_FLAGS=-fexceptions "$@" &&
    cmake --build "$build" -j "$jobs" &&
    cmake --install "$build"
}

build_zlib() {
  local build=$cache/build/zlib
  rm -rf "$build" && cp -r "$1" "$build" &&
    (cd "$build" && emconfigure ./configure --static --prefix="$prefix") &&
    emmake make -C "$build" -j "$jobs" install
}

# Compiles C SOURCEs (paths under SRC) with FLAGS into the static library
# ARCHIVE through a generated ninja file, for libraries whose configure
# step costs more than their build: each of its checks starts emcc, and
# SDL2's few hundred took over an hour on a loaded machine.
archive_sources() {  # NAME SRC ARCHIVE FLAGS SOURCE...
  local build=$cache/build/$1 src=$2 archive=$3 flags=$4 source object objects=()
  shift 4
  rm -rf "$build" && mkdir -p "$build" || return
  {
    printf 'rule cc\n  command = emcc %s -MD -MF $out.d -c $in -o $out\n  depfile = $out.d\n' "$flags"
    printf 'rule ar\n  command = rm -f $out && emar rcs $out $in\n'
    for source in "$@"; do
      object=${source#"$src"/}
      object=${object//\//_}.o
      objects+=("$object")
      printf 'build %s: cc %s\n' "$object" "$source"
    done
    printf 'build %s: ar %s\n' "$archive" "${objects[*]}"
  } >"$build/build.ninja" &&
    ninja -C "$build" -j "$jobs"
}

# A pkg-config file for a library built without its own build system.
write_pc() {  # NAME LIBRARY LIBS CFLAGS [REQUIRES]
  local version
  version=$(upstream_of "${pin_of[$2]}")
  cat >"$prefix/lib/pkgconfig/$1.pc" <<PC
prefix=$prefix
libdir=\${prefix}/lib
includedir=\${prefix}/include

Name: $1
Description: $1 built for emscripten by scripts/build-web.sh
Version: ${version%%+*}
Requires: ${5:-}
Libs: -L\${libdir} $3
Cflags: $4
PC
}

build_libsdl2() {
  # SDL's own header for emscripten (SDL_config_emscripten.h) answers what
  # its configure would ask: video on WebGL, events, joysticks (the
  # browser's Gamepad API), audio on Web Audio, no threads, as the page
  # runs without shared memory. The core, then one backend a subsystem.
  local src=$1/src
  shopt -s nullglob
  local sources=("$src"/*.c "$src"/{atomic,audio,cpuinfo,dynapi,events,file,haptic,joystick,locale,misc}/*.c
    "$src"/{power,render,sensor,stdlib,thread,timer,video}/*.c "$src"/render/*/*.c "$src"/video/yuv2rgb/*.c
    "$src"/{audio,video,joystick,power,filesystem,locale,misc}/emscripten/*.c "$src"/audio/{disk,dummy}/*.c
    "$src"/{video,haptic,sensor}/dummy/*.c "$src"/loadso/dlopen/*.c "$src"/timer/unix/*.c
    "$src"/thread/generic/*.c)
  shopt -u nullglob
  archive_sources sdl2 "$src" libSDL2.a "-O2 -w -I$1/include" "${sources[@]}" &&
    rm -rf "$prefix/include/SDL2" && mkdir -p "$prefix/include/SDL2" &&
    cp "$1"/include/*.h "$prefix/include/SDL2/" &&
    cp "$cache/build/sdl2/libSDL2.a" "$prefix/lib/" &&
    write_pc sdl2 libsdl2 -lSDL2 "-I\${includedir}/SDL2"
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
  # Its config.sub (2018) knows no emscripten: plain wasm32 is cross
  # compiling all the same, which is all configure needs to know.
  (cd "$build" && emconfigure "$1/configure" --host=wasm32 --prefix="$prefix" \
    --enable-static --disable-shared \
    --disable-openmpt123 --disable-examples --disable-tests --disable-doxygen-doc \
    --without-mpg123 --without-ogg --without-vorbis --without-vorbisfile --without-portaudio \
    --without-portaudiocpp --without-pulseaudio --without-sndfile --without-flac \
    CFLAGS=-O2 "CXXFLAGS=-O2 -fexceptions") &&
    emmake make -C "$build" -j "$jobs" install
}

build_libsdl2-mixer() {
  # WAV samples only, as on the desktop; the music goes through libopenmpt.
  # The other formats' sources compile to nothing without their MUSIC_
  # switch.
  local src=$1/src
  archive_sources sdl2-mixer "$src" libSDL2_mixer.a "-O2 -w -DMUSIC_WAV -I$1/include -I$src -I$src/codecs \
-I$prefix/include/SDL2" "$src"/*.c "$src"/codecs/*.c &&
    cp "$1/include/SDL_mixer.h" "$prefix/include/SDL2/" &&
    cp "$cache/build/sdl2-mixer/libSDL2_mixer.a" "$prefix/lib/" &&
    write_pc SDL2_mixer libsdl2-mixer -lSDL2_mixer "-I\${includedir}/SDL2" sdl2
}

build_minizip() {
  local build=$cache/build/minizip
  rm -rf "$build" && cp -r "$1" "$build" &&
    (cd "$build" && autoreconf -fi &&
      emconfigure ./configure --host=wasm32-unknown-emscripten --prefix="$prefix" --enable-static \
        --disable-shared CPPFLAGS="-I$prefix/include" LDFLAGS="-L$prefix/lib") &&
    emmake make -C "$build" -j "$jobs" install
}

build_assimp() {
  # The 3DS importer only, as the game reads nothing else; Draco's patch
  # taken back as for Windows.
  local src=$cache/build/assimp-src
  rm -rf "$src" && cp -r "$1" "$src" &&
    patch -R -p1 -d "$src" <"$1/debian/patches/use-system-libdraco.patch" &&
    cmake_build assimp "$src" -DASSIMP_BUILD_ALL_IMPORTERS_BY_DEFAULT=OFF -DASSIMP_BUILD_3DS_IMPORTER=ON \
      -DASSIMP_BUILD_ALL_EXPORTERS_BY_DEFAULT=OFF -DASSIMP_NO_EXPORT=ON -DASSIMP_BUILD_TESTS=OFF \
      -DASSIMP_BUILD_ASSIMP_TOOLS=OFF -DASSIMP_BUILD_ZLIB=OFF -DASSIMP_WARNINGS_AS_ERRORS=OFF \
      -DASSIMP_BUILD_DRACO=OFF -DASSIMP_INSTALL_PDB=OFF \
      -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"
}

# --- main --------------------------------------------------------------------

# Wall seconds of each library's cold build with 2 jobs on 2 cores of a
# quiet machine. Estimates from the processor seconds (user + system) the
# builds took on a machine loaded to five times its cores: zlib 38,
# SDL2 271, FreeType 121, libopenmpt 1217, SDL2_mixer 49, minizip 105,
# assimp 349; emcc's start-up per configure check makes libopenmpt's
# configure step a good part of its build.
declare -A seconds_on_two_cores=([zlib]=40 [libsdl2]=150 [freetype]=120
  [libopenmpt]=700 [libsdl2-mixer]=30 [minizip]=100 [assimp]=200)

step "web libraries into $cache"
compute_stamps
check_budget "the web libraries" "${PP_WEB_BUDGET:-}" PP_WEB_BUDGET
build_missing_libraries
echo "prefix: $prefix"
$libraries_only && exit 0

# --- the program and the site --------------------------------------------------

native=${PP_NATIVE_BUILD:-$root/build}
step "the data file from the native build in $native"
[ -f "$native/CMakeCache.txt" ] || cmake -S "$root" -B "$native" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$native" -j "$jobs" --target gamedata

step "the PattyPanic module and playtest"
build=$root/build-web
# ccache, when there is one, keeps em++'s objects as it keeps the native ones.
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
# assimp's exported target names minizip bare, to be found beside it.
emcmake cmake -S "$root" -B "$build" -G Ninja "${cmake_prefix_args[@]}" "${launcher[@]}" \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_EXE_LINKER_FLAGS_INIT="-L$prefix/lib"
cmake --build "$build" -j "$jobs" --target PattyPanic playtest

step "the site"
site=$build/site
rm -rf "$site"
mkdir -p "$site/licences"
cp "$root"/packaging/web/* "$site/"
cp "$build/bin/PattyPanic.js" "$build/bin/PattyPanic.wasm" "$build/bin/PattyPanic.data" "$site/"
cp "$native/bin/gamedata.dts" "$site/"
cp "$prefix"/licences/*.txt "$site/licences/"
ls -l "$site"
echo "site: $site (scripts/serve-web.sh serves it)"
