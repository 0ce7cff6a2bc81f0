#!/usr/bin/env bash
# unit-tests-wine.sh BUILD_DIR
#
# Cross-builds the record store (recordstore/), the settings library
# (config/settings/) and their GoogleTest tests for 64-bit Windows with
# mingw-w64, without CMake, and runs the tests under wine64 in a fresh wine
# prefix under /tmp. GoogleTest is built from Debian's sources in
# /usr/src/googletest. Everything is linked statically, so no DLL has to be
# found beside the programs.
#
#   quillstack_tests.exe          recordstore/tests/*_test.cpp but the next
#   quillstack_hostile_tests.exe  recordstore/tests/hostile_files_test.cpp
#   settings_tests.exe            the settings library's and the dialog logic's
#                                 tests in config/tests (the others there
#                                 need FLTK or X11)
#
# and settings_tests.exe once more from a folder whose path is longer than
# MAX_PATH, where the program's own path no longer fits the first buffer.
#
# Tests written for POSIX alone skip themselves on Windows and say why.
# wine can exit 0 for a program that never ran, so a run counts as passed
# only when GoogleTest's own summary says so as well.
#
# Exit status: 0 all passed; 1 a build or a test failed; 77 nothing could be
# run here (no wine64, no mingw-w64 compiler, or no GoogleTest sources).
set -euo pipefail

if [ $# -ne 1 ]; then
  echo "usage: $0 BUILD_DIR" >&2
  exit 2
fi
repo=$(cd "$(dirname "$0")/../.." && pwd)
mkdir -p "$1"
out=$(cd "$1" && pwd)

cxx=x86_64-w64-mingw32-g++-posix
gtest=/usr/src/googletest/googletest
# shellcheck source=find-wine.sh
. "$repo/scripts/windows/find-wine.sh"
wineserver=$(wineserver_for "$wine64")

skip() {
  echo "SKIPPED: $*"
  exit 77
}
command -v "$cxx" >/dev/null || skip "$cxx is missing (Debian package g++-mingw-w64-x86-64-posix)"
[ -f "$gtest/src/gtest-all.cc" ] || skip "$gtest is missing (Debian package googletest)"
if why=$(wine_cannot_run "$wine64" wine64); then skip "$why"; fi

# --- build: a ninja file, so a second run rebuilds only what changed ---------

sources_of() {  # folder: its .cpp files but those for POSIX or the browser only
  find "$1" -maxdepth 1 -name '*.cpp' ! -name '*_posix.cpp' ! -name '*_web.cpp' | sort
}
version=$(sed -n 's/^project(PattyPanic VERSION \([^ ]*\).*/\1/p' "$repo/CMakeLists.txt")
library=$( (sources_of "$repo/recordstore/src"; sources_of "$repo/config/settings") | tr '\n' ' ')
quillstack_tests=$(find "$repo/recordstore/tests" -name '*_test.cpp' ! -name hostile_files_test.cpp | sort | tr '\n' ' ')
# The dialog's logic (config/form) has no toolkit in it, so its tests run here too.
form=$( (sources_of "$repo/config/form"; sources_of "$repo/text/src") | tr '\n' ' ')
settings_tests="$repo/config/tests/settings_folder_test.cpp $repo/config/tests/settings_schema_test.cpp $repo/config/tests/software_mode_test.cpp $repo/config/tests/main_form_test.cpp"

object() { echo "obj/$(realpath --relative-to="$repo" "$1" | tr / _).o"; }
objects() { for s in $1; do printf '%s ' "$(object "$s")"; done; }

{
  cat <<EOF
cxx = $cxx
# Z: is the root of the Linux file system under wine: the fuzz-seed test
# reads the corpus from the source tree. The version is the project's, as
# CMake passes it to the settings library.
cflags = -std=c++20 -O1 -Wall -Wextra -DPP_SOURCE_DIR=\\"Z:$repo\\" -DPP_RELEASE_VERSION=\\"$version\\" $(printf -- '-I%s ' "$repo/recordstore/include" "$repo/recordstore/src" "$repo/config/settings/include" "$repo/config/settings/testing" "$repo/config/form/include" "$repo/text/include" "$gtest/include" "$gtest")
rule cxx
  command = \$cxx \$cflags -MMD -MF \$out.d -c \$in -o \$out
  depfile = \$out.d
  deps = gcc
  description = CXX \$in
rule link
  command = \$cxx -static -o \$out \$in
  description = LINK \$out
EOF
  for s in $library $form $quillstack_tests $settings_tests "$repo/recordstore/tests/hostile_files_test.cpp" \
           "$gtest/src/gtest-all.cc" "$gtest/src/gtest_main.cc"; do
    echo "build $(object "$s"): cxx $s"
  done
  gtest_objects="$(object "$gtest/src/gtest-all.cc") $(object "$gtest/src/gtest_main.cc")"
  echo "build quillstack_tests.exe: link $(objects "$quillstack_tests $library") $gtest_objects"
  echo "build quillstack_hostile_tests.exe: link $(objects "$repo/recordstore/tests/hostile_files_test.cpp $library") $gtest_objects"
  echo "build settings_tests.exe: link $(objects "$settings_tests $form $library") $gtest_objects"
} >"$out/build.ninja"
ninja -C "$out" -j 4 quillstack_tests.exe quillstack_hostile_tests.exe settings_tests.exe

# --- run, in a wine prefix of this run's own ---------------------------------

scratch=$(mktemp -d /tmp/pp-unit-tests-wine.XXXXXX)
export WINEPREFIX=$scratch/wineprefix WINEARCH=win64 WINEDEBUG=-all
cleanup() {
  "$wineserver" -k 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT
"$wine64" wineboot --init >"$out/wineboot.log" 2>&1 || true

failed=0
run() {  # name program [gtest arguments]
  local name=$1 program=$2 status=0
  shift 2
  timeout 600 "$wine64" "$program" "$@" >"$out/$name.log" 2>&1 || status=$?
  sed -i 's/\r$//' "$out/$name.log"  # the console's line ends
  if [ "$status" -eq 0 ] && grep -q '^\[  PASSED  \]' "$out/$name.log"; then
    echo "PASSED: $name: $(grep -h '^\[  PASSED  \] [0-9]' "$out/$name.log" | cut -c14-)"
    # The closing list names each skipped test once, without its time.
    grep '^\[  SKIPPED \] [A-Za-z]' "$out/$name.log" | grep -v ' ms)$' | sed 's/^\[  SKIPPED \]/  skipped:/' || true
  else
    echo "FAILED: $name (exit status $status); its output:"
    cat "$out/$name.log"
    failed=1
  fi
}
run quillstack_tests "$out/quillstack_tests.exe"
run quillstack_hostile_tests "$out/quillstack_hostile_tests.exe"
run settings_tests "$out/settings_tests.exe"

deep=$scratch/$(printf 'a-folder-deep-enough-to-pass-max-path-%02d/' $(seq 1 8))
mkdir -p "$deep"
cp "$out/settings_tests.exe" "$deep"
run settings_tests_long_path "$deep/settings_tests.exe" --gtest_filter='SettingsSchema.ProgramFolder*'

exit $failed
