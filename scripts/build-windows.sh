#!/usr/bin/env bash
# Cross-builds the Windows release with mingw-w64.
#
#   scripts/build-windows.sh [ARCH]     ARCH: x86_64 (default) or i686
#
# Step 1, the libraries: every library the game and the settings tool link
# is built for Windows from Debian's own source package (`apt-get source`,
# with a deb-src line added for the suites this machine uses), pinned to
# the version of its -dev package installed for the Linux build. The
# header-only ones (glm, stb) are copied from those -dev packages, the very
# headers the Linux build uses. Nothing prebuilt is downloaded, and apt
# checks every file it fetches against the archive's signed index. All
# libraries are static, so the programs need no DLL beside them, and each
# one's licence (Debian's copyright file of it) is kept in the cache's
# licences/ for the release.
#
# Where this machine's Debian mirror lacks a pinned source:
#   utf8cpp (header-only, assimp needs it): its headers come from Debian 12's
#     binary package libutfcpp-dev, unpacked into the cache, not installed;
#   FLTK 1.3.8: the newest FLTK 1.3 that the next Debian releases list
#     (newer_suites below) and whose files the mirror serves, 1.3.11-3 today,
#     fetched through a private apt configuration in the cache; the system's
#     apt sources stay as they are.
# Every stand-in is said each time it is built. A source that cannot be
# had at all is reported, and the libraries built against it are left out.
#
# The results go to a cache outside the clone,
#   ${PP_WINDOWS_CACHE:-${XDG_CACHE_HOME:-~/.cache}/pattypanic-win}/ARCH-KEY
# where KEY is a hash of the compiler and of what all recipes share. Each
# library is stamped with its pin, its recipe and the stamps of the
# libraries it is built against; one whose stamp no longer matches is
# rebuilt, with those built against it, the others stay. So a second clone
# on the same machine, or a second run, builds nothing, and a new pin
# rebuilds only what it touches.
#
# Step 2, the programs: the tree is configured with the cache's toolchain
# (tests off, as they could not run here) into build-windows-ARCH and
# PattyPanic.exe and config.exe are built, static. The data file, the
# settings tool's logo and the 32-bit plug-in VEXMODE.x32 come from the
# native build (PP_NATIVE_BUILD, default build/, configured if missing):
# gamedata.dts is the same file on both systems, and the plug-in has its own
# mingw build there.
#
# Step 3, the release: build-windows-ARCH/release/PattyPanic-VERSION-windows-
# ARCH.zip, one folder with the two programs (stripped), VEXMODE.x32,
# gamedata.dts and licences/ (each library compiled in, and the mingw-w64
# runtime). scripts/windows/check-release.sh plays it under wine.
#
#   scripts/build-windows.sh [--libraries] [ARCH]
#     --libraries       step 1 only
#   PP_WINDOWS_JOBS     parallel jobs (default: nproc)
#   PP_WINDOWS_BUDGET   seconds the libraries still missing from the cache
#                       may take; when the estimate (from the times measured
#                       on a quiet machine, below) is over it, nothing is
#                       built and the script exits 77. Unset: no limit.
#
# Exit status: 0 done; 1 a step failed (a library whose sources cannot be
# had included); 77 skipped, over PP_WINDOWS_BUDGET.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
libraries_only=false
if [ "${1:-}" = --libraries ]; then
  libraries_only=true
  shift
fi
arch=${1:-x86_64}
case "$arch" in
  x86_64 | i686) ;;
  *) echo "build-windows: ARCH is x86_64 or i686, not $arch" >&2; exit 1 ;;
esac
host=$arch-w64-mingw32
jobs=${PP_WINDOWS_JOBS:-$(nproc)}

