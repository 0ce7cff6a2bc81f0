// The menu's camera flight through the hall, as the game's frame loop runs
// it: the eye travels a copy of `BeltPath` with the first segment at speed 7
// and the rest at 4.452, the camera looks at `IntroTarget`, which travels the
// same route one node ahead, and both start again when the eye arrives. The
// belts run and the oven glows meanwhile.
#pragma once

#include <string>

#include "pp/kitchen/kitchen_scene.h"

namespace pp::sceneview {

// The menu start: shows the hall and the menu, sets the template's speeds,
// starts both travellers and aims the camera. `helpText` is UTF-8 with lines
// separated by LF CR.
void StartMenuFlight(kitchen::KitchenScene& kitchen, const std::string& helpText);

// One step of the menu after the scene advanced by deltaTime seconds:
// restarts the flight when the eye has arrived, scrolls the belts and draws
// the oven's next glow.
void AnimateMenu(kitchen::KitchenScene& kitchen, double deltaTime);

// The player's view at the start of a day instead: the hall shown, no menu,
// the camera at the eye looking where the player looks.
void StartWalkwayView(kitchen::KitchenScene& kitchen);

// Seconds a traveller needs for the whole path at its nodes' speeds.
double TravelTime(const engine::MovementPath& path);

// The help text of the menu, in English.
std::string EnglishHelpText();

}  // namespace pp::sceneview
