#!/usr/bin/env bash
# Soak: the bot plays many working days headless, under AddressSanitizer,
# LeakSanitizer and UndefinedBehaviorSanitizer, starting a new game from the
# menu whenever one is lost. Fails on any sanitizer finding, and when the
# heap still in use at the end of a day grows past the first day's by more
# than the allowance (memory must stay flat however long the game runs).
#
#   scripts/soak.sh [DAYS]          default 200 days
#   PP_SOAK_BUILD  build folder (default build-soak; configured with the
#                  sanitizers when it has no cache yet, else used as it is,
#                  so CI can point it at its sanitizer build)
#   PP_SOAK_SEED   the game's seed (default 1)
#   PP_SOAK_STEP   seconds of game time per frame (default 1/60)
#   PP_SOAK_HEAP_ALLOWANCE  bytes the heap may grow after day 1 (default 262144)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

days=${1:-200}
build=${PP_SOAK_BUILD:-build-soak}
seed=${PP_SOAK_SEED:-1}
step=${PP_SOAK_STEP:-0.016666666666666666}
allowance=${PP_SOAK_HEAP_ALLOWANCE:-262144}
jobs=${PP_SOAK_JOBS:-4}

if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPP_SANITIZE=ON -DPP_BENCH=OFF
fi
cmake --build "$build" -j "$jobs" --target playtest gamedata

log="$build/soak-${days}days.log"
# A small quarantine keeps the resident size a measure of what the game
# holds rather than of freed blocks the sanitizer keeps back for checking.
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:quarantine_size_mb=8"
export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

echo "soak: $days working days, seed $seed, step $step s, build $build"
start=$(date +%s)
status=0
"$build/bin/playtest" --bot --days "$days" --seed "$seed" --step "$step" --memory >"$log" 2>"$log.err" ||
  status=$?
end=$(date +%s)
cat "$log.err"
if [ "$status" -ne 0 ]; then
  echo "soak: FAILED: playtest exited with $status (sanitizer report above; log $log)"
  exit 1
fi

grep '^deliveries ' "$log"
played=$(sed -n 's/^deliveries .* days=\([0-9]*\) .*/\1/p' "$log")
if [ "$played" != "$days" ]; then
  echo "soak: FAILED: the bot played $played of $days days"
  exit 1
fi

# memory day=<n> heap=<bytes> rss_kib=<n> rss_peak_kib=<n>
awk -v allowance="$allowance" -v seconds=$((end - start)) '
  /^memory / {
    split($2, d, "="); split($3, h, "="); split($4, r, "="); split($5, p, "=")
    day = d[2]; heap = h[2]; rss = r[2]
    if (day == 1) { heap1 = heap; rss1 = rss }
    if (day > 1 && heap > heapMax) { heapMax = heap; heapMaxDay = day }
    if (day > 1 && rss > rssMax) rssMax = rss
    last = day; heapLast = heap; rssLast = rss; peak = p[2]
  }
  END {
    if (last < 1) { print "soak: FAILED: no memory lines"; exit 1 }
    if (last == 1) { heapMax = heap1; rssMax = rss1; heapMaxDay = 1 }
    printf "soak: heap in use at day end: day 1 %d B, largest after %d B (day %d), last %d B (day %d)\n",
           heap1, heapMax, heapMaxDay, heapLast, last
    printf "soak: resident size at day end: day 1 %d KiB, largest after %d KiB, last %d KiB; peak %d KiB\n",
           rss1, rssMax, rssLast, peak
    printf "soak: %d days in %d s\n", last, seconds
    if (heapMax - heap1 > allowance) {
      printf "soak: FAILED: the heap grew by %d B after the first day (allowance %d B)\n", heapMax - heap1, allowance
      exit 1
    }
    print "soak: passed"
  }' "$log"
