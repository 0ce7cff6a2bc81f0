// Keyboard state for the game's polling: the keys the game reads, whether
// each is down now, and whether it went down since the game last asked.
// The event pump feeds it; nothing here touches SDL, so tests drive it
// directly.
#pragma once

#include <array>
#include <cstddef>

namespace pp::platform {

enum class Key { Up, Down, Left, Right, Shift, Control, Enter, Escape };
inline constexpr std::size_t kKeyCount = 8;

class Keyboard {
 public:
  // A physical key of `key` went down or up. Both Shift keys (and both
  // Control keys, and both Enter keys) count as one: it is down while any
  // of them is held.
  void Press(Key key);
  void Release(Key key);
  // The window lost the keyboard: nothing is held any more.
  void ReleaseAll();

  // Whether the key is down at this moment.
  bool IsDown(Key key) const;
  // Whether the key is down or has been pressed since the previous Read of
  // the same key; clears that memory. A tap that starts and ends between
  // two frames therefore still counts once.
  bool Read(Key key);

  // A letter key A-Z went down (upper case; the layout's letter, not the
  // key's place). Only the latest one is kept until it is taken: typing
  // initials needs no more than one letter a frame.
  void Type(char letter) { typed_ = letter; }
  // The letter typed since the previous call, or 0.
  char TakeLetter();

 private:
  static std::size_t Index(Key key) { return static_cast<std::size_t>(key); }

  std::array<int, kKeyCount> held_{};
  std::array<bool, kKeyCount> pressedSinceRead_{};
  char typed_ = 0;
};

}  // namespace pp::platform
