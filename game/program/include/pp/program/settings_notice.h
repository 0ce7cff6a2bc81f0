// The notice that the settings file could not be read: the game then runs
// with the default settings, and the player learns once, over the menu, in
// the game's own font, that the settings tool repairs the file. It shows
// for a few seconds from the first frame the menu is on the screen.
#pragma once

#include "pp/engine/objects.h"
#include "pp/scene/kitchen_scene.h"

namespace pp::program {

class SettingsNotice {
 public:
  // Adds the (hidden) notice to the scene, in the language of the game.
  SettingsNotice(scene::KitchenScene& scene, bool english);

  void Layout(int width, int height);
  // Shows it when the menu first appears; hides it for good after a while.
  void Update(double now);

 private:
  static constexpr double kShownSeconds = 6.0;

  const scene::KitchenScene& scene_;
  engine::HUDText& text_;
  double shownAt_ = -1;
};

}  // namespace pp::program
