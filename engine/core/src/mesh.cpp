/*
 * Holds a named triangle mesh made of per-vertex attribute arrays and index lists grouped by
 * material name, checked once in the constructor, plus a list that owns meshes through shared
 * pointers. Optimize merges the groups that share a material and reorders their indices with
 * OrderForVertexCache. Optimize and SetTexCoord bump separate counters, one for geometry and one
 * for texture coordinates.
 */
#include "pp/engine/mesh.h"

#include <algorithm>
#include <map>
#include <stdexcept>

#include "vertex_cache.h"

namespace pp::engine {

MeshObject::MeshObject(std::string name, std::vector<glm::vec3> vertices,
                       std::vector<glm::vec3> normals, std::vector<glm::vec3> texCoords,
                       std::vector<FaceGroup> faceGroups)
    : name_(std::move(name)),
      vertices_(std::move(vertices)),
      normals_(std::move(normals)),
      texCoords_(std::move(texCoords)),
      faceGroups_(std::move(faceGroups)) {
  const std::size_t n = vertices_.size();
  // Normals and texture coordinates may be empty, but when present they need one entry per vertex;
  // for example, 10 vertices with 9 normals throws.
  if ((!normals_.empty() && normals_.size() != n) ||
      (!texCoords_.empty() && texCoords_.size() != n)) {
    throw std::invalid_argument("mesh object '" + name_ + "': attribute arrays differ in length");
  }
  for (const FaceGroup& group : faceGroups_) {
    // Every three indices form one triangle, so a group with 7 indices is rejected.
    if (group.Indices.size() % 3 != 0) {
      throw std::invalid_argument("mesh object '" + name_ + "': a face group is not a triangle list");
    }
    for (std::uint32_t index : group.Indices) {
      // Every index must address an existing vertex, so with an empty vertex array any index at
      // all is rejected.
      if (index >= n) {
        throw std::invalid_argument("mesh object '" + name_ + "': vertex index out of range");
      }
    }
  }
}

std::size_t MeshObject::TriangleCount() const {
  std::size_t count = 0;
  for (const FaceGroup& group : faceGroups_) count += group.Indices.size() / 3;
  return count;
}

glm::vec3 MeshObject::TexCoord(std::size_t k) const {
  if (k >= texCoords_.size()) {
    throw std::out_of_range("mesh object '" + name_ + "' has no texture coordinate " +
                            std::to_string(k));
  }
  return texCoords_[k];
}

void MeshObject::SetTexCoord(std::size_t k, const glm::vec3& str) {
  if (k >= texCoords_.size()) {
    throw std::out_of_range("mesh object '" + name_ + "' has no texture coordinate " +
                            std::to_string(k));
  }
  texCoords_[k] = str;
  ++texCoordsVersion_;
}

void MeshObject::Optimize() {
  // std::map keeps the groups sorted by material name.
  std::map<std::string, std::vector<std::uint32_t>> byMaterial;
  for (FaceGroup& group : faceGroups_) {
    // operator[] creates an empty list for a new name, so all groups with the same material, the
    // empty name included, collect into one list.
    auto& merged = byMaterial[group.MaterialName];
    merged.insert(merged.end(), group.Indices.begin(), group.Indices.end());
  }
  std::vector<FaceGroup> optimized;
  optimized.reserve(byMaterial.size());
  for (auto& [material, indices] : byMaterial) {
    // Groups that held no indices are dropped rather than kept as empty entries.
    if (indices.empty()) continue;
    optimized.push_back({material, OrderForVertexCache(indices, vertices_.size())});
  }
  faceGroups_ = std::move(optimized);
  ++geometryVersion_;
}

std::shared_ptr<MeshObject> MeshObjectList::FindByName(const std::string& name) const {
  auto it = std::find_if(items_.begin(), items_.end(),
                         [&](const auto& mesh) { return mesh->Name() == name; });
  return it == items_.end() ? nullptr : *it;
}

void MeshObjectList::Add(std::shared_ptr<MeshObject> mesh) {
  if (mesh == nullptr) throw std::invalid_argument("MeshObjectList::Add: null mesh object");
  items_.push_back(std::move(mesh));
}

// Matches by identity, not by name: only the very object passed is removed, and only its first
// occurrence if it was added twice.
bool MeshObjectList::Remove(const MeshObject& mesh) {
  auto it = std::find_if(items_.begin(), items_.end(),
                         [&](const auto& item) { return item.get() == &mesh; });
  if (it == items_.end()) return false;
  items_.erase(it);
  return true;
}

void MeshObjectList::Optimize() {
  for (const auto& mesh : items_) mesh->Optimize();
}

}  // namespace pp::engine
