/*
 * Turns one frame of keys into edits of three letters: typed letters, arrow presses, and held Up
 * or Down, which turns again after a repeat delay. It ends with Confirmed or Skipped on ENTER, on
 * ESC or after 15 idle seconds. Keys count only on the frame they go down, compared against last_,
 * which Start fills as though every key were already held.
 */
#include "pp/frame/initials_entry.h"

#include "pp/scores/score_table.h"

namespace pp::frame {
namespace {

constexpr double kRepeatDelay = 0.4;
constexpr double kRepeatEvery = 0.1;

play::InputSnapshot EverythingHeld() {
  return {.Up = true, .Down = true, .Left = true, .Right = true, .Shift = true, .Control = true,
          .Enter = true, .Escape = true};
}

}  // namespace

void InitialsEntry::Start() {
  letters_ = std::string(scores::kInitialsLength, 'A');
  cursor_ = 0;
  idle_ = 0.0;
  held_ = 0.0;
  last_ = EverythingHeld();
}

InitialsEntry::Outcome InitialsEntry::Update(double deltaTime, const play::InputSnapshot& input) {
  // A key counts as pressed when it is down now and was up last frame.
  const auto pressed = [&](bool play::InputSnapshot::*key) { return input.*key && !(last_.*key); };
  // Holding Up or Down counts as activity, so the idle clock stays at zero while a letter keeps
  // turning.
  const bool anyKey = input.Letter != 0 || pressed(&play::InputSnapshot::Up) ||
                      pressed(&play::InputSnapshot::Down) || pressed(&play::InputSnapshot::Left) ||
                      pressed(&play::InputSnapshot::Right) || input.Up || input.Down;
  Outcome outcome = Outcome::Typing;
  // Only one action is taken per frame, in this order: ENTER, ESC, a typed letter, Left or Right,
  // Up or Down.
  if (pressed(&play::InputSnapshot::Enter)) {
    outcome = Outcome::Confirmed;
  } else if (pressed(&play::InputSnapshot::Escape)) {
    outcome = Outcome::Skipped;
  } else if (input.Letter >= 'A' && input.Letter <= 'Z') {
    letters_[cursor_] = input.Letter;
    Move(1);
  } else if (pressed(&play::InputSnapshot::Left) || pressed(&play::InputSnapshot::Right)) {
    // If Left and Right go down on the same frame, Right wins.
    Move(input.Right ? 1 : -1);
  } else if (input.Up != input.Down && (pressed(&play::InputSnapshot::Up) || pressed(&play::InputSnapshot::Down) ||
                                        Repeats(deltaTime))) {
    Turn(input.Up ? 1 : -1);
  }
  if (!input.Up && !input.Down) held_ = 0.0;
  idle_ = anyKey ? 0.0 : idle_ + deltaTime;
  if (outcome == Outcome::Typing && idle_ >= kInitialsIdleSeconds) outcome = Outcome::Skipped;
  last_ = input;
  return outcome;
}

void InitialsEntry::Turn(int by) {
  char& letter = letters_[cursor_];
  // Adding 26 keeps the remainder non-negative, so 'A' turned by -1 gives (0 - 1 + 26) % 26 = 25,
  // which is 'Z'.
  letter = static_cast<char>('A' + ((letter - 'A') + by + 26) % 26);
}

void InitialsEntry::Move(int by) {
  // The cursor stops at either end rather than wrapping.
  if (by > 0 && cursor_ + 1 < letters_.size()) ++cursor_;
  if (by < 0 && cursor_ > 0) --cursor_;
}

// The first turn comes with the press; held on, the letter turns again
// after kRepeatDelay and then every kRepeatEvery.
bool InitialsEntry::Repeats(double deltaTime) {
  held_ += deltaTime;
  if (held_ < kRepeatDelay) return false;
  // Subtracting only kRepeatEvery leaves held_ at 0.3 s, so the next turn comes 0.1 s later; any
  // time past the mark carries over.
  held_ -= kRepeatEvery;
  return true;
}

}  // namespace pp::frame
