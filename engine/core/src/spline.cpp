#include "pp/engine/spline.h"

#include <algorithm>
#include <cmath>

namespace pp::engine {

NaturalSpline::NaturalSpline(std::vector<float> samples, int channels)
    : samples_(std::move(samples)),
      secondDerivatives_(samples_.size(), 0.0f),
      channels_(channels),
      knots_(channels > 0 ? static_cast<int>(samples_.size()) / channels : 0) {
  // With unit knot spacing and zero second derivatives at both ends the
  // inner second derivatives M solve M[i-1] + 4 M[i] + M[i+1] =
  // 6 (y[i+1] - 2 y[i] + y[i-1]). The matrix is the same for every channel,
  // so the Thomas algorithm's elimination factors are computed once.
  const int inner = knots_ - 2;
  if (inner <= 0) return;
  std::vector<double> factor(static_cast<std::size_t>(inner));  // c'[i]
  std::vector<double> pivot(static_cast<std::size_t>(inner));
  for (int i = 0; i < inner; ++i) {
    pivot[i] = 4.0 - (i > 0 ? factor[i - 1] : 0.0);
    factor[i] = 1.0 / pivot[i];
  }
  std::vector<double> rhs(static_cast<std::size_t>(inner));
  for (int c = 0; c < channels_; ++c) {
    auto y = [&](int k) { return static_cast<double>(samples_[static_cast<std::size_t>(k) * channels_ + c]); };
    for (int i = 0; i < inner; ++i) {
      const int k = i + 1;
      const double d = 6.0 * (y(k + 1) - 2.0 * y(k) + y(k - 1));
      rhs[i] = (d - (i > 0 ? rhs[i - 1] : 0.0)) / pivot[i];
    }
    double next = 0.0;
    for (int i = inner - 1; i >= 0; --i) {
      next = rhs[i] - factor[i] * next;
      secondDerivatives_[static_cast<std::size_t>(i + 1) * channels_ + c] = static_cast<float>(next);
    }
  }
}

void NaturalSpline::Evaluate(double u, float* out, int count) const {
  count = std::clamp(count, 0, channels_);
  if (knots_ == 1) {
    std::copy_n(Sample(0), count, out);
    return;
  }
  u = std::clamp(u, 0.0, static_cast<double>(knots_ - 1));
  const int segment = std::min(static_cast<int>(std::floor(u)), knots_ - 2);
  const double t = u - segment;
  const double s = 1.0 - t;
  const double a = (s * s * s - s) / 6.0;
  const double b = (t * t * t - t) / 6.0;
  const float* y0 = Sample(segment);
  const float* y1 = y0 + channels_;
  const float* m0 = &secondDerivatives_[static_cast<std::size_t>(segment) * channels_];
  const float* m1 = m0 + channels_;
  for (int c = 0; c < count; ++c) {
    out[c] = static_cast<float>(s * y0[c] + t * y1[c] + a * m0[c] + b * m1[c]);
  }
}

}  // namespace pp::engine
