/*
 * Tests for MeshObject and the mesh lists of FreeForm and Actor: moving meshes between owners,
 * texture-coordinate writes against the version counters, constructor checks, and Optimize. Quad
 * builds a one-material square, and ShuffledGrid builds a scrambled multi-group grid for Optimize
 * to sort and merge. The Optimize test compares triangles through Canonical, so only their order
 * may change, and judges the new order with AverageCacheMissRatio.
 */
#include <algorithm>
#include <array>
#include <deque>
#include <random>
#include <stdexcept>

#include <gtest/gtest.h>

#include "pp/engine/base_mesh.h"
#include "pp/engine/mesh.h"

namespace pp::engine {
namespace {

// Vertex-cache misses per triangle for a FIFO cache of the given size (the
// usual ACMR figure; lower is better).
double AverageCacheMissRatio(const std::vector<std::uint32_t>& indices, std::size_t cacheSize) {
  std::deque<std::uint32_t> fifo;
  std::size_t misses = 0;
  for (std::uint32_t vi : indices) {
    // A hit leaves the queue unchanged, so the cache is FIFO rather than LRU.
    if (std::find(fifo.begin(), fifo.end(), vi) != fifo.end()) continue;
    ++misses;
    fifo.push_back(vi);
    if (fifo.size() > cacheSize) fifo.pop_front();
  }
  // Misses per triangle: 6 indices over 4 distinct vertices with cache 16 give 4 misses over 2
  // triangles, a ratio of 2.
  return static_cast<double>(misses) / static_cast<double>(indices.size() / 3);
}

std::shared_ptr<MeshObject> Quad(const std::string& name) {
  return std::make_shared<MeshObject>(
      name, std::vector<glm::vec3>{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}},
      std::vector<glm::vec3>(4, glm::vec3(0, 0, 1)),
      std::vector<glm::vec3>{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}},
      std::vector<FaceGroup>{{"M.board", {0, 1, 2, 0, 2, 3}}});
}

// An n x n grid of quads, its triangles in a shuffled order, each face group
// holding every other row.
MeshObject ShuffledGrid(int n) {
  std::vector<glm::vec3> vertices;
  for (int y = 0; y <= n; ++y)
    for (int x = 0; x <= n; ++x) vertices.emplace_back(x, y, 0);
  std::vector<std::array<std::uint32_t, 3>> triangles;
  for (int y = 0; y < n; ++y) {
    for (int x = 0; x < n; ++x) {
      // For n = 2 the rows are 3 wide, so the cell at x = 0, y = 0 has corners a = 0, b = 1, c =
      // 4, d = 3, split into two triangles of the same winding.
      const std::uint32_t a = y * (n + 1) + x, b = a + 1, c = a + n + 2, d = a + n + 1;
      triangles.push_back({a, b, c});
      triangles.push_back({a, c, d});
    }
  }
  // The fixed seed makes the shuffled order the same on every run.
  std::shuffle(triangles.begin(), triangles.end(), std::mt19937(7));
  FaceGroup z{"M.z", {}}, a{"M.a", {}}, z2{"M.z", {}};
  for (std::size_t i = 0; i < triangles.size(); ++i) {
    // Triangles are dealt in turn to z, a and z2, so two groups share the name M.z and must be
    // merged, and M.a must sort before them.
    FaceGroup& g = i % 3 == 0 ? z : i % 3 == 1 ? a : z2;
    g.Indices.insert(g.Indices.end(), triangles[i].begin(), triangles[i].end());
  }
  return MeshObject("grid", vertices, {}, {}, {z, a, z2});
}

// Each triangle rotated so its smallest index comes first (winding kept),
// all sorted: equal for two lists of the same triangles in any order.
std::vector<std::array<std::uint32_t, 3>> Canonical(const std::vector<std::uint32_t>& indices) {
  std::vector<std::array<std::uint32_t, 3>> out;
  for (std::size_t i = 0; i < indices.size(); i += 3) {
    std::array<std::uint32_t, 3> t{indices[i], indices[i + 1], indices[i + 2]};
    // Rotating keeps the cyclic order, so winding survives: {5, 2, 7} becomes {2, 7, 5}.
    std::rotate(t.begin(), std::min_element(t.begin(), t.end()), t.end());
    out.push_back(t);
  }
  std::sort(out.begin(), out.end());
  return out;
}

