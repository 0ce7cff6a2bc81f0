/*
 * Turns gamepad buttons and the left stick into presses and releases of game keys on a shared
 * Keyboard, so a pad plays like the keyboard. Each Gamepad lists the keys it has pressed in held_
 * and keeps the stick's current direction per axis in stick_. Releases reach the keyboard only for
 * keys the pad holds. ReleaseAll lifts them all and centres the stick when the pad goes away.
 */
#include "pp/platform/gamepad.h"

#include <algorithm>

namespace pp::platform {
namespace {

// The stick must pass half its travel to press a direction and come back inside a quarter to let
// it go, so a stick resting near one threshold does not flicker between the two.
constexpr int kStickPressed = 16384;   // half way
constexpr int kStickReleased = 8192;   // a quarter

// Indexed first by axis (0 horizontal, 1 vertical), then by direction (0 for negative values, 1
// for positive).
constexpr std::array<std::array<Key, 2>, 2> kStickKeys = {{{Key::Left, Key::Right}, {Key::Up, Key::Down}}};

}  // namespace

std::vector<Key> KeysOfPadButton(PadButton button) {
  switch (button) {
    case PadButton::DpadUp: return {Key::Up};
    case PadButton::DpadDown: return {Key::Down};
    case PadButton::DpadLeft: return {Key::Left};
    case PadButton::DpadRight: return {Key::Right};
    case PadButton::LeftShoulder:
    case PadButton::RightShoulder: return {Key::Shift};
    case PadButton::A: return {Key::Control};
    // Start holds both keys at once and releases both together.
    case PadButton::Start: return {Key::Enter, Key::Pause};
    case PadButton::Back: return {Key::Escape};
    // Buttons with no key, such as B, do nothing.
    default: return {};
  }
}

void Gamepad::ButtonDown(PadButton button, Keyboard& keys) {
  for (const Key key : KeysOfPadButton(button)) Hold(key, keys);
}

void Gamepad::ButtonUp(PadButton button, Keyboard& keys) {
  for (const Key key : KeysOfPadButton(button)) Let(key, keys);
}

void Gamepad::StickMoved(int axis, int value, Keyboard& keys) {
  if (axis < 0 || axis > 1) return;
  int& direction = stick_[static_cast<std::size_t>(axis)];
  int wanted = direction;
  // Between the two thresholds the current direction stays. For example, a value of 12000 after
  // -20000 keeps left held, and only a value inside ±8192 lets it go.
  if (value <= -kStickPressed) wanted = -1;
  else if (value >= kStickPressed) wanted = 1;
  else if (value > -kStickReleased && value < kStickReleased) wanted = 0;
  if (wanted == direction) return;
  const auto& pair = kStickKeys[static_cast<std::size_t>(axis)];
  // A flip straight from one side to the other lets the old key go before holding the new one.
  if (direction != 0) Let(pair[direction < 0 ? 0 : 1], keys);
  if (wanted != 0) Hold(pair[wanted < 0 ? 0 : 1], keys);
  direction = wanted;
}

void Gamepad::ReleaseAll(Keyboard& keys) {
  for (const Key key : held_) keys.Release(key);
  held_.clear();
  stick_ = {0, 0};
}

void Gamepad::Hold(Key key, Keyboard& keys) {
  // A key held through two buttons (both shoulders give Shift) is listed twice and needs two Let
  // calls to leave, matching the keyboard's press count.
  held_.push_back(key);
  keys.Press(key);
}

// A release the pad never pressed (a button held while it was plugged in)
// is ignored, so it cannot lift a key the keyboard holds.
void Gamepad::Let(Key key, Keyboard& keys) {
  const auto found = std::find(held_.begin(), held_.end(), key);
  if (found == held_.end()) return;
  held_.erase(found);
  keys.Release(key);
}

}  // namespace pp::platform
