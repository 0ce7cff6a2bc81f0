/*
 * Loads a named .3ds asset into this mesh. The opener supplies the file and also the model's
 * textures, and the loaded materials and meshes are appended to the library and the mesh list.
 */
#include "pp/engine/base_mesh.h"

namespace pp::engine {

LoadResult BaseMesh::LoadFromFile(const std::string& name, const AssetOpener& open,
                                  bool ignoreMissingTextures) {
  if (MaterialLibrary == nullptr) return {"\"" + name + "\": the object has no material library"};
  if (!open) return {"\"" + name + "\": no asset opener"};
  const std::optional<std::vector<std::uint8_t>> bytes = open(name);
  if (!bytes) return {"\"" + name + "\": file not found"};
  ModelLoad load = Load3dsModel(*bytes, open, ignoreMissingTextures);
  if (!load.Model) return {"\"" + name + "\": " + load.Result.Error};

  for (LoadedMaterial& loaded : load.Model->Materials) {
    // A name already in the library keeps its material; the loaded one is dropped.
    if (MaterialLibrary->Find(loaded.Name) != nullptr) continue;
    MaterialLibrary->GetOrAdd(loaded.Name).Material = std::move(loaded.Material);
  }
  for (MeshObject& mesh : load.Model->Meshes) {
    MeshObjects.Add(std::make_shared<MeshObject>(std::move(mesh)));
  }
  return {};
}

}  // namespace pp::engine
