// .3ds reading: assimp parses the file; this file turns its scene back into
// the file's own terms (named objects in model space, vertices in first-use
// order, materials by name) and fetches the textures through the hook.
#include "pp/engine/model_3ds.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

#include <assimp/Importer.hpp>
#include <assimp/material.h>
#include <assimp/scene.h>

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/matrix.hpp>

#include "chunk_check_3ds.h"
#include "parallel_for.h"

namespace pp::engine {

namespace {

// assimp's 3DS reader gives faces without a material this stand-in; here
// they have no material (an empty name), as in the file.
constexpr char kAssimpDefaultMaterial[] = "%%%DEFAULT";
// Corners whose normals differ by less than about a degree are one vertex.
constexpr float kSameNormal = 0.9998f;

Color ReadColor(const aiMaterial& material, const char* key, unsigned type, unsigned index,
                Color fallback) {
  aiColor4D c;
  if (material.Get(key, type, index, c) != AI_SUCCESS) return fallback;
  return {c.r, c.g, c.b, c.a};
}

// The model's pictures, each opened and decoded once however many materials
// name it (a model's paints and signs often share one picture): the
// materials then share the image, and a renderer uploads it once.
class Pictures {
 public:
  explicit Pictures(const AssetOpener& open) : open_(open) {}

  // Opens the named pictures one after another (the opener need not be
  // thread-safe) and decodes them side by side: decoding is most of a
  // model's loading time.
  void DecodeAll(const std::vector<std::string>& names) {
    std::vector<std::pair<std::shared_ptr<const Image>*, std::vector<std::uint8_t>>> work;
    for (const std::string& name : names) {
      const auto [known, added] = decoded_.try_emplace(name);
      if (!added || !open_) continue;
      if (std::optional<std::vector<std::uint8_t>> bytes = open_(name)) {
        work.emplace_back(&known->second, std::move(*bytes));
      }
    }
    ParallelFor(work.size(), [&](std::size_t i) { *work[i].first = DecodeImage(work[i].second); });
  }

  // Nothing when the picture is missing, refused or undecodable.
  std::shared_ptr<const Image> Get(const std::string& name) {
    const auto [known, added] = decoded_.try_emplace(name);
    if (added && open_) {
      if (const std::optional<std::vector<std::uint8_t>> bytes = open_(name)) {
        known->second = DecodeImage(*bytes);
      }
    }
    return known->second;
  }

 private:
  const AssetOpener& open_;
  std::unordered_map<std::string, std::shared_ptr<const Image>> decoded_;
};

// One material, with its texture fetched and decoded. Returns false when the
// texture is missing and that is not to be ignored.
std::string DiffuseTextureName(const aiMaterial& material) {
  aiString name;
  if (material.GetTexture(aiTextureType_DIFFUSE, 0, &name) != AI_SUCCESS) return {};
  return name.C_Str();
}

bool ConvertMaterial(const aiMaterial& source, Pictures& pictures, bool ignoreMissingTextures,
                     LoadedModel& model, std::string& error) {
  aiString name;
  source.Get(AI_MATKEY_NAME, name);
  if (std::strcmp(name.C_Str(), kAssimpDefaultMaterial) == 0) return true;
  LoadedMaterial& out = model.Materials.emplace_back();
  out.Name = name.C_Str();
  FaceProperties& front = out.Material.FrontProperties;
  front.Ambient = ReadColor(source, AI_MATKEY_COLOR_AMBIENT, front.Ambient);
  front.Diffuse = ReadColor(source, AI_MATKEY_COLOR_DIFFUSE, front.Diffuse);
  front.Specular = ReadColor(source, AI_MATKEY_COLOR_SPECULAR, front.Specular);
  front.Emission = ReadColor(source, AI_MATKEY_COLOR_EMISSIVE, front.Emission);
  float shininess = 0.0f;
  if (source.Get(AI_MATKEY_SHININESS, shininess) == AI_SUCCESS) {
    front.Shininess = std::clamp(shininess, 0.0f, 128.0f);
  }
  float opacity = 1.0f;
  if (source.Get(AI_MATKEY_OPACITY, opacity) == AI_SUCCESS && opacity < 1.0f) {
    front.Diffuse.a = std::clamp(opacity, 0.0f, 1.0f);
    out.Material.Blending = BlendingMode::Transparency;
  }
  out.Material.BackProperties = front;

  const std::string textureName = DiffuseTextureName(source);
  if (textureName.empty()) return true;
  Texture& texture = out.Material.Texture;
  texture.FileName = textureName;
  texture.Image = pictures.Get(texture.FileName);
  if (texture.Image != nullptr) return true;
  model.MissingTextures.push_back(texture.FileName);
  if (ignoreMissingTextures) return true;
  error = "texture \"" + texture.FileName + "\" is missing or unreadable";
  return false;
}

// Joins assimp's per-corner vertices back into shared vertices, numbered in
// order of first use.
class VertexJoiner {
 public:
  std::uint32_t Add(const glm::vec3& position, const glm::vec3& normal, const glm::vec3& texCoord) {
    Key key{position, texCoord};
    auto [first, last] = index_.equal_range(key);
    for (auto it = first; it != last; ++it) {
      if (glm::dot(normals_[it->second], normal) >= kSameNormal) return it->second;
    }
    const auto index = static_cast<std::uint32_t>(positions_.size());
    positions_.push_back(position);
    normals_.push_back(normal);
    texCoords_.push_back(texCoord);
    index_.emplace(key, index);
    return index;
  }

