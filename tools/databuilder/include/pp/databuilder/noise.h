// Deterministic noise and random numbers for the generators.
//
// Everything here is a pure function of its inputs (integer hashing, no
// library generators), so the built files are the same bytes on every run.
#pragma once

#include <cstdint>

namespace pp::databuilder {

std::uint32_t Hash(std::uint32_t a, std::uint32_t b = 0, std::uint32_t c = 0);
// A value in [0, 1) from a hash.
float HashUnit(std::uint32_t a, std::uint32_t b = 0, std::uint32_t c = 0);

// Smooth value noise in [0, 1) on a lattice of integer cells; with a period
// the lattice wraps (for tiling textures). x and y in lattice units.
float ValueNoise(float x, float y, std::uint32_t seed, int periodX = 0,
                 int periodY = 0);
// Sum of octaves, each twice the frequency and half the weight; normalised
// to [0, 1). The periods double with the octaves, so tiling survives.
float Fbm(float x, float y, std::uint32_t seed, int octaves, int periodX = 0,
          int periodY = 0);

// A small sequential generator for scattering details (seeds, rivets...).
class Rng {
 public:
  explicit Rng(std::uint32_t seed) : state_(seed * 2654435761u + 1u) {}
  std::uint32_t Next();
  float Unit();                      // [0, 1)
  float Range(float lo, float hi);   // [lo, hi)
  int Int(int n);                    // 0 .. n-1

 private:
  std::uint32_t state_;
};

}  // namespace pp::databuilder
