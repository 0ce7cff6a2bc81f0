#include "pp/playtest/pilot.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "pp/play/player_limits.h"

namespace pp::playtest {
namespace {

using play::kNavigatorFactor;
using play::kTurnAcceleration;
using play::kTurnLimit;
using play::kWalkAcceleration;
using play::kWalkLimit;

constexpr double kPlaceTolerance = 0.25;   // units
constexpr double kHeadingTolerance = 1.0;  // degrees

// From rest one frame of a key gives the speed acceleration * step and
// moves the eye kNavigatorFactor times that times the step: nothing finer can be reached.
double PlaceTolerance(double step) {
  return std::max(kPlaceTolerance, kNavigatorFactor * kWalkAcceleration * step * step);
}
double HeadingTolerance(double step) {
  return std::max(kHeadingTolerance, kNavigatorFactor * kTurnAcceleration * step * step);
}

double Radians(double degrees) { return degrees * std::numbers::pi / 180.0; }

// -180 to 180.
float HeadingError(float goal, float now) {
  float error = std::fmod(goal - now, 360.0f);
  if (error > 180.0f) error -= 360.0f;
  if (error < -180.0f) error += 360.0f;
  return error;
}

struct Axis {
  double Acceleration;  // speed gained or lost in a second
  double Limit;
  double Step;  // the frame's length
};

// How far the eye goes from a frame in which the speed is `speed` until it
// has braked to a stop, no key pressed after that frame: each frame moves
// it twice the speed times the frame's length, and braking snaps a speed
// below one frame's change to 0.
double StoppingTravel(double speed, const Axis& axis) {
  const double brake = axis.Acceleration * axis.Step;
  double travel = 0.0;
  for (double v = speed; v > 0; v = v >= brake ? v - brake : 0.0) travel += kNavigatorFactor * v * axis.Step;
  return travel;
}

// +1, -1 or 0 (no key: the speed brakes toward 0) for one speed. A key
// toward the goal is pressed while braking from the speed it gives still
// stops within `tolerance` past the goal; otherwise the speed brakes. So
// the eye comes to rest on the goal, to the nearest a tap can reach.
int AxisKey(double error, double speed, const Axis& axis, double tolerance) {
  const int toward = error >= 0 ? +1 : -1;
  const double distance = std::abs(error);
  const double v = toward * speed;  // along the way to the goal
  if (v < 0) return toward;         // going away: turn back
  if (distance <= tolerance && v == 0) return 0;
  const double pressed = std::min(v + axis.Acceleration * axis.Step, axis.Limit);
  return StoppingTravel(pressed, axis) <= distance + tolerance ? toward : 0;
}

}  // namespace

float HeadingTowards(float fromX, float fromZ, float toX, float toZ) {
  const double degrees = std::atan2(-(toX - fromX), -(toZ - fromZ)) * 180.0 / std::numbers::pi;
  return static_cast<float>(degrees < 0 ? degrees + 360.0 : degrees);
}

bool Still(const frame::TKitchen& k) {
  return k.Play.View().ForwardSpeed == 0 && k.Play.View().StrafeSpeed == 0 && k.Play.View().TurnSpeed == 0;
}

bool AtPose(const frame::TKitchen& k, const Pose& goal, double step) {
  const glm::vec3& eye = k.Objects.PlayerEye.Position;
  return std::hypot(goal.X - eye.x, goal.Z - eye.z) <= PlaceTolerance(step) &&
         std::abs(HeadingError(goal.H, k.Objects.Navigator.CurrentHAngle())) <= HeadingTolerance(step);
}

play::InputSnapshot Steer(const frame::TKitchen& k, const Pose& goal, double step) {
  const glm::vec3& eye = k.Objects.PlayerEye.Position;
  const double h = Radians(k.Objects.Navigator.CurrentHAngle());
  const double dx = goal.X - eye.x;
  const double dz = goal.Z - eye.z;
  play::InputSnapshot keys;
  if (std::hypot(dx, dz) > PlaceTolerance(step)) {
    // Forward is (-sin H, -cos H) on the floor, right is (cos H, -sin H).
    const double ahead = -dx * std::sin(h) - dz * std::cos(h);
    const double right = dx * std::cos(h) - dz * std::sin(h);
    const Axis walking{kWalkAcceleration, kWalkLimit, step};
    const double tolerance = PlaceTolerance(step) / 2;
    const int walk = AxisKey(ahead, k.Play.View().ForwardSpeed, walking, tolerance);
    const int slide = AxisKey(right, k.Play.View().StrafeSpeed, walking, tolerance);
    keys.Shift = true;
    keys.Up = walk > 0;
    keys.Down = walk < 0;
    keys.Right = slide > 0;
    keys.Left = slide < 0;
    return keys;
  }
  // Turning left (the Left key lowers the turn speed) raises the heading.
  const float error = HeadingError(goal.H, k.Objects.Navigator.CurrentHAngle());
  const int turn =
      AxisKey(error, -k.Play.View().TurnSpeed, {kTurnAcceleration, kTurnLimit, step}, HeadingTolerance(step) / 2);
  keys.Left = turn > 0;
  keys.Right = turn < 0;
  return keys;
}

}  // namespace pp::playtest
