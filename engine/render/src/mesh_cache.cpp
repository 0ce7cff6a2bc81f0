/*
 * Keeps one GPU copy per live mesh object, keyed by its address and checked against a weak
 * pointer, so a new object at a reused address gets fresh buffers. Sync compares the object's
 * geometry and texture-coordinate version counters with the ones stored at the last send. A
 * geometry change re-uploads everything through UploadMesh; a texture-coordinate change sends only
 * the differing span through SendChangedTexCoords, which diffs against the coordinates the entry
 * holds. DropUnused and the destructor delete entries' GL objects through ReleaseMesh.
 */
#include "mesh_cache.h"

#include <algorithm>

#include <glm/geometric.hpp>

namespace pp::render {
namespace {

// Interleaved layout of the vertex buffer; its offsets feed attributes 0 (position) and 1 (normal)
// in UploadMesh.
struct PackedVertex {
  glm::vec3 position;
  glm::vec3 normal;
};

}  // namespace

// Not the smallest sphere: the radius is the distance from the box centre to the farthest point.
// For (0,0,0), (2,0,0) and (0,2,0) the centre is (1,1,0) and the radius is about 1.414.
void BoundingSphere(const glm::vec3* first, const glm::vec3* end, glm::vec3& center,
                    float& radius) {
  // An empty range leaves center and radius as they were.
  if (first == end) return;
  glm::vec3 low = *first;
  glm::vec3 high = *first;
  for (const glm::vec3* v = first; v != end; ++v) {
    low = glm::min(low, *v);
    high = glm::max(high, *v);
  }
  center = (low + high) * 0.5f;
  radius = 0.0f;
  for (const glm::vec3* v = first; v != end; ++v) radius = std::max(radius, glm::distance(*v, center));
}

bool SameOwner(const std::weak_ptr<engine::MeshObject>& a,
               const std::shared_ptr<engine::MeshObject>& b) {
  // owner_before compares control blocks, not addresses: an expired weak pointer still holds the
  // old block, so it differs from a new shared pointer at the same address.
  return !a.owner_before(b) && !b.owner_before(a);
}

std::optional<Span> ChangedSpan(const std::vector<glm::vec2>& held,
                                const std::vector<glm::vec2>& current) {
  // Compares only the first min(size) elements. For held [a,b,c,d] and current [a,x,c,y] the first
  // pass stops at 1 and the second at 4, giving [1, 4), so c is resent along with the changed
  // ones.
  const std::size_t count = std::min(held.size(), current.size());
  std::size_t first = 0;
  while (first < count && held[first] == current[first]) ++first;
  if (first == count) return std::nullopt;
  // The backward pass stops at first at the latest, since the elements at first differ.
  std::size_t end = count;
  while (end > first && held[end - 1] == current[end - 1]) --end;
  return Span{first, end};
}

// One pair per vertex: vertices without a coordinate get (0, 0), extra coordinates are dropped,
// and the third component of each source coordinate is cut off.
std::vector<glm::vec2> DrawnTexCoords(const engine::MeshObject& mesh) {
  std::vector<glm::vec2> coords(mesh.Vertices().size(), glm::vec2(0.0f));
  const std::vector<glm::vec3>& source = mesh.TexCoords();
  for (std::size_t i = 0; i < source.size() && i < coords.size(); ++i) {
    coords[i] = glm::vec2(source[i]);
  }
  return coords;
}

// Deletes the GL objects of every entry still in the map.
MeshCache::~MeshCache() {
  for (auto& [key, entry] : entries_) ReleaseMesh(entry.gpu);
}

void ReleaseMesh(GpuMesh& gpu) {
  const GLuint buffers[] = {gpu.vertexBuffer, gpu.texCoordBuffer, gpu.indexBuffer};
  // GL ignores zero names here, so a copy that was never uploaded can be released too.
  glDeleteBuffers(3, buffers);
  glDeleteVertexArrays(1, &gpu.vertexArray);
  // Reset to zeros so that a later UploadMesh on the same GpuMesh makes new names.
  gpu = GpuMesh{};
}

std::vector<glm::vec2> UploadMesh(const engine::MeshObject& mesh, GpuMesh& gpu) {
  // Names are made only on the first upload; a re-upload reuses them, and glBufferData replaces
  // their storage.
  if (gpu.vertexArray == 0) {
    glGenVertexArrays(1, &gpu.vertexArray);
    GLuint buffers[3];
    glGenBuffers(3, buffers);
    gpu.vertexBuffer = buffers[0];
    gpu.texCoordBuffer = buffers[1];
    gpu.indexBuffer = buffers[2];
  }
  // With the vertex array bound, the attribute layout and the index buffer binding below are
  // recorded in it.
  glBindVertexArray(gpu.vertexArray);

  const std::vector<glm::vec3>& positions = mesh.Vertices();
  const std::vector<glm::vec3>& normals = mesh.Normals();
  std::vector<PackedVertex> packed(positions.size());
  for (std::size_t i = 0; i < positions.size(); ++i) {
    // Vertices without a normal get a zero normal.
    packed[i] = {positions[i], i < normals.size() ? normals[i] : glm::vec3(0.0f)};
  }
  glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(packed.size() * sizeof(PackedVertex)),
               packed.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(PackedVertex),
                        reinterpret_cast<const void*>(offsetof(PackedVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(PackedVertex),
                        reinterpret_cast<const void*>(offsetof(PackedVertex, normal)));

  std::vector<glm::vec2> texCoords = DrawnTexCoords(mesh);
  glBindBuffer(GL_ARRAY_BUFFER, gpu.texCoordBuffer);
  // Dynamic, as SendChangedTexCoords later overwrites parts of this buffer.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(texCoords.size() * sizeof(glm::vec2)),
               texCoords.data(), GL_DYNAMIC_DRAW);
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(glm::vec2), nullptr);

