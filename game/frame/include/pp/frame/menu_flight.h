// The menu's camera flight through the hall: the eye travels a copy of
// `BeltPath` with the first segment at speed 7 and the rest at 4.452, the
// camera looks at `IntroTarget`, which travels the same route one node
// ahead, and both start again whenever the eye arrives. Meanwhile the belts
// run and the oven glows.
#pragma once

#include "pp/engine/path_movement.h"
#include "pp/engine/random.h"
#include "pp/scene/kitchen_scene.h"

namespace pp::frame {

// The menu start's scene work: hides the maker's logo, shows the menu and
// the hall, sets the template's speeds, starts both travellers and aims the
// camera.
void StartMenuFlight(scene::KitchenScene& kitchen);

// Whether the eye has come to the end of its flight.
bool MenuFlightArrived(const scene::KitchenScene& kitchen);
// Starts both travellers again from the first node (a flight that ended,
// or the return from a game).
void RestartMenuFlight(scene::KitchenScene& kitchen);
// Stops both travellers where they are.
void StopMenuFlight(scene::KitchenScene& kitchen);

// Every menu frame: scrolls the belts by deltaTime seconds' worth and draws
// the oven's next glow (one draw from `random`).
void AnimateMenu(scene::KitchenScene& kitchen, double deltaTime, engine::RandomGenerator& random);

// Seconds a traveller needs for the whole path at its nodes' speeds.
double TravelTime(const engine::MovementPath& path);

}  // namespace pp::frame
