// A fingerprint of a game's whole state: two runs that agree on it agree on
// everything the game keeps, so a replay that ends with the same fingerprint
// played the same game. 64-bit FNV-1a over the state machine, every field of
// the rules, the scene tree (kind, name, visibility, frame, angles, proxies'
// masters by name, movements and inertia), the animated materials, the
// order-board cells, the HUD texts and the random generator's state.
// Floating-point values count by their bits, so -0 and 0 differ.
#pragma once

#include <cstdint>

#include "pp/frame/kitchen.h"

namespace pp::frame {

std::uint64_t StateHash(const TKitchen& kitchen);

}  // namespace pp::frame
