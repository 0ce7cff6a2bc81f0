#include <algorithm>
#include <cmath>

#include <glm/trigonometric.hpp>

#include "pp/play/kitchen_play.h"
#include "pp/play/player_limits.h"
#include "pp/world/view_tilt.h"

namespace pp::play {

namespace {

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
  eye.x = std::clamp(eye.x, world::kEyeMinX, world::kEyeMaxX);
  eye.z = std::clamp(eye.z, world::kEyeMinZ, world::kEyeMaxZ);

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

// The view tilts toward the belts by the hall's rule. The pitch is set
// outright every frame, so away from the walls the view is level at once.
void TKitchenPlay::TiltViewTowardBelts() {
  const glm::vec3& eye = k_.PlayerEye.Position;
  const double tilt = world::ViewTiltTowardBelts(eye.x, eye.z, k_.Navigator.CurrentHAngle());
  const float pitch = static_cast<float>(-tilt);
  const float current = k_.Navigator.CurrentVAngle();
  if (current != pitch) k_.Navigator.TurnVertical(pitch - current);
}

}  // namespace pp::play
