/*
 * Checks two mesh cache helpers: ChangedSpan, which finds the range of coordinates that differ
 * from those held, and DrawnTexCoords, which gives each vertex the two components that are drawn.
 */
#include "mesh_cache.h"

#include <gtest/gtest.h>

namespace pp::render {
namespace {

TEST(ChangedSpanTest, CoversFirstToLastDifference) {
  const std::vector<glm::vec2> held = {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {2, 2}, {3, 3}};
  std::vector<glm::vec2> current = held;
  EXPECT_FALSE(ChangedSpan(held, current).has_value());

  current[1] = {0.5f, 0.0f};
  // The span is half-open: changing index 1 alone gives begin 1, end 2. With index 4 also changed,
  // the untouched 2 and 3 fall inside {1, 5}.
  EXPECT_EQ(ChangedSpan(held, current), (Span{1, 2}));
  current[4] = {9, 9};
  EXPECT_EQ(ChangedSpan(held, current), (Span{1, 5}));
  current[0] = {7, 7};
  current[5] = {7, 7};
  EXPECT_EQ(ChangedSpan(held, current), (Span{0, 6}));
}

TEST(DrawnTexCoordsTest, KeepsSAndTAndFillsMissingWithZero) {
  engine::MeshObject textured("quad", {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, {},
                              {{0.25f, 0.5f, 0.9f}, {1, 0, 0}, {1, 1, 0}}, {{"", {0, 1, 2}}});
  EXPECT_EQ(DrawnTexCoords(textured)[0], glm::vec2(0.25f, 0.5f));
  engine::MeshObject bare("bare", {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, {}, {}, {{"", {0, 1, 2}}});
  // A mesh with no texture coordinates gets one zero pair per vertex, three here.
  EXPECT_EQ(DrawnTexCoords(bare), std::vector<glm::vec2>(3, glm::vec2(0.0f)));
}

}  // namespace
}  // namespace pp::render