# Name (for built ones, the source package's); the Debian package whose
# version pins it; how it gets into the cache (built from that version's
# source package, or the package's own headers copied); the names above it
# that it is built against.
libraries=(
  "glm libglm-dev headers"
  "stb libstb-dev headers"
  "utfcpp libutfcpp-dev headers"
  "zlib zlib1g-dev source"
  "libsdl2 libsdl2-dev source"
  "libepoxy libepoxy-dev source"
  "freetype libfreetype-dev source zlib"
  "libopenmpt libopenmpt-dev source zlib"
  "libsdl2-mixer libsdl2-mixer-dev source libsdl2"
  "minizip libminizip-dev source zlib"
  "assimp libassimp-dev source zlib minizip stb utfcpp"
  "fltk1.3 libfltk1.3-dev source"
)
# Sources this machine's mirror no longer serves for Debian 12, with the
# upstream series whose newest version in a newer Debian release may stand
# in: the same series keeps the API the Linux build is written against.
declare -A newer_series=([fltk1.3]=1.3)
newer_suites=(trixie forky)

step() { printf '\n=== %s ===\n' "$*"; }

installed() {
  dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"
}

# A library's pin: the version of the source package its installed -dev
# package came from; for headers, that package's own version, or apt's
# candidate where it is not installed (utf8cpp, which only assimp needs).
pin_version() {  # PACKAGE HOW
  if installed "$1"; then
    if [ "$2" = source ]; then
      dpkg-query -W -f='${source:Version}' "$1"
    else
      dpkg-query -W -f='${Version}' "$1"
    fi
  else
    apt-cache show --no-all-versions "$1" | sed -n 's/^Version: //p'
  fi
}

declare -A package_of how_of pin_of depends_on
names=()
for entry in "${libraries[@]}"; do
  read -r name package how deps <<<"$entry"
  names+=("$name")
  package_of[$name]=$package
  how_of[$name]=$how
  depends_on[$name]=$deps
  pin_of[$name]=$(pin_version "$package" "$how")
done
compiler=$("$host-gcc-posix" --version | head -n1)
# Raise when what all recipes share (the toolchain files, cmake_build, the
# main loop) changes what they build; a recipe's own text is in its stamp.
recipe_revision=2
key=$(printf '%s\n' "$compiler" "$recipe_revision" | sha256sum | cut -c1-12)
cache_root=${PP_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/pattypanic-win}
cache=$cache_root/$arch-$key
prefix=$cache/prefix
sources=$cache_root/sources
mkdir -p "$prefix/include" "$prefix/licences" "$sources" "$cache/build" "$cache/logs"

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

folder_of() {  # SOURCE=VERSION: where its files are kept
  local pin=$1
  echo "$sources/${pin%%=*}-${pin#*=}" | tr : _
}

