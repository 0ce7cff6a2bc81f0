// The top-level state machine shared by the frame loop and the rules of
// play. The frame loop runs the states around play; during play the rules
// report back only through Step (2: the day is complete, 3: the game is
// lost) and set GameOverFlag.
#pragma once

#include <cstdint>

namespace pp::play {

// gsInitials follows the game-over caption when the game enters the table
// of best games: the player types initials over black, then the menu.
enum TGameState : std::uint8_t {
  gsIntro = 0, gsMenu = 1, gsDayStart = 2, gsPlay = 3, gsGameOver = 4, gsInitials = 5
};

// The state's name as the play-test driver prints it ("gsMenu").
const char* GameStateName(TGameState state);

struct TStateMachine {
  TGameState GameState = gsIntro;
  // The sub-step of the current state; 0 whenever GameState changes.
  int Step = 0;
  // Seconds of the current step, counting down or up; in the intro's first
  // step it counts calls instead.
  double StateTimer = 0.0;
  // Seconds since the frame-rate text was last updated.
  double FpsTimer = 0.0;
  // Zero-based working day; the caption shows DayIndex + 1.
  int DayIndex = 0;
  // Set by the rules when the game is lost (ESC in play, credit below 0).
  bool GameOverFlag = false;
  // OpenGL runs without hardware acceleration: the fades are skipped where
  // a full-screen blend would cost too much.
  bool SoftwareRendering = false;
};

}  // namespace pp::play
