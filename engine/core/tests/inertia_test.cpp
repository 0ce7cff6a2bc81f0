/*
 * Checks how Inertia damps speeds and turns its object, through both Scene::DoProgress and direct
 * calls to the behaviour. It covers exponential decay under linear damping, clamping so that
 * damping cannot flip a speed's sign, and the balance between torque and damping.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "pp/engine/inertia.h"
#include "pp/engine/objects.h"
#include "pp/engine/scene.h"

namespace pp::engine {
namespace {

TEST(InertiaTest, LinearDampingDecaysExponentiallyAndTurnsByTheSpeed) {
  Scene scene;
  auto& recycler = scene.Objects().AddNewChild<DummyCube>();
  Inertia& inertia = recycler.GetOrCreateInertia();
  inertia.RotationDamping = {0.0, 0.5, 0.0};
  inertia.TurnSpeed = 100;
  double expectedTurn = 0;
  for (int i = 0; i < 60; ++i) {
    // The speed before each step, times 1/60, is added up to give the turn that the test expects.
    expectedTurn += inertia.TurnSpeed / 60;
    scene.DoProgress(1.0 / 60);
  }
  // Linear damping 0.5 for one second: 100·e^-0.5 ≈ 60.65.
  EXPECT_NEAR(inertia.TurnSpeed, 100 * std::exp(-0.5), 1e-6);
  // The object turned by each step's speed times the step.
  EXPECT_NEAR(recycler.TurnAngle(), expectedTurn, 1e-3);
  // The step sum must be near the exact integral of 100·e^(-0.5 t) over one second, 200(1 -
  // e^-0.5) ≈ 78.7.
  EXPECT_NEAR(expectedTurn, 200 * (1 - std::exp(-0.5)), 0.5);
}

TEST(InertiaTest, DampingNeverReversesASpeed) {
  struct Case {
    const char* name;
    Damping damping;
    double speed;
    double step;
  };
  const Case cases[] = {
      {"constant", {50, 0, 0}, 10, 0.25},
      {"constant, negative speed", {50, 0, 0}, -10, 0.25},
      {"strong linear", {0, 1000, 0}, 10, 0.25},
      {"strong quadratic", {0, 0, 1000}, -500, 0.25},
  };
  for (const Case& c : cases) {
    const double after = c.damping.Apply(c.speed, c.step);
    EXPECT_GE(after * c.speed, 0.0) << c.name;
    EXPECT_LT(std::abs(after), std::abs(c.speed)) << c.name;
  }
  // Constant damping 50 over 0.25 s would remove 12.5 from a speed of 10, so the result stops at
  // exactly zero.
  EXPECT_EQ((Damping{50, 0, 0}.Apply(10, 0.25)), 0.0);
  EXPECT_EQ((Damping{}.Apply(10, 0.25)), 10.0);
}

TEST(InertiaTest, TorqueAgainstLinearDampingSettlesAtTheBalance) {
  // The recycler: a turn torque of -1000 per second while busy, linear
  // damping 0.5: the speed settles where 1000 = 0.5 |v|.
  DummyCube recycler;
  Inertia& inertia = recycler.GetOrCreateInertia();
  inertia.RotationDamping.Linear = 0.5;
  const double dt = 1.0 / 60;
  inertia.ApplyTorque(dt, -1000, 0, 0);
  // With the default mass, the test expects one torque step to add torque × dt ≈ -16.67.
  EXPECT_NEAR(inertia.TurnSpeed, -1000 * dt, 1e-9);
  for (int i = 0; i < 60 * 30; ++i) {
    inertia.DoProgress(dt);
    inertia.ApplyTorque(dt, -1000, 0, 0);
  }
  // Balance: |v| = 1000 / 0.5 = 2000. After 30 s with a 2 s time constant the speed is within the
  // 20 tolerance.
  EXPECT_NEAR(inertia.TurnSpeed, -2000, 20);

  inertia.Mass = 0;  // no mass takes no torque rather than dividing by zero
  inertia.ApplyTorque(dt, -1000, 5, 5);
  EXPECT_TRUE(std::isfinite(inertia.TurnSpeed));
  EXPECT_EQ(inertia.RollSpeed, 0);
}

}  // namespace
}  // namespace pp::engine
