// The scripted player. It sees what a player sees (the boards, the burgers
// on the belt, the lanes, what it holds) by reading the game, and acts only
// through the keys of the frame, the same snapshot a person's keyboard
// fills; it never writes to the game.
//
// Its plan, remade every frame: each started burger on the belt keeps to
// the open order it is becoming (the oldest burger choosing first, the
// order it is nearest to), and an empty burger may start any order no other
// burger has started; a burger a few seconds from the recycler is let go. An
// ingredient on a lane that brings the oldest such burger nearer its order
// is taken, any other is sent back; a carried ingredient goes on that
// burger, or is dropped on the belt when none needs it any more; a
// finished burger gets the condiments its order asks for and goes to its
// order's delivery belt (a burger that matches no order still has to be
// put down somewhere: belt 0).
#pragma once

#include <optional>

#include "pp/playtest/pilot.h"
#include "pp/frame/kitchen.h"

namespace pp::playtest {

class Bot {
 public:
  // step: the frame's length in seconds, fixed for the run.
  explicit Bot(double step) : step_(step) {}

  play::InputSnapshot Decide(const frame::TKitchen& kitchen);

 private:
  play::InputSnapshot Play(const frame::TKitchen& kitchen);
  play::InputSnapshot Fetch(const frame::TKitchen& kitchen, const play::TActiveIngredient& ingredient);
  play::InputSnapshot Place(const frame::TKitchen& kitchen, const play::TActiveIngredient& ingredient);
  play::InputSnapshot Deliver(const frame::TKitchen& kitchen, const play::TBurguer& burger);

  // Walks to the pose, then presses Control in a still frame when `ready`
  // says the rules would do the wanted thing.
  template <class Ready>
  play::InputSnapshot ActAt(const frame::TKitchen& kitchen, const Pose& pose, Ready ready);

  double step_;
  // Where to stand for the current target; kept while the target stays the
  // same and has not ridden past, so the player can come to rest.
  const void* stationFor_ = nullptr;
  std::optional<Pose> station_;
};

}  // namespace pp::playtest
