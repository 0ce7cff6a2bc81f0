#!/usr/bin/env bash
# Cross-builds the Windows release with mingw-w64.
#
#   scripts/build-windows.sh [ARCH]     ARCH: x86_64 (default) or i686
#
# Step 1, the libraries: every library the game and the settings tool link
# (the table below; one recipe a library in scripts/windows/libraries/NAME.sh,
# the cross build's tools in scripts/windows/toolchain.sh) is built for Windows from Debian's own source package (`apt-get source`,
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
# on the same machine, or a second run, builds nothing, and a new pin or a
# change to a recipe's function rebuilds only what it touches. The download
# helpers and the cache's stamps and build loop are shared with the browser
# build (scripts/lib/).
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
script_name="build-windows"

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

# Wall seconds of each library's cold build with 2 jobs on 2 cores of a
# quiet machine.
declare -A seconds_on_two_cores=([zlib]=4 [libsdl2]=160 [libepoxy]=48 [freetype]=14
  [libopenmpt]=352 [libsdl2-mixer]=4 [minizip]=26 [assimp]=72 [fltk1.3]=182)

step() { printf '\n=== %s ===\n' "$*"; }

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

# shellcheck source=lib/debian-sources.sh
. "$root/scripts/lib/debian-sources.sh"
# shellcheck source=lib/library-cache.sh
. "$root/scripts/lib/library-cache.sh"
read_library_table
# shellcheck source=windows/toolchain.sh
. "$root/scripts/windows/toolchain.sh"
for name in "${names[@]}"; do
  # shellcheck source=/dev/null
  . "$root/scripts/windows/libraries/$name.sh"
done
compute_stamps

step "Windows libraries for $arch into $cache"
check_budget "the Windows libraries" "${PP_WINDOWS_BUDGET:-}" PP_WINDOWS_BUDGET
build_missing_libraries
echo "prefix: $prefix"
echo "toolchain: $toolchain (CMake), $cross_file (Meson)"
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
