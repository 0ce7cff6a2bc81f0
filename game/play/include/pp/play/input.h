// What the player does in one frame: the keys that count this frame, read
// once per frame by the program (keyboard and gamepad alike) or written by
// a test script or a bot. The rules read keys only from here.
#pragma once

namespace pp::play {

struct InputSnapshot {
  // Held at the moment of the read.
  bool Up = false;
  bool Down = false;
  bool Left = false;
  bool Right = false;
  bool Shift = false;
  bool Control = false;
  // Down now, or pressed and released since the previous frame's read: a tap
  // between two frames still counts once.
  bool Enter = false;
  bool Escape = false;
  // The letter key A-Z typed since the previous frame (upper case), or 0.
  char Letter = 0;

  friend bool operator==(const InputSnapshot&, const InputSnapshot&) = default;
};

}  // namespace pp::play
