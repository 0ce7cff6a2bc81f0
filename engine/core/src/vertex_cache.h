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

// Average number of vertex-cache misses per triangle for a FIFO cache of the
// given size (the usual ACMR figure; lower is better).
double AverageCacheMissRatio(const std::vector<std::uint32_t>& indices, std::size_t cacheSize);

}  // namespace pp::engine
