/*
 * Deterministic noise helpers. Hash mixes three words into one, HashUnit maps the hash into [0,
 * 1), ValueNoise interpolates hashed lattice corners, and Fbm sums octaves of that noise. Rng is a
 * separate stateful generator whose sequence depends only on its seed.
 */
#include "pp/databuilder/noise.h"

#include <cmath>

namespace pp::databuilder {

std::uint32_t Hash(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  // Murmur-style finalising mix over the three words.
  std::uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u) * 0x85EBCA77u ^
                    (c + 0x165667B1u) * 0xC2B2AE3Du;
  h ^= h >> 16;
  h *= 0x7FEB352Du;
  h ^= h >> 15;
  h *= 0x846CA68Bu;
  h ^= h >> 16;
  return h;
}

float HashUnit(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  // The top 24 bits times 2^-24 give a value below 1 that a float represents exactly.
  return (Hash(a, b, c) >> 8) * (1.0f / 16777216.0f);
}

namespace {

// A period of 0 or less turns wrapping off. Otherwise the result lies in [0, period), for example
// Wrap(-1, 4) = 3.
int Wrap(int v, int period) {
  if (period <= 0) return v;
  const int m = v % period;
  return m < 0 ? m + period : m;
}

// Smoothstep: 0 at t = 0 and 1 at t = 1, with zero slope at both ends, so cell borders do not
// crease.
float Smooth(float t) { return t * t * (3.0f - 2.0f * t); }

}  // namespace

float ValueNoise(float x, float y, std::uint32_t seed, int periodX, int periodY) {
  const float fx = std::floor(x), fy = std::floor(y);
  const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
  const float tx = Smooth(x - fx), ty = Smooth(y - fy);
  // Wrapping the corner coordinates makes the noise repeat every period cells, so a texture built
  // from it tiles.
  auto corner = [&](int cx, int cy) {
    return HashUnit(static_cast<std::uint32_t>(Wrap(cx, periodX)),
                    static_cast<std::uint32_t>(Wrap(cy, periodY)), seed);
  };
  const float a = corner(ix, iy), b = corner(ix + 1, iy);
  const float c = corner(ix, iy + 1), d = corner(ix + 1, iy + 1);
  return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

float Fbm(float x, float y, std::uint32_t seed, int octaves, int periodX,
          int periodY) {
  float sum = 0, weight = 1, total = 0;
  for (int i = 0; i < octaves; ++i) {
    // The periods double along with the coordinates, so every octave still tiles at the same size.
    // Each octave also gets its own seed.
    sum += ValueNoise(x, y, seed + i * 7919u, periodX, periodY) * weight;
    total += weight;
    weight *= 0.5f;
    x *= 2;
    y *= 2;
    periodX *= 2;
    periodY *= 2;
  }
  // Dividing by the sum of weights gives a weighted average, which keeps the result within [0, 1).
  return sum / total;
}

std::uint32_t Rng::Next() {
  // xorshift32
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return state_;
}

float Rng::Unit() { return (Next() >> 8) * (1.0f / 16777216.0f); }

float Rng::Range(float lo, float hi) { return lo + (hi - lo) * Unit(); }

// Returns 0 to n-1 for positive n.
int Rng::Int(int n) { return static_cast<int>(Unit() * n); }

}  // namespace pp::databuilder
