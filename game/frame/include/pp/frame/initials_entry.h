// Three initials typed arcade-style after a game that enters the table of
// best games. Up and Down turn the letter at the cursor through A-Z, Left
// and Right move the cursor, a typed letter takes the cursor's place and
// moves it on; ENTER confirms, ESC skips, and so do 15 seconds without a
// key. The gamepad's d-pad, Start and Back are the same keys.
//
// Keys count only when they go down during the entry: an arrow or ESC still
// held from the game that just ended does nothing until it is let go.
// Holding Up or Down turns on after a pause, as keyboards repeat.
#pragma once

#include <cstddef>
#include <string>

#include "pp/play/input.h"

namespace pp::frame {

inline constexpr double kInitialsIdleSeconds = 15.0;

class InitialsEntry {
 public:
  enum class Outcome { Typing, Confirmed, Skipped };

  // "AAA" with the cursor on the first letter.
  void Start();
  Outcome Update(double deltaTime, const play::InputSnapshot& input);

  const std::string& Letters() const { return letters_; }
  std::size_t Cursor() const { return cursor_; }

 private:
  void Turn(int by);
  void Move(int by);
  // Whether a held Up or Down turns the letter again this frame.
  bool Repeats(double deltaTime);

  std::string letters_;
  std::size_t cursor_ = 0;
  double idle_ = 0.0;
  double held_ = 0.0;
  play::InputSnapshot last_;
};

}  // namespace pp::frame
