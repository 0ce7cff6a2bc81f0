// Scene objects that draw a mesh list: the static mesh (FreeForm) and the
// actor (Actor; the game plays no animation, so it is a mesh list with a
// frame interval kept as data).
#pragma once

#include <string>

#include "pp/engine/material.h"
#include "pp/engine/mesh.h"
#include "pp/engine/model_3ds.h"
#include "pp/engine/scene_object.h"

namespace pp::engine {

// Mesh objects are drawn with the object's absolute matrix; each face group
// uses the material of its name in MaterialLibrary (none, or a name the
// library lacks, draws with the default material).
class BaseMesh : public SceneObject {
 public:
  MeshObjectList MeshObjects;
  pp::engine::MaterialLibrary* MaterialLibrary = nullptr;

  // Loads a .3ds model through the opener: the model's name is asked for
  // first, then every texture by the name the model gives. Appends the
  // model's mesh objects to MeshObjects and adds its materials to
  // MaterialLibrary (required) under their own names; a material already in
  // the library is left as it is and used. With ignoreMissingTextures a
  // texture that is missing or undecodable leaves its material untextured;
  // without, it fails the load. On failure nothing is changed.
  LoadResult LoadFromFile(const std::string& name, const AssetOpener& open,
                          bool ignoreMissingTextures = true);
};

class FreeForm : public BaseMesh {
 public:
  ObjectKind Kind() const override { return ObjectKind::FreeForm; }
};

class Actor : public BaseMesh {
 public:
  ObjectKind Kind() const override { return ObjectKind::Actor; }

  int FrameInterval = 100;  // milliseconds; no animation is played
};

}  // namespace pp::engine
