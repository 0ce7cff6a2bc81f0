// Gamepads press the same keys the keyboard does, so the game never knows
// the difference: the d-pad or the left stick are the arrows, a shoulder
// button is Shift, A is Control, Start is Enter and Pause (the menu and the
// game take the one that means something to them) and Back is Escape. The
// event pump feeds these from SDL's game-controller events (SDL's mapping
// database names the buttons the same on every pad); nothing here touches
// SDL, so tests drive it directly.
#pragma once

#include <array>
#include <vector>

#include "pp/platform/keyboard.h"

namespace pp::platform {

enum class PadButton { A, B, X, Y, Back, Guide, Start, LeftStick, RightStick, LeftShoulder,
                       RightShoulder, DpadUp, DpadDown, DpadLeft, DpadRight, Other };

// The keys a button stands for: none, one, or Start's two.
std::vector<Key> KeysOfPadButton(PadButton button);

// One pad's pressed keys: buttons and the left stick.
class Gamepad {
 public:
  void ButtonDown(PadButton button, Keyboard& keys);
  void ButtonUp(PadButton button, Keyboard& keys);
  // The left stick moved: axis 0 is x (negative left), 1 is y (negative
  // up); value from -32768 to 32767. Past half way the arrow goes down; it
  // comes up again only back under a quarter, so a stick held near the
  // threshold does not chatter.
  void StickMoved(int axis, int value, Keyboard& keys);
  // The pad was unplugged: what it held comes up.
  void ReleaseAll(Keyboard& keys);

 private:
  void Hold(Key key, Keyboard& keys);
  void Let(Key key, Keyboard& keys);

  std::vector<Key> held_;             // one entry per press this pad holds
  std::array<int, 2> stick_{0, 0};    // -1, 0 or +1 along x and y
};

}  // namespace pp::platform