  std::vector<std::uint32_t> indices;
  gpu.groups.clear();
  for (const engine::FaceGroup& group : mesh.FaceGroups()) {
    // The offset is taken before the group's indices are appended, so it counts only earlier
    // groups: groups of 6 and 3 indices start at 0 and 6.
    GpuFaceGroup range{indices.size(), static_cast<GLsizei>(group.Indices.size())};
    // An empty group keeps the vertex range 0 to 0 and an index count of 0.
    if (!group.Indices.empty()) {
      const auto [low, high] = std::minmax_element(group.Indices.begin(), group.Indices.end());
      // Indices {4, 7, 5} give the vertex range 4 to 7.
      range.firstVertex = *low;
      range.lastVertex = *high;
    }
    gpu.groups.push_back(range);
    indices.insert(indices.end(), group.Indices.begin(), group.Indices.end());
  }
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
               GL_STATIC_DRAW);
  glBindVertexArray(0);

  // The sphere covers every position, not only those the groups reference.
  BoundingSphere(positions.data(), positions.data() + positions.size(), gpu.center, gpu.radius);
  // The caller keeps these as what the GPU holds, the base for later diffs.
  return texCoords;
}

void SendChangedTexCoords(const engine::MeshObject& mesh, GLuint texCoordBuffer,
                          std::size_t firstVertex, std::vector<glm::vec2>& held,
                          SyncStats& stats) {
  std::vector<glm::vec2> current = DrawnTexCoords(mesh);
  if (const std::optional<Span> span = ChangedSpan(held, current)) {
    // For firstVertex 0 and span [2, 5) this writes 24 bytes at byte offset 16, with 8-byte (s, t)
    // pairs.
    const std::size_t bytes = (span->end - span->first) * sizeof(glm::vec2);
    glBindBuffer(GL_ARRAY_BUFFER, texCoordBuffer);
    glBufferSubData(GL_ARRAY_BUFFER,
                    static_cast<GLintptr>((firstVertex + span->first) * sizeof(glm::vec2)),
                    static_cast<GLsizeiptr>(bytes), current.data() + span->first);
    stats.texCoordBytesSent += bytes;
  }
  // held becomes the current coordinates even when nothing differed.
  held = std::move(current);
}

const GpuMesh& MeshCache::Sync(const std::shared_ptr<engine::MeshObject>& mesh,
                               SyncStats& stats) {
  // Keyed by raw address; added tells whether the entry is new. References to map elements stay
  // valid across inserts, so the returned GpuMesh outlives later Sync calls until its entry is
  // erased.
  auto [it, added] = entries_.try_emplace(mesh.get());
  Entry& entry = it->second;
  if (!added && !SameOwner(entry.source, mesh)) {
    // A new mesh object at the address of one that is gone.
    ReleaseMesh(entry.gpu);
    // The reset entry then takes the upload branch below with new names.
    entry = Entry{};
    added = true;
  }
  // A geometry upload also sends the texture coordinates, so both versions are taken from the mesh
  // object here.
  if (added || entry.geometryVersion != mesh->GeometryVersion()) {
    entry.source = mesh;
    entry.heldTexCoords = UploadMesh(*mesh, entry.gpu);
    entry.geometryVersion = mesh->GeometryVersion();
    entry.texCoordsVersion = mesh->TexCoordsVersion();
    ++stats.meshUploads;
  } else if (entry.texCoordsVersion != mesh->TexCoordsVersion()) {
    // Only texture coordinates changed; this copy's vertices start at 0 in its own buffer.
    SendChangedTexCoords(*mesh, entry.gpu.texCoordBuffer, 0, entry.heldTexCoords, stats);
    entry.texCoordsVersion = mesh->TexCoordsVersion();
  }
  return entry.gpu;
}

void MeshCache::DropUnused() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    // Expired means no shared pointer holds the mesh object any more; erase returns the next
    // iterator, so the loop goes on from there.
    if (it->second.source.expired()) {
      ReleaseMesh(it->second.gpu);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace pp::render
