// Reading .3ds models (through assimp) into plain mesh and material data.
//
// The result is in the model's own space, exactly the coordinates the file
// holds (models are authored Z-up; a scene object with Direction (0, 1, 0)
// and Up (0, 0, -1) shows model (x, y, z) at (x, z, -y) in its parent).
//
// Each named 3DS object becomes one mesh object of that name (assimp names
// objects only when the file has keyframe object nodes; without them each
// per-material piece becomes its own mesh object named "3DSMesh_<n>"). Its
// per-material pieces become face groups. assimp repeats a vertex for every
// face corner; the loader joins corners that agree in position, texture
// coordinate and normal, numbering vertices in order of first use, so a quad
// of two triangles (0 1 2) (0 2 3) keeps its four vertices in file order.
// Corners with different normals (a hard edge) stay separate vertices.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "pp/engine/material.h"
#include "pp/engine/mesh.h"

namespace pp::engine {

// The asset hook (the game's OpenAssetStream): the bytes of the named asset,
// or nothing when it is missing or refused.
using AssetOpener =
    std::function<std::optional<std::vector<std::uint8_t>>(const std::string& name)>;

struct LoadResult {
  std::string Error;  // empty on success
  bool Ok() const { return Error.empty(); }
};

struct LoadedMaterial {
  std::string Name;
  pp::engine::Material Material;
};

struct LoadedModel {
  std::vector<MeshObject> Meshes;
  std::vector<LoadedMaterial> Materials;
  // Texture file names that were missing, refused or undecodable.
  std::vector<std::string> MissingTextures;
};

struct ModelLoad {
  std::optional<LoadedModel> Model;  // set on success
  LoadResult Result;
};

// Reads a .3ds file from memory. Textures are asked through openTexture by
// the names the model writes (case kept) and decoded with stb_image.
// Malformed input gives an error message and never crashes.
ModelLoad Load3dsModel(std::span<const std::uint8_t> bytes,
                       const AssetOpener& openTexture,
                       bool ignoreMissingTextures);

}  // namespace pp::engine
