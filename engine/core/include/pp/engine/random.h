// The one process-wide pseudo-random generator. Seeded from the clock at
// start-up; tests and replays seed it themselves. The draws are the same on
// every platform for the same seed (Mersenne Twister with an unbiased
// bounded draw of our own, not the standard library's distributions).
#pragma once

#include <cstdint>

namespace pp::engine {

// A uniform integer from 0 to n - 1; 0 when n is 0 or less.
int Random(int n);
void RandomSeed(std::uint64_t seed);

}  // namespace pp::engine
