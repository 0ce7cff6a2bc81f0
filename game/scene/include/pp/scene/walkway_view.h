// The player's view at the start of a day, for the programs that show the
// hall without playing (sceneview, the screenshots, the render benchmark).
#pragma once

#include "pp/scene/kitchen_scene.h"

namespace pp::scene {

// The hall shown, no menu, the camera at the eye looking where the player
// looks.
void StartWalkwayView(KitchenScene& kitchen);

}  // namespace pp::scene