  std::vector<glm::vec3> positions_;
  std::vector<glm::vec3> normals_;
  std::vector<glm::vec3> texCoords_;

 private:
  struct Key {
    glm::vec3 position;
    glm::vec3 texCoord;
    bool operator==(const Key& o) const {
      return std::memcmp(this, &o, sizeof(Key)) == 0;
    }
  };
  struct KeyHash {
    std::size_t operator()(const Key& k) const {
      std::size_t h = 1469598103934665603ull;
      const auto* p = reinterpret_cast<const unsigned char*>(&k);
      for (std::size_t i = 0; i < sizeof(Key); ++i) h = (h ^ p[i]) * 1099511628211ull;
      return h;
    }
  };
  std::unordered_multimap<Key, std::uint32_t, KeyHash> index_;
};

glm::mat4 ToGlm(const aiMatrix4x4& m) {
  // assimp is row-major with column vectors; glm is column-major.
  return glm::mat4(m.a1, m.b1, m.c1, m.d1, m.a2, m.b2, m.c2, m.d2, m.a3, m.b3, m.c3, m.d3, m.a4,
                   m.b4, m.c4, m.d4);
}

// The meshes of one node as one mesh object; nullopt when none of them
// holds a triangle.
std::optional<MeshObject> ConvertNode(const aiScene& scene, const aiNode& node,
                                      const glm::mat4& toModel) {
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(toModel)));
  VertexJoiner joiner;
  std::vector<FaceGroup> groups;
  for (unsigned m = 0; m < node.mNumMeshes; ++m) {
    if (node.mMeshes[m] >= scene.mNumMeshes) continue;
    const aiMesh& mesh = *scene.mMeshes[node.mMeshes[m]];
    FaceGroup group;
    if (mesh.mMaterialIndex < scene.mNumMaterials) {
      aiString materialName;
      scene.mMaterials[mesh.mMaterialIndex]->Get(AI_MATKEY_NAME, materialName);
      if (std::strcmp(materialName.C_Str(), kAssimpDefaultMaterial) != 0) {
        group.MaterialName = materialName.C_Str();
      }
    }
    for (unsigned f = 0; f < mesh.mNumFaces; ++f) {
      const aiFace& face = mesh.mFaces[f];
      if (face.mNumIndices != 3) continue;
      bool valid = true;
      for (unsigned c = 0; c < 3; ++c) valid = valid && face.mIndices[c] < mesh.mNumVertices;
      if (!valid) continue;
      for (unsigned c = 0; c < 3; ++c) {
        const unsigned v = face.mIndices[c];
        const aiVector3D& p = mesh.mVertices[v];
        const glm::vec3 position = glm::vec3(toModel * glm::vec4(p.x, p.y, p.z, 1.0f));
        glm::vec3 normal(0.0f);
        if (mesh.mNormals != nullptr) {
          const aiVector3D& n = mesh.mNormals[v];
          normal = normalMatrix * glm::vec3(n.x, n.y, n.z);
          const float length = glm::length(normal);
          normal = length > 0.0f ? normal / length : glm::vec3(0.0f);
        }
        glm::vec3 texCoord(0.0f);
        if (mesh.mTextureCoords[0] != nullptr) {
          const aiVector3D& t = mesh.mTextureCoords[0][v];
          texCoord = {t.x, t.y, 0.0f};
        }
        group.Indices.push_back(joiner.Add(position, normal, texCoord));
      }
    }
    if (!group.Indices.empty()) groups.push_back(std::move(group));
  }
  if (groups.empty()) return std::nullopt;
  return MeshObject(node.mName.C_Str(), std::move(joiner.positions_), std::move(joiner.normals_),
                    std::move(joiner.texCoords_), std::move(groups));
}

