#include "pp/platform/keyboard.h"

namespace pp::platform {

void Keyboard::Press(Key key) {
  ++held_[Index(key)];
  pressedSinceRead_[Index(key)] = true;
}

void Keyboard::Release(Key key) {
  // A release without a press happens when a key held before the window
  // got the focus comes up: it must not leave the count negative.
  if (held_[Index(key)] > 0) --held_[Index(key)];
}

void Keyboard::ReleaseAll() { held_.fill(0); }

bool Keyboard::IsDown(Key key) const { return held_[Index(key)] > 0; }

char Keyboard::TakeLetter() {
  const char letter = typed_;
  typed_ = 0;
  return letter;
}

bool Keyboard::Read(Key key) {
  const bool counts = IsDown(key) || pressedSinceRead_[Index(key)];
  pressedSinceRead_[Index(key)] = false;
  return counts;
}

}  // namespace pp::platform