TEST(MeshTest, MovingAMeshObjectBetweenObjects) {
  FreeForm factory;
  Actor dynamicParts;
  for (const char* name : {"O.wall", "O.cell00", "O.cell01"}) factory.MeshObjects.Add(Quad(name));

  // Add every moved piece to the target first, then remove them all.
  std::vector<std::shared_ptr<MeshObject>> moved;
  for (const char* name : {"O.cell00", "O.cell01"}) {
    moved.push_back(factory.MeshObjects.FindByName(name));
    dynamicParts.MeshObjects.Add(moved.back());
  }
  // All adds happen before any removal; Remove takes the mesh itself and reports whether it was
  // found.
  for (const auto& mesh : moved) EXPECT_TRUE(factory.MeshObjects.Remove(*mesh));

  EXPECT_EQ(factory.MeshObjects.Count(), 1u);
  EXPECT_EQ(factory.MeshObjects.FindByName("O.cell00"), nullptr);
  ASSERT_EQ(dynamicParts.MeshObjects.Count(), 2u);
  EXPECT_EQ(dynamicParts.MeshObjects[0]->Name(), "O.cell00");
  EXPECT_EQ(dynamicParts.MeshObjects.FindByName("O.cell01"), moved[1]);
  // The mesh is already gone from factory, so a second removal returns false.
  EXPECT_FALSE(factory.MeshObjects.Remove(*moved[0]));
  EXPECT_THROW(factory.MeshObjects.Add(nullptr), std::invalid_argument);
}

TEST(MeshTest, TexCoordWritesChangeOnlyThatCoordinateAndTheVersion) {
  auto cell = Quad("O.cell00");
  const std::uint64_t texVersion = cell->TexCoordsVersion();
  const std::uint64_t geometryVersion = cell->GeometryVersion();
  cell->SetTexCoord(2, {0.25f, 0.75f, 0});
  EXPECT_EQ(cell->TexCoord(2), glm::vec3(0.25f, 0.75f, 0));
  EXPECT_EQ(cell->TexCoord(1), glm::vec3(1, 0, 0));
  EXPECT_GT(cell->TexCoordsVersion(), texVersion);
  EXPECT_EQ(cell->GeometryVersion(), geometryVersion);
  // Index 4 equals the vertex count, one past the last valid index.
  EXPECT_THROW(cell->SetTexCoord(4, {}), std::out_of_range);
  EXPECT_THROW(cell->TexCoord(4), std::out_of_range);
}

TEST(MeshTest, ConstructorRejectsInconsistentData) {
  using V = std::vector<glm::vec3>;
  // Three vertices with two normals.
  EXPECT_THROW(MeshObject("a", V(3), V(2), {}, {}), std::invalid_argument);
  // Index 3 points past the three vertices.
  EXPECT_THROW(MeshObject("b", V(3), {}, {}, {{"m", {0, 1, 3}}}), std::invalid_argument);
  // Two indices do not make a whole triangle.
  EXPECT_THROW(MeshObject("c", V(3), {}, {}, {{"m", {0, 1}}}), std::invalid_argument);
}

TEST(MeshTest, OptimizeSortsAndMergesGroupsAndReordersTrianglesOnly) {
  MeshObject grid = ShuffledGrid(24);
  const std::vector<glm::vec3> vertices = grid.Vertices();
  // The entries follow the group order Optimize is expected to produce, sorted by material name.
  std::vector<std::uint32_t> before[2];  // M.a, then both M.z groups
  before[0] = grid.FaceGroups()[1].Indices;
  before[1] = grid.FaceGroups()[0].Indices;
  // The second M.z group is appended so the merged group can be compared as one list.
  before[1].insert(before[1].end(), grid.FaceGroups()[2].Indices.begin(), grid.FaceGroups()[2].Indices.end());
  const std::uint64_t version = grid.GeometryVersion();

  grid.Optimize();

  EXPECT_EQ(grid.Vertices(), vertices);
  ASSERT_EQ(grid.FaceGroups().size(), 2u);
  EXPECT_EQ(grid.FaceGroups()[0].MaterialName, "M.a");
  EXPECT_EQ(grid.FaceGroups()[1].MaterialName, "M.z");
  for (int g = 0; g < 2; ++g) {
    // Equal canonical lists mean the same triangles with the same winding, whatever their order.
    EXPECT_EQ(Canonical(grid.FaceGroups()[g].Indices), Canonical(before[g]));
    // A shuffled list misses the cache on nearly every vertex; the ordered
    // one must do far better.
    EXPECT_LT(AverageCacheMissRatio(grid.FaceGroups()[g].Indices, 16),
              0.6 * AverageCacheMissRatio(before[g], 16));
  }
  // The version rises even though the vertices are unchanged, since the index order did change.
  EXPECT_GT(grid.GeometryVersion(), version);
}

}  // namespace
}  // namespace pp::engine
