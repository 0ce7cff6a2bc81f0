// Triangle ordering for the post-transform vertex cache.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace pp::engine {

// Reorders the triangles of a triangle list (three indices each, all below
// vertexCount) so that consecutive triangles reuse recently used vertices.
// Returns a permutation of the input's triangles; each triangle keeps its
// corner order (and so its winding). Tom Forsyth's linear-speed greedy
// method with a 32-entry LRU cache model.
std::vector<std::uint32_t> OrderForVertexCache(const std::vector<std::uint32_t>& indices,
                                               std::size_t vertexCount);

}  // namespace pp::engine
