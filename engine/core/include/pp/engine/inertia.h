// Inertia: rotation speeds that turn an object every step and slow down
// under damping.
#pragma once

#include "pp/engine/behaviour.h"

namespace pp::engine {

// Deceleration (degrees per second squared) for a speed v:
// Constant + Linear * |v| + Quadratic * v^2, acting against the speed and
// never reversing it.
struct Damping {
  double Constant = 0.0;
  double Linear = 0.0;
  double Quadratic = 0.0;

  // The speed after deltaTime seconds of damping, integrated in sub-steps of
  // at most 10 ms: exact for linear damping alone, stable for any
  // coefficients, and close to the exact solution for the others.
  double Apply(double speed, double deltaTime) const;
};

class Inertia : public Behaviour {
 public:
  explicit Inertia(SceneObject& owner) : Behaviour(owner) {}

  double Mass = 1.0;
  double TurnSpeed = 0.0;   // degrees per second, about the object's Up
  double RollSpeed = 0.0;   // about its Direction
  double PitchSpeed = 0.0;  // about its right vector
  bool DampingEnabled = true;
  Damping RotationDamping;

  // Changes each speed by torque / Mass * deltaTime. A Mass of zero or less
  // takes no torque.
  void ApplyTorque(double deltaTime, double turnTorque, double rollTorque,
                   double pitchTorque);

  // Turns, rolls and pitches the object by its speeds times deltaTime, then
  // damps the speeds.
  void DoProgress(double deltaTime) override;
};

}  // namespace pp::engine
