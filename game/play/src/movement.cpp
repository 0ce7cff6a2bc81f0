#include <algorithm>
#include <cmath>

#include <glm/trigonometric.hpp>

#include "pp/play/kitchen_play.h"

namespace pp::play {

namespace {

// Per second of frame time. The navigator moves by twice the speed, so the
// top walking and strafing speed is 30 units a second and the top turn 150
// degrees a second.
constexpr double kWalkAcceleration = 25.0;
constexpr double kWalkLimit = 15.0;
constexpr double kTurnAcceleration = 200.0;
constexpr double kTurnLimit = 75.0;
constexpr double kNavigatorFactor = 2.0;

// The walkable floor of the hall.
constexpr float kMinX = -30.0f, kMaxX = 35.0f;
constexpr float kMinZ = -22.0f, kMaxZ = 35.0f;

constexpr float kEyeHeight = 2.0f;
constexpr double kBobAmplitude = 0.5;
constexpr double kBobRate = 75.0;

// One speed for one frame. Each key held pushes it by `step` (two opposite
// keys cancel yet still count as held); with no key held it brakes by `step`
// toward 0, and only while a key is held is it kept within `limit`.
double NextSpeed(double speed, bool plusKey, bool minusKey, double step, double limit) {
  if (plusKey) speed += step;
  if (minusKey) speed -= step;
  if (!plusKey && !minusKey) {
    if (std::abs(speed) < step) return 0.0;
    return speed - std::copysign(step, speed);
  }
  if (std::abs(speed) > limit) return std::copysign(limit, speed);
  return speed;
}

// How far the view tilts down toward one wall, 0 to 90: nothing 10 units or
// more from the wall, growing as the wall nears, strongest when facing the
// wall head-on (h is the heading relative to facing it) and nothing when
// facing away.
double WallTilt(double distanceFromWall, double h) {
  if (distanceFromWall >= 10.0 || h <= -90.0 || h >= 90.0) return 0.0;
  const double k = (10.0 - distanceFromWall) * 4.5;
  return 2.0 * (90.0 - std::abs(h)) * k / 90.0;
}

}  // namespace

void TKitchenPlay::MovePlayer(double deltaTime, const InputSnapshot& input) {
  if (input.Escape) state_.GameOverFlag = true;
  engine::Navigator& navigator = k_.Navigator;

  const double walkStep = kWalkAcceleration * deltaTime;
  ForwardSpeed = NextSpeed(ForwardSpeed, input.Up, input.Down, walkStep, kWalkLimit);
  if (ForwardSpeed != 0) navigator.MoveForward(static_cast<float>(ForwardSpeed * deltaTime * kNavigatorFactor));

  // Shift turns the side keys from turning into strafing.
  const bool strafing = input.Shift;
  StrafeSpeed = NextSpeed(StrafeSpeed, strafing && input.Right, strafing && input.Left, walkStep,
                          kWalkLimit);
  if (StrafeSpeed != 0) {
    navigator.StrafeHorizontal(static_cast<float>(StrafeSpeed * deltaTime * kNavigatorFactor));
  }

  TurnSpeed = NextSpeed(TurnSpeed, !strafing && input.Right, !strafing && input.Left,
                        kTurnAcceleration * deltaTime, kTurnLimit);
  if (TurnSpeed != 0) navigator.TurnHorizontal(static_cast<float>(TurnSpeed * deltaTime * kNavigatorFactor));

  glm::vec3& eye = k_.PlayerEye.Position;
  eye.x = std::clamp(eye.x, kMinX, kMaxX);
  eye.z = std::clamp(eye.z, kMinZ, kMaxZ);

  BobHead(deltaTime);
  TiltViewTowardBelts();
}

// The eye bobs with whichever of walking and strafing is faster; standing
// still keeps the eye at the height it had.
void TKitchenPlay::BobHead(double deltaTime) {
  const double speed = std::abs(StrafeSpeed) > std::abs(ForwardSpeed) ? StrafeSpeed : ForwardSpeed;
  BobPhase += speed / 2 * deltaTime * kBobRate;
  if (BobPhase > 360) BobPhase -= 360;
  if (BobPhase < 0) BobPhase += 360;
  k_.PlayerEye.Position.y =
      static_cast<float>(kEyeHeight + kBobAmplitude * std::sin(glm::radians(BobPhase)));
}

// Near the left, back and front walls the view tilts down toward the belts
// that run along them, more the nearer the wall and the more the player faces
// it; the front wall counts only away from the back wall. The pitch is set
// outright every frame, so elsewhere the view is level at once.
void TKitchenPlay::TiltViewTowardBelts() {
  const double x = k_.PlayerEye.Position.x;
  const double z = k_.PlayerEye.Position.z;
  const double heading = k_.Navigator.CurrentHAngle();

  // Facing -X is heading 90, facing -Z heading 0, facing +Z heading 180.
  const double leftWall = WallTilt(x - kMinX, heading - 90);
  double frontOrBackWall = 0.0;
  if (z < -12) {
    frontOrBackWall = WallTilt(z - kMinZ, heading > 270 ? heading - 360 : heading);
  } else if (z > 25) {
    frontOrBackWall = WallTilt(kMaxZ - z, heading - 180);
  }

  const float pitch = static_cast<float>(-(leftWall + frontOrBackWall) / 2);
  const float current = k_.Navigator.CurrentVAngle();
  if (current != pitch) k_.Navigator.TurnVertical(pitch - current);
}

}  // namespace pp::play
