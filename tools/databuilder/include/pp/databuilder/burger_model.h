// burguer.3ds: every part of a burger.
//
// Each part is centred on the model's Z axis and flat in its XY plane. The
// bottom bun (the only unnamed object; it stays in the game's BreadMatrix)
// and the meat are modelled in place: the meat lies on the bun at the
// burger's origin, the condiments on the meat. The game stacks an
// ingredient at height 0.85 + 0.3 c and a top bread at 1.2 + 0.3 c (c the
// burger's child count), so every ingredient spans heights 0 .. 0.28 above
// its own origin and the top bread -0.35 .. 0.75: the stack never
// intersects, and a top bread on a bare meat closes it without a gap.
#pragma once

#include "pp/databuilder/mesh.h"

namespace pp::databuilder {

inline constexpr const char* kBurgerPartNames[] = {
    "O.meat0", "O.meat1", "O.meat2", "O.tomato", "O.lettuce",
    "O.cheese", "O.onion", "O.topbread", "O.ketchup", "O.mustard"};
inline constexpr double kBunTop = 0.85, kMeatTop = 1.28, kSauceTop = 1.42;
inline constexpr double kIngredientThickness = 0.28;
inline constexpr double kTopBreadBottom = -0.35, kTopBreadTop = 0.75;

Model BuildBurgerModel();

}  // namespace pp::databuilder
