// What the player holds hangs where the rules put it in the eye's frame
// (5 ahead, 3 below). For most food that is at the bottom of the picture;
// a flat ingredient, tumbled as it was taken from its lane, can hang almost
// wholly below it. For the drawing of one frame only, such an item is
// raised in the eye's frame until most of it shows: a pose fixed to the
// view, used only where the rules' pose leaves the frame. The rules, the
// scene tree and the state fingerprint never see it: the pose is put back
// before the next frame's rules run.
#pragma once

#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "pp/kitchen/kitchen_scene.h"

namespace pp::display {

// The share of an item's points that must land inside the picture.
inline constexpr float kHeldShownShare = 0.5f;

class HeldInView {
 public:
  // Raises what `scene`'s eye holds as needed for a width x height picture.
  HeldInView(kitchen::KitchenScene& scene, int width, int height);
  // Puts every raised item back where the rules had it.
  ~HeldInView();
  HeldInView(const HeldInView&) = delete;
  HeldInView& operator=(const HeldInView&) = delete;

  // The share of the held items' points inside the picture, as drawn.
  static float ShownShare(const kitchen::KitchenScene& scene, int width, int height);

 private:
  std::vector<std::pair<engine::SceneObject*, glm::vec3>> moved_;
};

}  // namespace pp::display
