#include "pp/engine/random.h"

#include <chrono>

namespace pp::engine {

void RandomGenerator::Seed(std::uint64_t seed) {
  std::seed_seq sequence{static_cast<std::uint32_t>(seed), static_cast<std::uint32_t>(seed >> 32)};
  engine_.seed(sequence);
}

int RandomGenerator::Random(int n) {
  if (n <= 0) return 0;
  // Rejection sampling: draws in the incomplete last block of n values are
  // thrown away, so every result is equally likely.
  const std::uint32_t range = static_cast<std::uint32_t>(n);
  const std::uint32_t limit = UINT32_MAX - (UINT32_MAX % range + 1) % range;
  std::uint32_t draw;
  do {
    draw = static_cast<std::uint32_t>(engine_());
  } while (draw > limit);
  return static_cast<int>(draw % range);
}

std::uint64_t ClockSeed() {
  return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
         static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

}  // namespace pp::engine
