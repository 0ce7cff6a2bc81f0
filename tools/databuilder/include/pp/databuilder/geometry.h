// Small vector maths for the model builders.
#pragma once

#include <cmath>

namespace pp::databuilder {

struct Vec3 {
  double x = 0, y = 0, z = 0;
};

inline Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vec3 operator-(Vec3 a) { return {-a.x, -a.y, -a.z}; }
inline Vec3 operator*(Vec3 a, double k) { return {a.x * k, a.y * k, a.z * k}; }
inline Vec3 operator*(double k, Vec3 a) { return a * k; }
inline double Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
// Follows the right-hand rule: Cross({1,0,0}, {0,1,0}) gives (0, 0, 1).
inline Vec3 Cross(Vec3 a, Vec3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline double Length(Vec3 a) { return std::sqrt(Dot(a, a)); }
// A zero-length vector comes back unchanged as (0, 0, 0) instead of being divided by zero, so a
// degenerate normal stays zero.
inline Vec3 Normalize(Vec3 a) {
  const double l = Length(a);
  return l > 0 ? a * (1.0 / l) : a;
}
// t = 0 gives a and t = 1 gives b. t is not clamped, so values outside 0..1 extrapolate along the
// line.
inline Vec3 Lerp(Vec3 a, Vec3 b, double t) { return a + (b - a) * t; }

constexpr double kPi = 3.14159265358979323846;

}  // namespace pp::databuilder
