// Pausing a game in play. A paused game stops exactly as one whose window
// lost the focus: the frame clock is off, so no game time passes and the
// rules, the belts and the random generator stand still. The day caption
// shows the paused label meanwhile; what it showed before comes back on
// resuming, so a paused stretch leaves no trace in the game's state.
//
// The program and the play-test driver each own one beside the data module
// and call Toggle when the pause key goes down (P, Pause, a pad's Start).
// Whoever else switches the frame clock on (the window regaining the focus)
// asks Paused first.
#pragma once

#include <string>

#include "pp/frame/kitchen.h"

namespace pp::frame {

class GamePause {
 public:
  explicit GamePause(TKitchen& kitchen) : kitchen_(kitchen) {}
  GamePause(const GamePause&) = delete;
  GamePause& operator=(const GamePause&) = delete;

  bool Paused() const { return paused_; }

  // Pauses a game in play, or resumes a paused one; anywhere else (the
  // intro, the menu, a day's caption, the game over) the key means
  // nothing. Answers whether the game paused or resumed, so the program
  // knows to draw the frame again.
  bool Toggle();
  // ESC keeps its meaning while paused: the game resumes and the rules see
  // the ESC in the next frame. Answers whether it resumed.
  bool ResumeForEscape();

 private:
  void Pause();
  void Resume();

  TKitchen& kitchen_;
  bool paused_ = false;
  // The day caption as it was when the pause began.
  std::string savedText_;
  bool savedVisible_ = false;
  float savedAlpha_ = 0;
};

}  // namespace pp::frame
