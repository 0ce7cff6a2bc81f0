// Where the player's eye may go and how the view tilts down toward the belts
// near the walls. The rules of play apply both every frame; the render tests
// and the data builder's tests pose the eye by the same rule, so the view
// they check is the one the player sees.
#pragma once

#include <cmath>

namespace pp::world {

// The walkable floor of the hall: the box the eye is kept in.
inline constexpr float kEyeMinX = -30.0f, kEyeMaxX = 35.0f;
inline constexpr float kEyeMinZ = -22.0f, kEyeMaxZ = 35.0f;

// The eye looks at most this many degrees up or down (the navigator's angle
// lock).
inline constexpr float kViewPitchLimit = 45.0f;

// How far the view tilts down toward one wall, 0 to 90: nothing 10 units or
// more from the wall, growing as the wall nears, strongest when facing the
// wall head-on (h is the heading relative to facing it) and nothing when
// facing away.
inline double WallTilt(double distanceFromWall, double h) {
  if (distanceFromWall >= 10.0 || h <= -90.0 || h >= 90.0) return 0.0;
  const double k = (10.0 - distanceFromWall) * 4.5;
  return 2.0 * (90.0 - std::abs(h)) * k / 90.0;
}

// Degrees of downward tilt at eye X, Z facing `heading` (0 faces -Z, 90 faces
// -X, 180 faces +Z): near the left, back and front walls the view tilts
// toward the belts that run along them, more the nearer the wall and the
// more the eye faces it; the front wall counts only away from the back wall.
// Up to 90 degrees; the view itself stops at kViewPitchLimit.
inline double ViewTiltTowardBelts(double x, double z, double heading) {
  const double leftWall = WallTilt(x - kEyeMinX, heading - 90);
  double frontOrBackWall = 0.0;
  if (z < -12) {
    frontOrBackWall = WallTilt(z - kEyeMinZ, heading > 270 ? heading - 360 : heading);
  } else if (z > 25) {
    frontOrBackWall = WallTilt(kEyeMaxZ - z, heading - 180);
  }
  return (leftWall + frontOrBackWall) / 2;
}

}  // namespace pp::world
