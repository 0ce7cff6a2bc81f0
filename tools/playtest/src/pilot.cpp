#include "pilot.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace pp::playtest {
namespace {

// The walking rules as a player learns them: speeds change by 25 a second
// (turning by 200), up to 15 (75); the eye covers twice the speed in units
// (degrees) a second.
constexpr double kWalkAcceleration = 25.0;
constexpr double kWalkLimit = 15.0;
constexpr double kTurnAcceleration = 200.0;
constexpr double kTurnLimit = 75.0;

constexpr float kPlaceTolerance = 0.25f;  // units
constexpr float kHeadingTolerance = 1.0f;  // degrees

double Radians(double degrees) { return degrees * std::numbers::pi / 180.0; }

// -180 to 180.
float HeadingError(float goal, float now) {
  float error = std::fmod(goal - now, 360.0f);
  if (error > 180.0f) error -= 360.0f;
  if (error < -180.0f) error += 360.0f;
  return error;
}

// +1, -1 or 0 (no key: the speed brakes toward 0). The wanted speed is one
// from which braking (at `acceleration`) stops within `slack` of the error:
// with the factor 2 of the rules the eye needs speed^2 / acceleration to
// stop.
int AxisKey(double error, double speed, double acceleration, double limit, double tolerance) {
  constexpr double kSlack = 0.8;
  double want = 0.0;
  if (std::abs(error) > tolerance) {
    want = std::copysign(std::min(limit, std::sqrt(kSlack * acceleration * std::abs(error))), error);
  }
  if (speed < want) return speed < 0 && want <= 0 ? 0 : +1;
  if (speed > want) return speed > 0 && want >= 0 ? 0 : -1;
  return 0;
}

}  // namespace

float HeadingTowards(float fromX, float fromZ, float toX, float toZ) {
  const double degrees = std::atan2(-(toX - fromX), -(toZ - fromZ)) * 180.0 / std::numbers::pi;
  return static_cast<float>(degrees < 0 ? degrees + 360.0 : degrees);
}

bool Still(const game::TKitchen& k) {
  return k.Play.ForwardSpeed == 0 && k.Play.StrafeSpeed == 0 && k.Play.TurnSpeed == 0;
}

bool AtPose(const game::TKitchen& k, const Pose& goal) {
  const glm::vec3& eye = k.Objects.PlayerEye.Position;
  return std::hypot(goal.X - eye.x, goal.Z - eye.z) <= kPlaceTolerance &&
         std::abs(HeadingError(goal.H, k.Objects.Navigator.CurrentHAngle())) <= kHeadingTolerance;
}

play::InputSnapshot Steer(const game::TKitchen& k, const Pose& goal) {
  const glm::vec3& eye = k.Objects.PlayerEye.Position;
  const double h = Radians(k.Objects.Navigator.CurrentHAngle());
  const double dx = goal.X - eye.x;
  const double dz = goal.Z - eye.z;
  play::InputSnapshot keys;
  if (std::hypot(dx, dz) > kPlaceTolerance) {
    // Forward is (-sin H, -cos H) on the floor, right is (cos H, -sin H).
    const double ahead = -dx * std::sin(h) - dz * std::cos(h);
    const double right = dx * std::cos(h) - dz * std::sin(h);
    const int walk = AxisKey(ahead, k.Play.ForwardSpeed, kWalkAcceleration, kWalkLimit, 0.0);
    const int slide = AxisKey(right, k.Play.StrafeSpeed, kWalkAcceleration, kWalkLimit, 0.0);
    keys.Shift = true;
    keys.Up = walk > 0;
    keys.Down = walk < 0;
    keys.Right = slide > 0;
    keys.Left = slide < 0;
    return keys;
  }
  // Turning left (the Left key lowers the turn speed) raises the heading.
  const float error = HeadingError(goal.H, k.Objects.Navigator.CurrentHAngle());
  const int turn = AxisKey(error, -k.Play.TurnSpeed, kTurnAcceleration, kTurnLimit, kHeadingTolerance);
  keys.Left = turn > 0;
  keys.Right = turn < 0;
  return keys;
}

}  // namespace pp::playtest