# Downloads SOURCE=VERSION into its folder with apt-get source (with the
# apt configuration file CONF if given) and unpacks it into tree/ with
# Debian's patches. Fails where the mirror lacks a file of it; what did
# arrive, checked, stays (an upstream tarball, for unpack_upstream).
download() {  # SOURCE=VERSION LOG [CONF]
  local pin=$1 log=$2 folder config=()
  folder=$(folder_of "$pin")
  [ -z "${3:-}" ] || config=(-c "$3")
  rm -rf "$folder" && mkdir -p "$folder" &&
    (cd "$folder" && apt-get "${config[@]}" source -q --download-only "$pin") >>"$log" 2>&1 &&
    (cd "$folder" && dpkg-source --no-check -x ./*.dsc tree) >>"$log" 2>&1
}

# Unpacks the upstream tarball that download left for SOURCE=VERSION into
# tree/, without Debian's patches.
unpack_upstream() {  # SOURCE=VERSION
  local folder orig
  folder=$(folder_of "$1")
  orig=$(ls "$folder"/*.orig.tar.* 2>/dev/null | grep -v '\.asc$' | head -n1 || true)
  [ -n "$orig" ] && mkdir -p "$folder/tree" && tar -xf "$orig" -C "$folder/tree" --strip-components=1
}

# Debian versions on standard input, newest first, as dpkg orders them
# (sort -V does not know epochs and tildes).
newest_first() {
  local sorted=() version i
  while read -r version; do
    for i in "${!sorted[@]}"; do
      if dpkg --compare-versions "$version" gt "${sorted[$i]}"; then
        sorted=("${sorted[@]:0:i}" "$version" "${sorted[@]:i}")
        continue 2
      fi
    done
    sorted+=("$version")
  done
  [ ${#sorted[@]} -eq 0 ] || printf '%s\n' "${sorted[@]}"
}

# The versions of SOURCE that an index lists whose upstream version is
# UPSTREAM, or a release of SERIES (UPSTREAM.*), newest first; apt-cache
# takes the apt configuration file CONF if given.
listed_versions() {  # SOURCE PATTERN [CONF]
  local config=()
  [ -z "${3:-}" ] || config=(-c "$3")
  apt-cache "${config[@]}" showsrc --only-source "$1" 2>/dev/null | sed -n 's/^Version: //p' | sort -u |
    while read -r version; do
      # shellcheck disable=SC2053  # PATTERN is a glob on purpose
      [[ $(upstream_of "$version") == $2 ]] && echo "$version"
    done | newest_first
}

# A private apt setup in the cache for the newer Debian releases' source
# index: its own sources list, index and package cache, no source parts and
# no update hooks of the system's configuration, so the system's apt stays
# as it is. The archive and its keyring are the system's own (the keyring
# of Debian 12 holds the keys of the releases after it).
newer_apt=$cache_root/apt-newer
newer_apt_conf=$newer_apt/apt.conf

update_newer_index() {
  local mirror suite
  mirror=$(apt-get indextargets --format '$(REPO_URI)' "Label: Debian" \
    "Codename: $(. /etc/os-release && echo "$VERSION_CODENAME")" | head -n1)
  [ -n "$mirror" ] || return 1
  mkdir -p "$newer_apt/lists/partial" "$newer_apt/cache" "$newer_apt/parts"
  for suite in "${newer_suites[@]}"; do
    echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $mirror $suite main"
  done >"$newer_apt/sources.list"
  cat >"$newer_apt_conf" <<EOF
Dir::Etc::SourceList "$newer_apt/sources.list";
Dir::Etc::SourceParts "$newer_apt/parts";
Dir::State::Lists "$newer_apt/lists";
Dir::Cache "$newer_apt/cache";
Acquire::Languages "none";
#clear APT::Update::Pre-Invoke;
#clear APT::Update::Post-Invoke;
#clear APT::Update::Post-Invoke-Success;
EOF
  apt-get -c "$newer_apt_conf" update -q
}

# Records in PIN's folder that STAND_IN (a SOURCE=VERSION) is built in its
# place, said as WHY.
stand_in() {  # PIN STAND_IN WHY
  local folder
  folder=$(folder_of "$1")
  mkdir -p "$folder"
  [ "$2" = "$1" ] || ln -sfn "$(folder_of "$2")/tree" "$folder/tree"
  echo "$3" >"$folder/.stand-in"
}

# Gets SOURCE=VERSION's tree into its folder: the pinned version; else the
# same upstream version in another Debian 12 revision (a security update
# missing, say); else its upstream tarball without Debian's patches; else,
# for a source in newer_series, the newest version of that series in the
# newer releases whose files the mirror serves, or that version's upstream
# tarball.
download_first_served() {  # SOURCE=VERSION LOG
  local pin=$1 log=$2 source=${1%%=*} version=${1#*=} candidate
  local upstream series=${newer_series[${1%%=*}]:-}
  upstream=$(upstream_of "$version")
  download "$pin" "$log" && return
  for candidate in $(listed_versions "$source" "$upstream"); do
    [ "$candidate" != "$version" ] || continue
    if download "$source=$candidate" "$log"; then
      stand_in "$pin" "$source=$candidate" "$candidate in its place"
      return
    fi
  done
  if unpack_upstream "$pin"; then
    stand_in "$pin" "$pin" "its upstream tarball without Debian's patches"
    return
  fi
  [ -n "$series" ] && update_newer_index >>"$log" 2>&1 || return 1
  local newer
  mapfile -t newer < <(listed_versions "$source" "$series.*" "$newer_apt_conf")
  for candidate in "${newer[@]}"; do
    if download "$source=$candidate" "$log" "$newer_apt_conf"; then
      stand_in "$pin" "$source=$candidate" "$candidate in its place, the newest $series.x that Debian ${newer_suites[*]} list and the mirror serves"
      return
    fi
  done
  [ ${#newer[@]} -gt 0 ] && unpack_upstream "$source=${newer[0]}" &&
    stand_in "$pin" "$source=${newer[0]}" "the upstream tarball of ${newer[0]} (Debian ${newer_suites[*]}) without Debian's patches in its place"
}

# Unpacks SOURCE=VERSION (once) and prints its tree, saying what stands in
# for it if its own sources are missing. A source that cannot be had is
# reported.
fetch() {  # SOURCE=VERSION
  local pin=$1 folder log
  folder=$(folder_of "$pin")
  log=$cache/logs/fetch-${pin%%=*}.log
  if [ ! -f "$folder/.unpacked" ]; then
    : >"$log"
    if ! download_first_served "$pin" "$log"; then
      echo "build-windows: $pin cannot be fetched (see $log)" >&2
      return 1
    fi
    touch "$folder/.unpacked"
  fi
  if [ -f "$folder/.stand-in" ]; then
    echo "build-windows: $pin: this machine's Debian mirror lacks its sources; building $(cat "$folder/.stand-in")" >&2
  fi
  echo "$folder/tree"
}

# Where PACKAGE=VERSION's files are: / where it is installed at that
# version, else its Debian 12 binary package unpacked (once) into the
# sources folder with dpkg -x; nothing is installed.
package_root() {  # PACKAGE=VERSION
  local pin=$1 folder log
  if installed "${pin%%=*}" && [ "$(dpkg-query -W -f='${Version}' "${pin%%=*}")" = "${pin#*=}" ]; then
    echo /
    return
  fi
  folder=$(folder_of "$pin")
  log=$cache/logs/fetch-${pin%%=*}.log
  if [ ! -f "$folder/.unpacked" ]; then
    if ! { rm -rf "$folder" && mkdir -p "$folder" &&
      (cd "$folder" && apt-get download -q "$pin") >"$log" 2>&1 &&
      dpkg -x "$folder"/*.deb "$folder/root"; }; then
      echo "build-windows: $pin cannot be fetched (see $log)" >&2
      return 1
    fi
    touch "$folder/.unpacked"
  fi
  echo "$folder/root"
}

# --- one recipe a library ----------------------------------------------------

# Copies PATHs (under usr/ of ROOT, a package's files) into the prefix as
# they stand, replacing what an earlier version put there.
copy_package_files() {  # ROOT PATH...
  local root=$1 path
  shift
  for path in "$@"; do
    rm -rf "${prefix:?}/$path" && mkdir -p "$(dirname "$prefix/$path")" &&
      cp -a "${root%/}/usr/$path" "$prefix/$path" || return
  done
}

build_glm() {
  # Its CMake package finds the headers relative to itself, so find_package
  # (glm) gives the prefix's copy. Its glm.pc names /usr: not copied.
  copy_package_files "$1" include/glm share/cmake/glm
}

build_stb() {
  # Headers only: Debian's libstb.a is built for Linux; the game compiles
  # the implementation itself for Windows.
  copy_package_files "$1" include/stb
}

build_utfcpp() {
  # utf8.h and utf8/ are links into utf8cpp/; assimp includes <utf8.h>.
  copy_package_files "$1" include/utf8cpp include/utf8 include/utf8.h
}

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
  # Without autoconf's default -g: the debugging sections made the library
  # 130 MB and its build a third longer, and the release is stripped.
  local build=$cache/build/openmpt
  rm -rf "$build"
  mkdir -p "$build"
  (cd "$build" && "$1/configure" --host="$host" --prefix="$prefix" --enable-static --disable-shared \
    --disable-openmpt123 --disable-examples --disable-tests --disable-doxygen-doc \
    --without-mpg123 --without-ogg --without-vorbis --without-vorbisfile --without-portaudio \
    --without-portaudiocpp --without-pulseaudio --without-sndfile --without-flac \
    CC="$host-gcc-posix" CXX="$host-g++-posix" CFLAGS=-O2 CXXFLAGS=-O2) &&
    make -C "$build" -j "$jobs" install
}

build_libsdl2-mixer() {
  # The game plays WAV samples through it; the music goes through libopenmpt.
  # Its CMake files write SDL2_mixer.pc for a shared library only; the game
  # finds it through pkg-config, so the static one gets its own.
  cmake_build sdl2-mixer "$1" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF \
    -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF \
    -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVE=ON &&
    cat >"$prefix/lib/pkgconfig/SDL2_mixer.pc" <<PC
prefix=$prefix
libdir=\${prefix}/lib
includedir=\${prefix}/include

Name: SDL2_mixer
Description: mixer library for Simple DirectMedia Layer
Version: ${pin_of[libsdl2-mixer]%%+*}
Requires: sdl2
Libs: -L\${libdir} -lSDL2_mixer
Cflags: -I\${includedir}/SDL2
PC
}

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

build_assimp() {
  # Debian's tree takes Draco, utf8cpp, stb_image and minizip from Debian's
  # own packages. Draco (for glTF only) is left out here, so that patch is
  # taken back; the others come from the prefix (see their recipes).
  local src=$cache/build/assimp-src
  rm -rf "$src" && cp -r "$1" "$src" &&
    patch -R -p1 -d "$src" <"$1/debian/patches/use-system-libdraco.patch" &&
    cmake_build assimp "$src" -DASSIMP_BUILD_ALL_IMPORTERS_BY_DEFAULT=OFF -DASSIMP_BUILD_3DS_IMPORTER=ON \
      -DASSIMP_BUILD_ALL_EXPORTERS_BY_DEFAULT=OFF -DASSIMP_NO_EXPORT=ON -DASSIMP_BUILD_TESTS=OFF \
      -DASSIMP_BUILD_ASSIMP_TOOLS=OFF -DASSIMP_BUILD_ZLIB=OFF -DASSIMP_WARNINGS_AS_ERRORS=OFF \
      -DASSIMP_BUILD_DRACO=OFF -DASSIMP_INSTALL_PDB=OFF \
      -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"
}

build_fltk1.3() {
  # fltk and fltk_images, with FLTK's own libpng and libjpeg (the settings
  # dialog shows a PNG logo). FLTK's CMake files pair its own libpng with
  # its own zlib whatever is asked, so the cache's zlib is not used. FLTK's
  # zlib renames its symbols (fltk_z_*): a program may link both, and one
  # linking fltk_png needs fltk_z. Cross-compiling, FLTK builds no
  # fluid; only its test programs would want one, from the PATH.
  cmake_build fltk "$1" -DOPTION_BUILD_SHARED_LIBS=OFF -DFLTK_BUILD_TEST=OFF -DFLTK_BUILD_EXAMPLES=OFF \
    -DOPTION_USE_GL=OFF -DOPTION_BUILD_HTML_DOCUMENTATION=OFF -DOPTION_BUILD_PDF_DOCUMENTATION=OFF \
    -DOPTION_USE_SYSTEM_ZLIB=OFF -DOPTION_USE_SYSTEM_LIBPNG=OFF -DOPTION_USE_SYSTEM_LIBJPEG=OFF
}

# --- main --------------------------------------------------------------------

# What a library's stamp holds: its pin, its recipe, and the stamps of the
# libraries it is built against (listed above it), so a change to any of
# them rebuilds it. A rebuild installs over the old version, so a file the
# new one no longer installs stays behind: the price of keeping the other
# libraries. A new compiler or recipe_revision starts a clean cache.
declare -A stamp_of
for name in "${names[@]}"; do
  stamp_of[$name]=$({
    echo "$name=${pin_of[$name]}"
    declare -f "build_$name"
    for dep in ${depends_on[$name]}; do echo "${stamp_of[$dep]}"; done
  } | sha256sum | cut -d' ' -f1)
done

# The library's licence, for the release beside the programs: Debian's
# copyright file of it, which names every file of the tree and the terms
# of the code bundled inside (SDL's hidapi, FLTK's libpng); an upstream
# licence file only where Debian's is missing. Chosen by name, not by the
# order `ls` sorts in, which depends on the locale.
licence_of() {  # NAME TREE
  local file
  if [ "${how_of[$1]}" = headers ]; then
    echo "${2%/}/usr/share/doc/${package_of[$1]}/copyright"
    return
  fi
  for file in "$2/debian/copyright" "$2"/LICENSE* "$2"/COPYING* "$2"/LICENCE*; do
    [ -f "$file" ] && { echo "$file"; return; }
  done
}

# Where the files of library NAME are: its unpacked source, or the files of
# its -dev package for a header-only one.
tree_of() {  # NAME
  if [ "${how_of[$1]}" = headers ]; then
    package_root "${package_of[$1]}=${pin_of[$1]}"
  else
    ensure_deb_src
    fetch "$1=${pin_of[$1]}"
  fi
}

# Keeps the licence of library NAME, from TREE, in the cache.
keep_licence() {  # NAME TREE
  local licence
  licence=$(licence_of "$1" "$2")
  if [ ! -f "$licence" ]; then
    echo "build-windows: $1 has no licence file in $2" >&2
    exit 1
  fi
  cp "$licence" "$prefix/licences/$1.txt"
}

# `time` prints wall, user and system seconds of each library's build.
TIMEFORMAT='%R %U %S'

in_cache() {  # NAME
  [ -f "$cache/.built-$1" ] && [ "$(cat "$cache/.built-$1")" = "${stamp_of[$1]}" ]
}

# Wall seconds of each library's cold build with 2 jobs on 2 cores of a
# quiet machine. The builds scale to about 4 jobs (configure steps, the
# largest files and the links run alone), so more jobs are counted as 4.
declare -A seconds_on_two_cores=([zlib]=4 [libsdl2]=160 [libepoxy]=48 [freetype]=14
  [libopenmpt]=352 [libsdl2-mixer]=4 [minizip]=26 [assimp]=72 [fltk1.3]=182)

estimated_seconds() {
  local name total=0
  for name in "${names[@]}"; do
    in_cache "$name" || total=$((total + ${seconds_on_two_cores[$name]:-0}))
  done
  echo $((total * 2 / (jobs < 4 ? jobs : 4)))
}

step "Windows libraries for $arch into $cache"
if [ -n "${PP_WINDOWS_BUDGET:-}" ]; then
  estimate=$(estimated_seconds)
  if [ "$estimate" -gt "$PP_WINDOWS_BUDGET" ]; then
    echo "SKIPPED: the Windows libraries missing from $cache would take about $estimate s" \
      "on $jobs jobs, over PP_WINDOWS_BUDGET ($PP_WINDOWS_BUDGET s); run" \
      "scripts/build-windows.sh once without it to fill the cache"
    exit 77
  fi
fi
missing=()
start=$(date +%s)
for name in "${names[@]}"; do
  pin=$name=${pin_of[$name]}
  stamp=$cache/.built-$name
  if in_cache "$name"; then
    echo "$pin: in the cache"
    # Refreshed every time: a library built before its licence was chosen
    # as it is now still gets the right one.
    tree=$(tree_of "$name") && keep_licence "$name" "$tree"
    continue
  fi
  rm -f "$stamp"
  for dep in ${depends_on[$name]}; do
    if [[ " ${missing[*]} " == *" $dep="* ]]; then
      echo "build-windows: $pin is built against $dep, which is missing" >&2
      missing+=("$pin")
      continue 2
    fi
  done
  tree=$(tree_of "$name") || { missing+=("$pin"); continue; }
  echo "$pin: building"
  timing=$cache/logs/time-$name
  status=0
  { time "build_$name" "$tree" >"$cache/logs/build-$name.log" 2>&1; } 2>"$timing" || status=$?
  if [ $status -ne 0 ]; then
    echo "build-windows: $name failed; the end of $cache/logs/build-$name.log:" >&2
    tail -n 30 "$cache/logs/build-$name.log" >&2
    exit 1
  fi
  keep_licence "$name" "$tree"
  echo "${stamp_of[$name]}" >"$stamp"
  read -r real user system <"$timing"
  echo "$pin: built in $real s (processor: $user s user, $system s system)"
done
echo "libraries: $(($(date +%s) - start)) s on $jobs jobs"
echo "prefix: $prefix"
echo "toolchain: $toolchain (CMake), $cross_file (Meson)"
if [ ${#missing[@]} -gt 0 ]; then
  echo "build-windows: the Debian mirror lacks the sources of, or of a library under: ${missing[*]};" \
    "the programs cannot be built" >&2
  exit 1
fi
$libraries_only && exit 0

# --- the programs --------------------------------------------------------------

native=${PP_NATIVE_BUILD:-$root/build}
step "the data file and VEXMODE.x32 from the native build in $native"
# The native build finds this machine's libraries: without the Windows
# cache's pkg-config settings exported above.
native_env() { env -u PKG_CONFIG_LIBDIR -u PKG_CONFIG_PATH -u PKG_CONFIG_SYSROOT_DIR "$@"; }
[ -f "$native/CMakeCache.txt" ] || native_env cmake -S "$root" -B "$native" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
native_env cmake --build "$native" -j "$jobs" --target gamedata vexmode_x32 windows_icon
logo=$(sed -n 's/^PP_TITLE_LOGO_PNG:INTERNAL=//p' "$native/CMakeCache.txt")
icon=$(sed -n 's/^PP_WINDOWS_ICON:INTERNAL=//p' "$native/CMakeCache.txt")

step "PattyPanic.exe and config.exe for $arch"
build=$root/build-windows-$arch
# --static: each library's imported target carries what it needs in turn,
# as everything is linked statically.
# The same bytes from any clone in any folder: no link time in the PE
# headers, no source path in the code.
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
  -DCMAKE_BUILD_TYPE=Release -DPKG_CONFIG_ARGN=--static -DPP_TITLE_LOGO_PNG="$logo" \
  -DPP_WINDOWS_ICON="$icon" -DCMAKE_EXE_LINKER_FLAGS="-L$prefix/lib -Wl,--no-insert-timestamp" \
  -DCMAKE_C_FLAGS="-ffile-prefix-map=$root=." -DCMAKE_CXX_FLAGS="-ffile-prefix-map=$root=."
cmake --build "$build" -j "$jobs" --target PattyPanic config

step "the release"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
release_name=PattyPanic-$version-windows-$arch
release=$build/release/$release_name
rm -rf "$build/release"
mkdir -p "$release/licences"
# strip writes a PE file anew and stamps its header with the time of day,
# unless SOURCE_DATE_EPOCH names one: 0, as the linker left it.
SOURCE_DATE_EPOCH=0 "$host-strip" -o "$release/PattyPanic.exe" "$build/bin/PattyPanic.exe"
SOURCE_DATE_EPOCH=0 "$host-strip" -o "$release/config.exe" "$build/bin/config.exe"
cp "$native/bin/VEXMODE.x32" "$native/bin/gamedata.dts" "$native/bin/DejaVuSans.ttf" "$release/"
cp "$prefix"/licences/*.txt "$release/licences/"
# The mingw-w64 runtime linked into both programs (winpthreads among it).
cp /usr/share/doc/mingw-w64-common/copyright "$release/licences/mingw-w64.txt"
cp /usr/share/doc/fonts-dejavu-core/copyright "$release/licences/dejavu-fonts.txt"
"$root/scripts/windows/release-notes.sh" "$root" "$version" "$release" "${pin_of[fltk1.3]}"
# The same bytes every time: every file with the time of the last commit
# and the same mode whatever the umask, in one order whatever the locale.
# zip -X stores no more than that: no owner, and no access or change time
# (cmake -E tar stored both, and no one can set a file's change time).
# DOS file times are local: TZ=UTC keeps them the commit's.
epoch=${SOURCE_DATE_EPOCH:-$(git -C "$root" log -1 --format=%ct 2>/dev/null || echo 0)}
find "$release" -type d -exec chmod 755 {} +
find "$release" -type f -exec chmod 644 {} +
chmod 755 "$release"/*.exe
find "$release" -exec touch -h -d "@$epoch" {} +
(cd "$build/release" && find "$release_name" -type f | LC_ALL=C sort |
  TZ=UTC zip -q -X -D "$release_name.zip" -@)
ls -l "$release"
echo "release: $build/release/$release_name.zip ($(stat -c %s "$build/release/$release_name.zip") bytes)"
