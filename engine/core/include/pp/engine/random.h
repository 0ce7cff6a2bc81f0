// Pseudo-random numbers. The game keeps one RandomGenerator, seeded from the
// clock at start-up; tests and replays seed it themselves, so a seed and the
// same inputs replay a game exactly. The draws are the same on every
// platform for the same seed (Mersenne Twister with an unbiased bounded draw
// of our own, not the standard library's distributions, whose results
// differ between library vendors).
#pragma once

#include <cstdint>
#include <random>

namespace pp::engine {

class RandomGenerator {
 public:
  explicit RandomGenerator(std::uint64_t seed = 0) { Seed(seed); }

  void Seed(std::uint64_t seed);
  // A uniform integer from 0 to n - 1; 0 when n is 0 or less (no draw).
  int Random(int n);

  // The generator's whole state, for fingerprints of a game's state.
  const std::mt19937& Engine() const { return engine_; }

 private:
  std::mt19937 engine_;
};

// A seed that differs from run to run (the clocks).
std::uint64_t ClockSeed();

}  // namespace pp::engine
