// Behaviours: per-object state that the cadencer advances every step
// (movement paths, inertia). An object owns its behaviours.
#pragma once

namespace pp::engine {

class SceneObject;

class Behaviour {
 public:
  explicit Behaviour(SceneObject& owner) : owner_(owner) {}
  virtual ~Behaviour() = default;
  Behaviour(const Behaviour&) = delete;
  Behaviour& operator=(const Behaviour&) = delete;

  SceneObject& Owner() const { return owner_; }
  // Advances by deltaTime seconds (> 0).
  virtual void DoProgress(double deltaTime) = 0;

 private:
  SceneObject& owner_;
};

}  // namespace pp::engine
