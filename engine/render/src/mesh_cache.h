// GPU copies of mesh objects. Each mesh object gets a vertex array with one
// buffer of positions and normals, one of texture coordinates (s, t) and one
// of indices: all face groups one after the other. The copy follows the
// mesh object's version counters: new triangles re-send everything, written
// texture coordinates re-send only the span between the first and the last
// coordinate that differs from what the GPU holds (the order boards write
// four corners of one cell at a time).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "pp/gl.h"
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "pp/engine/mesh.h"

namespace pp::render {

// Half-open range [first, end) of elements.
struct Span {
  std::size_t first = 0;
  std::size_t end = 0;

  friend bool operator==(const Span&, const Span&) = default;
};

// The smallest span outside which `held` and `current` agree; none when they
// are equal. Both must be the same length.
std::optional<Span> ChangedSpan(const std::vector<glm::vec2>& held,
                                const std::vector<glm::vec2>& current);

// The (s, t) pairs the GPU draws with; (0, 0) for a mesh without them.
std::vector<glm::vec2> DrawnTexCoords(const engine::MeshObject& mesh);

struct GpuFaceGroup {
  std::size_t indexOffset = 0;  // in indices
  GLsizei indexCount = 0;
  // The vertices the group uses, for glDrawRangeElements: the driver then
  // transforms only those, not the whole mesh object once per group.
  GLuint firstVertex = 0, lastVertex = 0;
};

struct GpuMesh {
  GLuint vertexArray = 0;
  GLuint vertexBuffer = 0;
  GLuint texCoordBuffer = 0;
  GLuint indexBuffer = 0;
  std::vector<GpuFaceGroup> groups;
  // Bounding sphere in the mesh object's own space.
  glm::vec3 center{0.0f};
  float radius = 0.0f;
};

struct SyncStats {
  std::size_t meshUploads = 0;
  std::size_t texCoordBytesSent = 0;
};

// The sphere around the points [first, end): centred on their bounding box.
void BoundingSphere(const glm::vec3* first, const glm::vec3* end, glm::vec3& center,
                    float& radius);

// Makes `gpu` a copy of the mesh object (its buffers made on first use),
// with its bounding sphere; returns the texture coordinates sent.
std::vector<glm::vec2> UploadMesh(const engine::MeshObject& mesh, GpuMesh& gpu);
// Deletes the copy's buffers and vertex array.
void ReleaseMesh(GpuMesh& gpu);
// Re-sends the span of the mesh object's texture coordinates that differs
// from `held`, into `texCoordBuffer` where the mesh object's vertices start
// at `firstVertex`; `held` becomes the current coordinates.
void SendChangedTexCoords(const engine::MeshObject& mesh, GLuint texCoordBuffer,
                          std::size_t firstVertex, std::vector<glm::vec2>& held,
                          SyncStats& stats);
// Whether the weak pointer was taken from the same object as `b`: a new
// mesh object at the address of one that is gone is not the same.
bool SameOwner(const std::weak_ptr<engine::MeshObject>& a,
               const std::shared_ptr<engine::MeshObject>& b);

class MeshCache {
 public:
  MeshCache() = default;
  ~MeshCache();
  MeshCache(const MeshCache&) = delete;
  MeshCache& operator=(const MeshCache&) = delete;

  // The GPU copy of a mesh object, brought up to date.
  const GpuMesh& Sync(const std::shared_ptr<engine::MeshObject>& mesh, SyncStats& stats);
  // Forgets the copies of mesh objects that no one holds any more.
  void DropUnused();

 private:
  struct Entry {
    std::weak_ptr<engine::MeshObject> source;
    GpuMesh gpu;
    std::uint64_t geometryVersion = 0;
    std::uint64_t texCoordsVersion = 0;
    std::vector<glm::vec2> heldTexCoords;
  };

  std::unordered_map<const engine::MeshObject*, Entry> entries_;
};

}  // namespace pp::render
