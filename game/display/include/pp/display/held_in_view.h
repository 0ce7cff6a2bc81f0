// What the player holds hangs where the rules put it in the eye's frame
// (5 ahead, 3 below), at the bottom of the picture whatever the tilt. A
// burger shows its top there, but the flat ingredients (lettuce, onion,
// cheese, tomato, a top bread) hang almost wholly below the picture's edge.
// For the drawing of one frame only, such an item is raised in the eye's
// frame until its top stands clear of the edge: a pose fixed to the view,
// used only where the rules' pose leaves the frame. The rules, the
// scene tree and the state fingerprint never see it: the pose is put back
// before the next frame's rules run.
#pragma once

#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "pp/scene/kitchen_scene.h"

namespace pp::display {

// How far above the picture's bottom edge the top of what is held must
// stand, as a share of the picture's height.
inline constexpr float kHeldShownHeight = 0.12f;

class HeldInView {
 public:
  // Raises what `scene`'s eye holds as needed for a width x height picture.
  HeldInView(scene::KitchenScene& scene, int width, int height);
  // Puts every raised item back where the rules had it.
  ~HeldInView();
  HeldInView(const HeldInView&) = delete;
  HeldInView& operator=(const HeldInView&) = delete;

  // How far the highest point held stands above the picture's bottom edge,
  // as a share of its height (negative below it); 1 when nothing is held.
  static float ShownHeight(const scene::KitchenScene& scene, int width, int height);

 private:
  std::vector<std::pair<engine::SceneObject*, glm::vec3>> moved_;
};

}  // namespace pp::display
