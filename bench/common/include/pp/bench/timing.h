// Timing helpers the benchmarks share: the median of a set of timings, the
// process's processor time, and a block of frames timed both ways.
#pragma once

#include <time.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

namespace pp::bench {

// The middle of a set of timings: one slow block or start, when the machine
// is busy with something else, moves it little.
inline double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Seconds of processor time the whole process (all threads) has used.
inline double ProcessSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

struct Block {
  double fps = 0;          // frames per second of wall time
  double cpuPerFrame = 0;  // seconds of processor time (all threads) per frame
};

// Runs `frame` `frames` times and times the block.
inline Block TimeBlock(const std::function<void()>& frame, int frames) {
  const double cpuStart = ProcessSeconds();
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < frames; ++i) frame();
  const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
  return {frames / seconds.count(), (ProcessSeconds() - cpuStart) / frames};
}

}  // namespace pp::bench
