#include "vertex_cache.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace pp::engine {

namespace {

constexpr int kCacheSize = 32;
constexpr float kCacheDecayPower = 1.5f;
constexpr float kLastTriangleScore = 0.75f;
constexpr float kValenceBoostScale = 2.0f;
constexpr float kValenceBoostPower = 0.5f;

struct VertexState {
  int cachePosition = -1;
  int remainingTriangles = 0;
  std::vector<std::uint32_t> triangles;  // triangles that use this vertex
  float score = 0.0f;
};

float VertexScore(const VertexState& v) {
  if (v.remainingTriangles == 0) return -1.0f;
  float score = 0.0f;
  if (v.cachePosition >= 0) {
    if (v.cachePosition < 3) {
      // The three vertices of the triangle just emitted: using them again
      // at once is good but not the best, so as not to favour strips.
      score = kLastTriangleScore;
    } else {
      const float scaler = 1.0f / (kCacheSize - 3);
      score = std::pow(1.0f - (v.cachePosition - 3) * scaler, kCacheDecayPower);
    }
  }
  // Vertices with few triangles left are worth finishing off.
  score += kValenceBoostScale * std::pow(static_cast<float>(v.remainingTriangles),
                                         -kValenceBoostPower);
  return score;
}

}  // namespace

std::vector<std::uint32_t> OrderForVertexCache(const std::vector<std::uint32_t>& indices,
                                               std::size_t vertexCount) {
  const std::size_t triangleCount = indices.size() / 3;
  if (triangleCount < 2) return indices;

  std::vector<VertexState> vertices(vertexCount);
  for (std::size_t t = 0; t < triangleCount; ++t) {
    for (int c = 0; c < 3; ++c) {
      VertexState& v = vertices[indices[t * 3 + c]];
      v.triangles.push_back(static_cast<std::uint32_t>(t));
      ++v.remainingTriangles;
    }
  }
  for (VertexState& v : vertices) v.score = VertexScore(v);

  std::vector<float> triangleScore(triangleCount, 0.0f);
  std::vector<bool> emitted(triangleCount, false);
  for (std::size_t t = 0; t < triangleCount; ++t) {
    for (int c = 0; c < 3; ++c) triangleScore[t] += vertices[indices[t * 3 + c]].score;
  }

  std::vector<std::uint32_t> order;
  order.reserve(indices.size());
  std::vector<std::uint32_t> cache;  // most recent first
  std::size_t nextUnemitted = 0;     // for a full scan when the cache offers nothing

  for (std::size_t done = 0; done < triangleCount; ++done) {
    // Best triangle among those touching cached vertices.
    std::int64_t best = -1;
    float bestScore = -std::numeric_limits<float>::infinity();
    for (std::uint32_t vi : cache) {
      for (std::uint32_t t : vertices[vi].triangles) {
        if (!emitted[t] && triangleScore[t] > bestScore) {
          bestScore = triangleScore[t];
          best = t;
        }
      }
    }
    if (best < 0) {
      while (emitted[nextUnemitted]) ++nextUnemitted;
      best = static_cast<std::int64_t>(nextUnemitted);
    }

    emitted[best] = true;
    std::vector<std::uint32_t> newCache;
    newCache.reserve(cache.size() + 3);
    for (int c = 0; c < 3; ++c) {
      const std::uint32_t vi = indices[best * 3 + c];
      order.push_back(vi);
      newCache.push_back(vi);
      VertexState& v = vertices[vi];
      --v.remainingTriangles;
      v.triangles.erase(std::find(v.triangles.begin(), v.triangles.end(),
                                  static_cast<std::uint32_t>(best)));
    }
    for (std::uint32_t vi : cache) {
      if (std::find(newCache.begin(), newCache.end(), vi) == newCache.end()) newCache.push_back(vi);
    }
    // Vertices pushed out of the cache lose their cache bonus; every vertex
    // still in it gets its new position's score. Triangles around changed
    // vertices are rescored.
    for (std::size_t i = 0; i < newCache.size(); ++i) {
      VertexState& v = vertices[newCache[i]];
      v.cachePosition = i < static_cast<std::size_t>(kCacheSize) ? static_cast<int>(i) : -1;
      const float newScore = VertexScore(v);
      const float change = newScore - v.score;
      v.score = newScore;
      for (std::uint32_t t : v.triangles) triangleScore[t] += change;
    }
    if (newCache.size() > static_cast<std::size_t>(kCacheSize)) newCache.resize(kCacheSize);
    cache = std::move(newCache);
  }
  return order;
}

}  // namespace pp::engine
