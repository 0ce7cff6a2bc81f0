// Steering the player with the keys alone, as a person would: the bot
// decides where to stand and which way to look, the pilot presses the
// arrows (with Shift to walk sideways) to get there and stop.
#pragma once

#include "pp/frame/kitchen.h"

namespace pp::playtest {

// A place on the floor (the eye's X and Z) and a heading in degrees (0
// looks along -Z, 90 along -X; turning left increases it).
struct Pose {
  float X = 0.0f;
  float Z = 0.0f;
  float H = 0.0f;
};

// The keys that bring the player nearer the pose this frame: walking with
// Shift held (forward and sideways at once, no turning) while far, then
// turning on the spot. Each speed is steered so that braking stops it at
// the goal. `step` is the frame's length in seconds.
play::InputSnapshot Steer(const frame::TKitchen& kitchen, const Pose& goal, double step);

// Whether the player stands on the pose, within what one tap of a key can
// reach at this frame length (a long frame moves the player further on the
// slowest tap).
bool AtPose(const frame::TKitchen& kitchen, const Pose& goal, double step);

// Every speed is 0: a frame without movement keys moves nothing, so what
// the player faces now is what the rules see this frame.
bool Still(const frame::TKitchen& kitchen);

// The heading that looks from (fromX, fromZ) toward (toX, toZ).
float HeadingTowards(float fromX, float fromZ, float toX, float toZ);

}  // namespace pp::playtest
