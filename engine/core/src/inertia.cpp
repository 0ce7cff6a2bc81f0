#include "pp/engine/inertia.h"

#include <algorithm>
#include <cmath>

#include "pp/engine/scene_object.h"

namespace pp::engine {

namespace {
constexpr double kMaxDampingStep = 0.01;  // seconds
}  // namespace

double Damping::Apply(double speed, double deltaTime) const {
  if (deltaTime <= 0.0 || speed == 0.0) return speed;
  const int steps = static_cast<int>(std::ceil(deltaTime / kMaxDampingStep));
  const double h = deltaTime / steps;
  double magnitude = std::abs(speed);
  for (int i = 0; i < steps && magnitude > 0.0; ++i) {
    // The linear and quadratic terms decay the speed exponentially (exact for
    // the linear term, and never reversing it); the constant term is cut off
    // at zero.
    magnitude = magnitude * std::exp(-(Linear + Quadratic * magnitude) * h) - Constant * h;
    magnitude = std::max(magnitude, 0.0);
  }
  return std::copysign(magnitude, speed);
}

void Inertia::ApplyTorque(double deltaTime, double turnTorque, double rollTorque,
                          double pitchTorque) {
  if (!(Mass > 0.0)) return;
  TurnSpeed += turnTorque / Mass * deltaTime;
  RollSpeed += rollTorque / Mass * deltaTime;
  PitchSpeed += pitchTorque / Mass * deltaTime;
}

void Inertia::DoProgress(double deltaTime) {
  SceneObject& object = Owner();
  object.Turn(static_cast<float>(TurnSpeed * deltaTime));
  object.Roll(static_cast<float>(RollSpeed * deltaTime));
  object.Pitch(static_cast<float>(PitchSpeed * deltaTime));
  if (!DampingEnabled) return;
  TurnSpeed = RotationDamping.Apply(TurnSpeed, deltaTime);
  RollSpeed = RotationDamping.Apply(RollSpeed, deltaTime);
  PitchSpeed = RotationDamping.Apply(PitchSpeed, deltaTime);
}

}  // namespace pp::engine
