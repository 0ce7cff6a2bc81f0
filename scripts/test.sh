#!/usr/bin/env bash
# Runs every test of the project: a normal build, a build with AddressSanitizer
# and UndefinedBehaviorSanitizer, each fuzz target for a bounded time, the
# Windows release (cross-built, run under wine) and the browser build
# (played in headless chromium).
# Exits non-zero on any failure.
#   PP_FUZZ_SECONDS   seconds each fuzz target runs (default 60)
#   PP_WINDOWS_BUDGET seconds the Windows libraries missing from their cache
#                     may take to build (default 1200; scripts/build-windows.sh)
#   PP_WEB=1          also build the browser version and check it in chromium
#   PP_WEB_BUDGET     the same for the browser build's libraries (default
#                     1200; scripts/build-web.sh)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
"$root/scripts/install-deps.sh"

jobs=$(nproc)
fuzz_seconds=${PP_FUZZ_SECONDS:-60}
export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

step() { printf '\n=== %s ===\n' "$*"; }

# The Windows release's libraries build in the background from the start, at
# the lowest priority, on the processor time the native builds and their
# tests leave idle; the last step waits for them. PP_WINDOWS_BUDGET keeps a
# machine without the cache from starting a build it cannot afford.
# A process group of its own (job control) lets the script end it with all
# its compilers; not a session of its own (setsid): the kernel shares the
# processor equally between sessions, whatever their nice values.
export PP_WINDOWS_BUDGET=${PP_WINDOWS_BUDGET:-1200}
mkdir -p build-windows-x86_64
windows_log=build-windows-x86_64/libraries.log
set -m
nice -n 19 "$root/scripts/build-windows.sh" --libraries >"$windows_log" 2>&1 &
windows_libraries=$!
set +m
# The browser build's libraries the same way, beside them, when asked for:
# the browser build does not yet link and play, so by default its step only
# says that it was skipped.
web_libraries=
if [ "${PP_WEB:-0}" = 1 ]; then
  export PP_WEB_BUDGET=${PP_WEB_BUDGET:-1200}
  mkdir -p build-web
  web_log=build-web/libraries.log
  set -m
  nice -n 19 "$root/scripts/build-web.sh" --libraries >"$web_log" 2>&1 &
  web_libraries=$!
  set +m
fi
trap 'kill -- -$windows_libraries ${web_libraries:+-$web_libraries} 2>/dev/null || true' EXIT

step "normal build"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPP_WERROR=ON
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

# A developer may build one part alone (PP_SUBSYSTEMS); the two narrowest
# lists still configure, build and pass their tests.
for subsystems in "recordstore" "recordstore;config"; do
  step "narrowed build: $subsystems"
  dir="build-narrow-${subsystems//;/-}"
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPP_BENCH=OFF \
    "-DPP_SUBSYSTEMS=$subsystems"
  cmake --build "$dir" -j "$jobs"
  ctest --test-dir "$dir" --output-on-failure -j "$jobs"
done

step "sanitizer build"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPP_SANITIZE=ON -DPP_BENCH=OFF
cmake --build build-asan -j "$jobs"
ctest --test-dir build-asan --output-on-failure -j "$jobs"
# A short soak on the same build: the bot plays a few days, no finding, no
# growth (scripts/soak.sh alone plays the full 200 days).
PP_SOAK_BUILD=build-asan PP_SOAK_JOBS="$jobs" "$root/scripts/soak.sh" 50

step "fuzz targets (${fuzz_seconds}s each)"
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DPP_FUZZ=ON -DPP_BENCH=OFF
mapfile -t fuzzers < <(cut -d' ' -f1 build-fuzz/fuzzers.txt | grep -v '^$' || true)
if [ ${#fuzzers[@]} -gt 0 ]; then
  cmake --build build-fuzz -j "$jobs" --target "${fuzzers[@]}"
  while read -r name corpus; do
    [ -n "$name" ] || continue
    work="build-fuzz/corpus/$name"
    mkdir -p "$work"
    echo "--- $name"
    ASAN_OPTIONS=detect_leaks=1 "build-fuzz/bin/$name" -max_total_time="$fuzz_seconds" \
      -print_final_stats=1 "$work" ${corpus:+"$corpus"} 2>&1 | tail -n 12
  done < build-fuzz/fuzzers.txt
fi

# The Windows release: cross-built from the tree (its libraries from
# Debian's sources into a cache outside the clone, built here only when that
# fits PP_WINDOWS_BUDGET), its record store and settings tests run under
# wine, the zip played under wine to the menu, and built again from two
# fresh clones to the same bytes. A machine that cannot do
# it (no cache and no time to build one, no wine) says so and goes on.
step "Windows release"
windows_status=0
wait "$windows_libraries" || windows_status=$?
cat "$windows_log"
if [ $windows_status -eq 0 ]; then
  "$root/scripts/build-windows.sh" || windows_status=$?
fi
if [ $windows_status -eq 0 ]; then
  "$root/scripts/windows/unit-tests-wine.sh" build-windows-unit-tests || windows_status=$?
fi
if [ $windows_status -eq 0 ]; then
  "$root/scripts/windows/check-release.sh" build-windows-x86_64/release/PattyPanic-*-windows-x86_64.zip \
    build-windows-x86_64/release-check || windows_status=$?
fi
if [ $windows_status -eq 0 ]; then
  "$root/scripts/windows/check-reproducible.sh" x86_64 \
    "$(ls "$root"/build-windows-x86_64/release/PattyPanic-*-windows-x86_64.zip)" || windows_status=$?
fi
case $windows_status in
  0) ;;
  77) echo "Windows release: SKIPPED (see above)" ;;
  *) echo "Windows release: FAILED" >&2; exit 1 ;;
esac

# The browser build: built from the tree (its libraries as above, within
# PP_WEB_BUDGET), a replay in node to the native playtest's hash, and the
# page played in headless chromium.
step "browser build"
web_status=0
if [ -z "$web_libraries" ]; then
  echo "browser build: not yet complete; set PP_WEB=1 to build and check it"
  web_status=77
else
  wait "$web_libraries" || web_status=$?
  cat "$web_log"
fi
if [ $web_status -eq 0 ]; then
  "$root/scripts/build-web.sh" || web_status=$?
fi
if [ $web_status -eq 0 ]; then
  "$root/scripts/web/replay-check.sh" build build-web || web_status=$?
fi
if [ $web_status -eq 0 ]; then
  "$root/scripts/web/browser-check.py" build-web/site build-web/browser-check || web_status=$?
fi
case $web_status in
  0) ;;
  77) echo "browser build: SKIPPED (see above)" ;;
  *) echo "browser build: FAILED" >&2; exit 1 ;;
esac

step "all tests passed"
