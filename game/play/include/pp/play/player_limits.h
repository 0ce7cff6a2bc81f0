// How far the player reaches and how fast they move: the figures the rules
// judge the keys by, in one place for the rules and for anything that has
// to play by them (the play-test bot and its pilot).
#pragma once

namespace pp::play {

// Walking, strafing and turning, per second of frame time: each key held
// changes its speed by the acceleration up to the limit, and the navigator
// moves by kNavigatorFactor times the speed (so the top walking and
// strafing speed is 30 units a second and the top turn 150 degrees a
// second).
inline constexpr double kWalkAcceleration = 25.0;
inline constexpr double kWalkLimit = 15.0;
inline constexpr double kTurnAcceleration = 200.0;
inline constexpr double kTurnLimit = 75.0;
inline constexpr double kNavigatorFactor = 2.0;

// Facing values are dot(normalise(eye - point), view direction): -1 for a
// point straight ahead.

// Within this box around the eye (X and Z), and this close to straight
// ahead, an ingredient on a lane can be taken.
inline constexpr float kTakeReach = 5.0f;
inline constexpr float kTakeFacing = -0.6f;

// Placing looks at belt nodes and burgers closer than this, and a burger
// beats a node unless the node is nearer straight ahead by more than the
// advantage. kNoTarget is the facing value of "nothing in reach".
inline constexpr float kPlaceReach = 12.0f;
inline constexpr float kBurgerAdvantage = 0.05f;
inline constexpr float kNoTarget = 10000.0f;

// A delivery point closer than this and within about 41 degrees of straight
// ahead or of straight behind takes the burger.
inline constexpr float kDeliveryReach = 12.0f;
inline constexpr float kDeliveryFacing = 0.75f;

}  // namespace pp::play
