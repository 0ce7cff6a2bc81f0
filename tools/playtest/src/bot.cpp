#include "bot.h"
namespace pp::playtest {
play::InputSnapshot Bot::Decide(const game::TKitchen& kitchen) {
  play::InputSnapshot keys;
  keys.Enter = kitchen.State.GameState == play::gsMenu;
  return keys;
}
}  // namespace pp::playtest
