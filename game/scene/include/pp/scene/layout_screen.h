// `LayoutScreen`: places the camera's lens and the HUD for a viewport of
// width x height pixels, from the 640 x 480 reference screen. Called once
// after the full-screen viewer is switched on, and on every show and resize
// of the window. Values are kept as single-precision numbers, unrounded.
#pragma once

#include "pp/scene/kitchen_scene.h"

namespace pp::scene {

void LayoutScreen(KitchenScene& kitchen, int width, int height);

}  // namespace pp::scene
