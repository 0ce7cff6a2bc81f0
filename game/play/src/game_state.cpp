/*
 * Maps each game state to its enumerator's name as text, giving "?" for any value the switch
 * lacks.
 */
#include "pp/play/game_state.h"

namespace pp::play {

const char* GameStateName(TGameState state) {
  switch (state) {
    case gsIntro: return "gsIntro";
    case gsMenu: return "gsMenu";
    case gsDayStart: return "gsDayStart";
    case gsPlay: return "gsPlay";
    case gsGameOver: return "gsGameOver";
    case gsInitials: return "gsInitials";
  }
  // Reached for a value outside the six listed states, such as an integer cast to the enum.
  return "?";
}

}  // namespace pp::play
