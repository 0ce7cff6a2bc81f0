// Natural cubic spline through samples at the knots 0, 1, ..., n - 1: the
// curve path travel follows between nodes, also used to lay geometry along a
// path.
#pragma once

#include <vector>

namespace pp::engine {

class NaturalSpline {
 public:
  // samples: n rows of `channels` floats (row k is the value at knot k).
  NaturalSpline(std::vector<float> samples, int channels);

  int KnotCount() const { return knots_; }
  // Writes the first `count` channels' values at parameter u, clamped to
  // [0, n - 1]. At a knot the result is the sample exactly.
  void Evaluate(double u, float* out, int count) const;
  // Row k of the samples.
  const float* Sample(int k) const { return &samples_[static_cast<std::size_t>(k) * channels_]; }

 private:
  std::vector<float> samples_;
  std::vector<float> secondDerivatives_;  // same layout as samples_
  int channels_;
  int knots_;
};

}  // namespace pp::engine
