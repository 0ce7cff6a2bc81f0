// Shared helpers for the engine core tests.
#pragma once

#include <ostream>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <glm/mat4x4.hpp>
#include <gtest/gtest.h>

namespace glm {
// Gtest finds this printer by argument-dependent lookup in glm's namespace, so a failing EXPECT_EQ
// on two vec3 values prints their components.
inline void PrintTo(const vec3& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ", " << v.z << ")"; }
}  // namespace glm

namespace pp::engine::testing {

// Compares the Euclidean distance between the vectors, not each component on its own.
inline ::testing::AssertionResult Near(const glm::vec3& actual, const glm::vec3& expected,
                                       float tolerance = 1e-5f) {
  // The test is inclusive: (3e-6, 4e-6, 0) lies 5e-6 from the origin and passes at the default
  // tolerance, and a tolerance of zero accepts only exact equality.
  if (glm::distance(actual, expected) <= tolerance) return ::testing::AssertionSuccess();
  // Names both vectors and the tolerance, so a failing EXPECT_TRUE shows how far off the result
  // was.
  return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z
                                       << ") is not within " << tolerance << " of (" << expected.x
                                       << ", " << expected.y << ", " << expected.z << ")";
}

}  // namespace pp::engine::testing