// Every node below the root, depth first; toModel omits the root's own
// transform, which only turns the Z-up model to assimp's Y-up convention.
void ConvertNodes(const aiScene& scene, const aiNode& node, const glm::mat4& toModel,
                  int depth, LoadedModel& model) {
  if (depth > 64) return;  // a real model is never that deep
  if (auto mesh = ConvertNode(scene, node, toModel)) model.Meshes.push_back(std::move(*mesh));
  for (unsigned i = 0; i < node.mNumChildren; ++i) {
    const aiNode& child = *node.mChildren[i];
    ConvertNodes(scene, child, toModel * ToGlm(child.mTransformation), depth + 1, model);
  }
}

}  // namespace

ModelLoad Load3dsModel(std::span<const std::uint8_t> bytes, const AssetOpener& openTexture,
                       bool ignoreMissingTextures) {
  ModelLoad load;
  load.Result.Error = Check3dsChunks(bytes);
  if (!load.Result.Ok()) return load;
  Assimp::Importer importer;
  // The ".3ds" hint picks the 3DS reader; the chunk check above keeps other
  // readers from guessing at the bytes.
  const aiScene* scene = importer.ReadFileFromMemory(bytes.data(), bytes.size(), 0, "3ds");
  if (scene == nullptr || scene->mRootNode == nullptr) {
    const char* why = importer.GetErrorString();
    load.Result.Error = std::string("unreadable 3DS file: ") + (why && *why ? why : "no scene");
    return load;
  }
  LoadedModel model;
  Pictures pictures(openTexture);
  std::vector<std::string> textureNames;
  for (unsigned i = 0; i < scene->mNumMaterials; ++i) {
    std::string name = DiffuseTextureName(*scene->mMaterials[i]);
    if (!name.empty()) textureNames.push_back(std::move(name));
  }
  pictures.DecodeAll(textureNames);
  for (unsigned i = 0; i < scene->mNumMaterials; ++i) {
    if (!ConvertMaterial(*scene->mMaterials[i], pictures, ignoreMissingTextures, model,
                         load.Result.Error)) {
      return load;
    }
  }
  const aiNode& root = *scene->mRootNode;
  try {
    if (auto mesh = ConvertNode(*scene, root, glm::mat4(1.0f))) model.Meshes.push_back(std::move(*mesh));
    for (unsigned i = 0; i < root.mNumChildren; ++i) {
      const aiNode& child = *root.mChildren[i];
      ConvertNodes(*scene, child, ToGlm(child.mTransformation), 1, model);
    }
  } catch (const std::exception& e) {
    load.Result.Error = std::string("bad 3DS mesh data: ") + e.what();
    return load;
  }
  if (model.Meshes.empty()) {
    load.Result.Error = "3DS file holds no triangles";
    return load;
  }
  load.Model = std::move(model);
  return load;
}

}  // namespace pp::engine
