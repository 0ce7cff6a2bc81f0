// The views sceneview shows besides the game's own menu flight.
#pragma once

#include "pp/kitchen/kitchen_scene.h"

namespace pp::sceneview {

// The player's view at the start of a day: the hall shown, no menu, the
// camera at the eye looking where the player looks.
void StartWalkwayView(kitchen::KitchenScene& kitchen);

}  // namespace pp::sceneview
