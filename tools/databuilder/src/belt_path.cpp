#include "belt_path.h"

#include <algorithm>
#include <cmath>

namespace pp::data {

std::vector<Vec3> BeltPathNodes() {
  std::vector<Vec3> n;
  n.push_back({-40, 1, -39.9});
  n.push_back({-31, -4.5, -39.9});
  n.push_back({-25.5, -6.15, -39.9});
  for (int x = -20; x <= 30; x += 5) n.push_back({double(x), -6.15, -39.9});
  n.push_back({35, -6.15, -39});
  n.push_back({37.5, -6.15, -34});
  n.push_back({35, -6.15, -29.5});
  for (int x = 30; x >= -30; x -= 5) n.push_back({double(x), -6.15, -28.5});
  n.push_back({-35, -6.15, -27});
  n.push_back({-37, -6.15, -23});
  for (int z = -18; z <= 42; z += 5) n.push_back({-37, -6.15, double(z)});
  return n;
}

IndexSpline::IndexSpline(const std::vector<Vec3>& points)
    : points_(points), second_(points.size()) {
  const size_t n = points.size();
  if (n < 3) return;
  // Tridiagonal system for unit spacing with natural ends (second
  // derivative 0 at both ends), solved by the Thomas algorithm.
  std::vector<double> c(n, 0.0);
  std::vector<Vec3> d(n);
  for (size_t i = 1; i + 1 < n; ++i) {
    const Vec3 rhs = (points[i + 1] - points[i] * 2.0 + points[i - 1]) * 6.0;
    const double m = 4.0 - (i > 1 ? c[i - 1] : 0.0);
    c[i] = 1.0 / m;
    d[i] = (rhs - (i > 1 ? d[i - 1] : Vec3{})) * (1.0 / m);
  }
  for (size_t i = n - 2; i >= 1; --i) {
    second_[i] = d[i] - second_[i + 1] * c[i];
    if (i == 1) break;
  }
}

Vec3 IndexSpline::At(double u) const {
  const size_t n = points_.size();
  if (n == 0) return {};
  if (n == 1) return points_[0];
  u = std::clamp(u, 0.0, static_cast<double>(n - 1));
  size_t i = std::min(static_cast<size_t>(std::floor(u)), n - 2);
  const double t = u - i, s = 1.0 - t;
  return points_[i] * s + points_[i + 1] * t +
         second_[i] * ((s * s * s - s) / 6.0) + second_[i + 1] * ((t * t * t - t) / 6.0);
}

}  // namespace pp::data
