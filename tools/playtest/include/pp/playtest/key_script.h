// Key scripts: what a player pressed and when, one event a line:
//
//   <seconds> press|release <KEY>      KEY: ESC ENTER UP DOWN LEFT RIGHT SHIFT CONTROL
//                                      or a letter A-Z, which a press types
//
// Blank lines and lines starting with '#' are skipped. Times are seconds of
// game time from the first frame and never go backwards.
#pragma once

#include <array>
#include <cstddef>
#include <istream>
#include <stdexcept>
#include <string>
#include <vector>

#include "pp/play/input.h"

namespace pp::playtest {

enum class Key { Escape, Enter, Up, Down, Left, Right, Shift, Control };
inline constexpr std::size_t kKeyCount = 8;

struct KeyEvent {
  double Seconds = 0.0;
  bool Press = true;  // false: release
  Key Which = Key::Escape;
  // A letter key instead of Which: its press types the letter.
  char Letter = 0;
};

// A malformed line: the message names the line.
class KeyScriptError : public std::runtime_error {
 public:
  KeyScriptError(int line, const std::string& problem);
  int Line() const { return line_; }

 private:
  int line_;
};

// Throws KeyScriptError at the first malformed line.
std::vector<KeyEvent> ParseKeyScript(std::istream& in);

// Plays a script back frame by frame. A key pressed and released between
// two frames still counts once for ESC and ENTER, which the game reads as
// "down or pressed since the last read"; the held keys count only while
// down at the frame.
class KeyPlayer {
 public:
  explicit KeyPlayer(std::vector<KeyEvent> events) : events_(std::move(events)) {}

  // The keys of the frame at game time `seconds` (calls in rising time).
  play::InputSnapshot Read(double seconds);

 private:
  std::vector<KeyEvent> events_;
  std::size_t next_ = 0;
  std::array<bool, kKeyCount> down_{};
  std::array<bool, kKeyCount> pressedSinceRead_{};
  char typed_ = 0;
};

// Writes what a player pressed, frame by frame, as a key script that
// KeyPlayer plays back exactly: times are written with every digit, and a
// key changes only at frame times.
class KeyRecorder {
 public:
  explicit KeyRecorder(std::ostream& out) : out_(out) {}
  void Note(double seconds, const play::InputSnapshot& keys);

 private:
  std::ostream& out_;
  play::InputSnapshot last_;
};

}  // namespace pp::playtest
