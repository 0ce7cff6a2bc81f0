// Mesh objects: named pieces of a model with their vertex arrays and their
// triangles grouped by material name.
//
// Vertex order is significant: the game addresses the four corners of an
// order-board cell by index, so nothing in the engine reorders, merges or
// splits the vertices of a mesh object once it is loaded (optimisation only
// reorders triangles and face groups).
//
// A renderer keeps GPU copies and compares the two version counters with the
// ones it uploaded: GeometryVersion changes when triangles or face groups
// change, TexCoordsVersion when a texture coordinate is written.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

namespace pp::engine {

struct FaceGroup {
  // Library material name; empty means no material (drawn with the defaults).
  std::string MaterialName;
  // Triangle list: three indices into the mesh object's vertex arrays per
  // triangle.
  std::vector<std::uint32_t> Indices;
};

class MeshObject {
 public:
  // Vertices, normals and texture coordinates are parallel arrays; normals
  // and texCoords are either empty or as long as vertices. Texture
  // coordinates are (s, t, r). Throws std::invalid_argument when the arrays
  // disagree or an index is out of range.
  MeshObject(std::string name, std::vector<glm::vec3> vertices,
             std::vector<glm::vec3> normals, std::vector<glm::vec3> texCoords,
             std::vector<FaceGroup> faceGroups);

  const std::string& Name() const { return name_; }
  const std::vector<glm::vec3>& Vertices() const { return vertices_; }
  const std::vector<glm::vec3>& Normals() const { return normals_; }
  const std::vector<glm::vec3>& TexCoords() const { return texCoords_; }
  const std::vector<FaceGroup>& FaceGroups() const { return faceGroups_; }
  std::size_t TriangleCount() const;

  // Texture coordinate k; throws std::out_of_range when there is none.
  glm::vec3 TexCoord(std::size_t k) const;
  void SetTexCoord(std::size_t k, const glm::vec3& str);

  std::uint64_t GeometryVersion() const { return geometryVersion_; }
  std::uint64_t TexCoordsVersion() const { return texCoordsVersion_; }

  // Merges face groups of the same material, sorts them by material name and
  // orders each group's triangles for a post-transform vertex cache. The
  // vertex arrays are left exactly as they are.
  void Optimize();

 private:
  std::string name_;
  std::vector<glm::vec3> vertices_;
  std::vector<glm::vec3> normals_;
  std::vector<glm::vec3> texCoords_;
  std::vector<FaceGroup> faceGroups_;
  std::uint64_t geometryVersion_ = 1;
  std::uint64_t texCoordsVersion_ = 1;
};

// The ordered mesh list of a mesh scene object. Mesh objects are shared: a
// move adds a mesh object to another list and then removes it from the first,
// and for that moment both lists hold it.
class MeshObjectList {
 public:
  std::size_t Count() const { return items_.size(); }
  const std::shared_ptr<MeshObject>& operator[](std::size_t i) const {
    return items_[i];
  }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

  // The first mesh object of that name (exact match), or nullptr.
  std::shared_ptr<MeshObject> FindByName(const std::string& name) const;
  void Add(std::shared_ptr<MeshObject> mesh);
  // Removes that mesh object; false when the list does not hold it.
  bool Remove(const MeshObject& mesh);
  void Clear() { items_.clear(); }
  // Optimize on every mesh object (mesh objects are never merged).
  void Optimize();

 private:
  std::vector<std::shared_ptr<MeshObject>> items_;
};

}  // namespace pp::engine
