// Small vector helpers shared by the scene object and the navigator.
#pragma once

#include <glm/vec3.hpp>

namespace pp::engine {

// v rotated right-handed about the unit axis by the angle (radians).
glm::vec3 RotateAbout(const glm::vec3& v, const glm::vec3& axis, double radians);

// v rotated by the smallest rotation that takes unit vector from onto unit
// vector to (for opposite vectors: half a turn about an axis perpendicular
// to from).
glm::vec3 RotateShortest(const glm::vec3& v, const glm::vec3& from, const glm::vec3& to);

double DegreesToRadians(double degrees);

}  // namespace pp::engine
