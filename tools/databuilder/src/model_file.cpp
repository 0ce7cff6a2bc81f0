/*
 * Writes a Model as a 3DS file through lib3ds. WriteModel3ds converts every material, then each
 * mesh object together with an object node of the same name, and inserts them into one Lib3dsFile.
 * A name or vertex count beyond the format's limits throws runtime_error, and so does a failed
 * save. Vertex positions pass through SceneToModel, and face materials are looked up by index in
 * the model's material list.
 */
#include "pp/databuilder/model_file.h"

#include <cstring>
#include <memory>
#include <stdexcept>

#include <lib3ds/file.h>
#include <lib3ds/material.h>
#include <lib3ds/matrix.h>
#include <lib3ds/mesh.h>
#include <lib3ds/node.h>

namespace pp::databuilder {

namespace {

// Limits of the classic format that other readers rely on.
constexpr size_t kMaxObjectName = 10;
constexpr size_t kMaxMaterialName = 16;
// Face corners are stored as Lib3dsWord, so a mesh with more vertices than this could not be
// indexed.
constexpr size_t kMaxVertices = 65535;

// Zero-fills the whole buffer first, then copies at most 63 bytes, so the name always ends in a
// terminator and longer names are cut.
void CopyName(char (&target)[64], const std::string& name) {
  std::memset(target, 0, sizeof target);
  std::memcpy(target, name.data(), std::min(name.size(), sizeof target - 1));
}

void SetColor(Lib3dsRgba target, const Color3& c) {
  target[0] = c.r;
  target[1] = c.g;
  target[2] = c.b;
  // Alpha is always 1, fully opaque.
  target[3] = 1.0f;
}

Lib3dsMaterial* NewMaterial(const Material& m) {
  if (m.name.size() > kMaxMaterialName)
    throw std::runtime_error("material name too long: " + m.name);
  Lib3dsMaterial* out = lib3ds_material_new();
  CopyName(out->name, m.name);
  SetColor(out->ambient, m.ambient);
  SetColor(out->diffuse, m.diffuse);
  SetColor(out->specular, m.specular);
  out->shininess = m.shininess;
  out->shading = LIB3DS_GOURAUD;
  // Without a texture the map stays as lib3ds_material_new left it.
  if (!m.texture.empty()) {
    CopyName(out->texture1_map.name, m.texture);
    out->texture1_map.percent = 1.0f;
    out->texture1_map.scale[0] = out->texture1_map.scale[1] = 1.0f;
  }
  return out;
}

Lib3dsMesh* NewMesh(const MeshObject& o, const Model& model) {
  if (o.name.size() > kMaxObjectName)
    throw std::runtime_error("object name too long: " + o.name);
  if (o.vertices.size() > kMaxVertices)
    throw std::runtime_error("too many vertices in " + o.name);
  Lib3dsMesh* mesh = lib3ds_mesh_new(o.name.c_str());
  lib3ds_matrix_identity(mesh->matrix);
  // The point and texel lists both have one entry per vertex and share the same indexing.
  lib3ds_mesh_new_point_list(mesh, static_cast<Lib3dsDword>(o.vertices.size()));
  lib3ds_mesh_new_texel_list(mesh, static_cast<Lib3dsDword>(o.vertices.size()));
  for (size_t i = 0; i < o.vertices.size(); ++i) {
    const Vec3 p = SceneToModel(o.vertices[i].position);
    mesh->pointL[i].pos[0] = static_cast<float>(p.x);
    mesh->pointL[i].pos[1] = static_cast<float>(p.y);
    mesh->pointL[i].pos[2] = static_cast<float>(p.z);
    mesh->texelL[i][0] = static_cast<float>(o.vertices[i].s);
    mesh->texelL[i][1] = static_cast<float>(o.vertices[i].t);
  }
  lib3ds_mesh_new_face_list(mesh, static_cast<Lib3dsDword>(o.faces.size()));
  for (size_t i = 0; i < o.faces.size(); ++i) {
    const Face& f = o.faces[i];
    Lib3dsFace& out = mesh->faceL[i];
    // at() throws out_of_range for a material index outside the list, for example -1 from a
    // MaterialIndex lookup that found nothing.
    CopyName(out.material, model.materials.at(f.material).name);
    out.points[0] = static_cast<Lib3dsWord>(f.a);
    out.points[1] = static_cast<Lib3dsWord>(f.b);
    out.points[2] = static_cast<Lib3dsWord>(f.c);
    // All three edges of every triangle are marked visible.
    out.flags = LIB3DS_FACE_FLAG_VIS_AB | LIB3DS_FACE_FLAG_VIS_BC | LIB3DS_FACE_FLAG_VIS_AC;
    out.smoothing = f.smoothing;
  }
  return mesh;
}

// Every node is a root node with an identity transform, so the mesh's points are used as they are.
Lib3dsNode* NewObjectNode(const std::string& name, Lib3dsWord id) {
  Lib3dsNode* node = lib3ds_node_new_object();
  CopyName(node->name, name);
  node->node_id = id;
  node->parent_id = LIB3DS_NO_PARENT;
  lib3ds_matrix_identity(node->matrix);
  return node;
}

struct FileDeleter {
  void operator()(Lib3dsFile* f) const { lib3ds_file_free(f); }
};

}  // namespace

// Rotates scene +Y onto model +Z, so (1, 2, 3) becomes (1, -3, 2). The mapping is a rotation about
// X, which keeps handedness and winding.
Vec3 SceneToModel(Vec3 scene) { return {scene.x, -scene.z, scene.y}; }

void WriteModel3ds(const Model& model, const std::string& path) {
  // The deleter frees the file on every exit, including when a later conversion throws.
  std::unique_ptr<Lib3dsFile, FileDeleter> file(lib3ds_file_new());
  for (const Material& m : model.materials)
    lib3ds_file_insert_material(file.get(), NewMaterial(m));
  // Node ids count up from 0 in object order, one node per mesh.
  Lib3dsWord nodeId = 0;
  for (const MeshObject& o : model.objects) {
    lib3ds_file_insert_mesh(file.get(), NewMesh(o, model));
    lib3ds_file_insert_node(file.get(), NewObjectNode(o.name, nodeId++));
  }
  if (!lib3ds_file_save(file.get(), path.c_str()))
    throw std::runtime_error("cannot write " + path);
}

}  // namespace pp::databuilder
