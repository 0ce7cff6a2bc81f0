// The scene: the root of the object tree.
#pragma once

#include "pp/engine/scene_object.h"

namespace pp::engine {

class SceneRoot final : public SceneObject {
 public:
  ObjectKind Kind() const override { return ObjectKind::Root; }
};

class Scene {
 public:
  // The root; top-level objects are its children (Scene.Objects).
  SceneObject& Objects() { return root_; }
  const SceneObject& Objects() const { return root_; }

  // Advances every behaviour in tree order.
  void DoProgress(double deltaTime) { root_.DoProgress(deltaTime); }

 private:
  SceneRoot root_;
};

}  // namespace pp::engine
