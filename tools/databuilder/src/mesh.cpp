/*
 * Collects triangle meshes for a model. AddVertex appends a vertex and returns its index for
 * AddTriangle to use, and each face names a material by its position in the model's material list.
 * Model finds objects by name and totals their faces.
 */
#include "pp/databuilder/mesh.h"

namespace pp::databuilder {

std::uint32_t MeshObject::AddVertex(Vec3 position, double s, double t) {
  vertices.push_back({position, s, t});
  // The index is the position of the vertex just pushed, so indices run 0, 1, 2 in call order.
  return static_cast<std::uint32_t>(vertices.size() - 1);
}

void MeshObject::AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c,
                             int material, std::uint32_t smoothing) {
  faces.push_back({a, b, c, material, smoothing});
}

// Linear search where the first material with the name wins, and -1 means none matched.
int Model::MaterialIndex(const std::string& name) const {
  for (size_t i = 0; i < materials.size(); ++i)
    if (materials[i].name == name) return static_cast<int>(i);
  return -1;
}

MeshObject* Model::Find(const std::string& name) {
  for (MeshObject& o : objects)
    if (o.name == name) return &o;
  return nullptr;
}

const MeshObject* Model::Find(const std::string& name) const {
  for (const MeshObject& o : objects)
    if (o.name == name) return &o;
  return nullptr;
}

std::size_t Model::TriangleCount() const {
  std::size_t n = 0;
  for (const MeshObject& o : objects) n += o.faces.size();
  return n;
}

}  // namespace pp::databuilder
