/*
 * Declares the scripted player, which turns the kitchen's state each frame into one input
 * snapshot.
 */
#pragma once
#include "pp/game/kitchen.h"
namespace pp::playtest {
class Bot {
 public:
  play::InputSnapshot Decide(const game::TKitchen& kitchen);
};
}  // namespace pp::playtest
