// Write access to a game in progress's data, for tests that set up a
// situation directly (a day's counters, a full belt, an order on the board)
// rather than playing the minutes it takes the rules to reach it. Programs
// read the data through TKitchenPlay::View and never link this.
#pragma once

#include "pp/play/kitchen_play.h"

namespace pp::play {

struct TPlayDataAccess {
  static TPlayData& Of(TKitchenPlay& play) { return play; }
};

}  // namespace pp::play
