/*
 * Rotates vectors for turning object frames: RotateShortest works out an axis and an angle from
 * two unit vectors and hands them to RotateAbout.
 */
#include "frame_math.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>

namespace pp::engine {

glm::vec3 RotateAbout(const glm::vec3& v, const glm::vec3& axis, double radians) {
  // Rodrigues' rotation formula.
  const float c = static_cast<float>(std::cos(radians));
  const float s = static_cast<float>(std::sin(radians));
  return v * c + glm::cross(axis, v) * s + axis * (glm::dot(axis, v) * (1.0f - c));
}

glm::vec3 RotateShortest(const glm::vec3& v, const glm::vec3& from, const glm::vec3& to) {
  // Clamping keeps acos defined when rounding pushes the dot product of two unit vectors just past
  // 1 or -1.
  const float cosine = std::clamp(glm::dot(from, to), -1.0f, 1.0f);
  glm::vec3 axis = glm::cross(from, to);
  float length = glm::length(axis);
  // A near-zero cross product means the vectors are parallel: the same direction needs no
  // rotation, and opposite ones need an axis chosen by hand.
  if (length < 1e-6f) {
    if (cosine > 0.0f) return v;
    // Opposite: any axis perpendicular to from will do.
    axis = glm::cross(from, std::abs(from.x) < 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0));
    length = glm::length(axis);
  }
  return RotateAbout(v, axis / length, std::acos(static_cast<double>(cosine)));
}

double DegreesToRadians(double degrees) { return degrees * std::numbers::pi / 180.0; }

}  // namespace pp::engine
