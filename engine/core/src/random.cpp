#include "pp/engine/random.h"

#include <chrono>
#include <random>

namespace pp::engine {

namespace {

std::mt19937& Generator() {
  static std::mt19937 generator(static_cast<std::mt19937::result_type>(
      std::chrono::steady_clock::now().time_since_epoch().count() ^
      std::chrono::system_clock::now().time_since_epoch().count()));
  return generator;
}

}  // namespace

int Random(int n) {
  if (n <= 0) return 0;
  // Rejection sampling: draws in the incomplete last block of n values are
  // thrown away, so every result is equally likely.
  const std::uint32_t range = static_cast<std::uint32_t>(n);
  const std::uint32_t limit = UINT32_MAX - (UINT32_MAX % range + 1) % range;
  std::uint32_t draw;
  do {
    draw = static_cast<std::uint32_t>(Generator()());
  } while (draw > limit);
  return static_cast<int>(draw % range);
}

void RandomSeed(std::uint64_t seed) {
  std::seed_seq sequence{static_cast<std::uint32_t>(seed), static_cast<std::uint32_t>(seed >> 32)};
  Generator().seed(sequence);
}

}  // namespace pp::engine
