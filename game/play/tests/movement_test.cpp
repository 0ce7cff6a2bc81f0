// Walking, strafing and turning with the keys, the hall's bounds, the head
// bob and the view's tilt toward the belts.
#include <cmath>

#include "play_fixture.h"

namespace pp::play {
namespace {

// Hold runs round(seconds / 0.02) frames: 0.3 s is 15 frames and 0.38 s is 19.
constexpr double kFrame = 0.02;

class MovementTest : public testing::PlayFixture {
 protected:
  MovementTest() { play.StartDay(0); }

  void Hold(const InputSnapshot& keys, double seconds) {
    // lround guards against a quotient such as 0.58 / 0.02 landing just below an integer and
    // losing a frame.
    for (int i = 0; i < static_cast<int>(std::lround(seconds / kFrame)); ++i) Frame(kFrame, keys);
  }

  // Heading h (0 faces -Z, 90 faces -X) at a place on the floor.
  void StandAt(float x, float z, float heading) {
    // Turns by -heading from the current angle, so the final heading equals `heading` only from a
    // navigator at 0, as after StartDay.
    scene.Navigator.TurnHorizontal(-heading);
    scene.PlayerEye.Position = {x, 2.0f, z};
  }
};

struct SpeedCase {
  const char* name;
  InputSnapshot keys;
  double seconds;
  // Expected speeds after `seconds`: walking and strafing gain 25 per second up to 15, and turning
  // gains 200 per second up to 75.
  double forward, strafe, turn;
};

class SpeedTest : public MovementTest, public ::testing::WithParamInterface<SpeedCase> {};

// For example, UpHalfway gives 15 frames of 0.02 s at 25 per second, reaching 7.5.
// RightTopTurnAfter0375 reaches 75 after 0.375 s and is held 19 frames to be sure.
TEST_P(SpeedTest, KeysAccelerateUpToTheLimit) {
  const SpeedCase& c = GetParam();
  Hold(c.keys, c.seconds);
  EXPECT_NEAR(data.ForwardSpeed, c.forward, 1e-9);
  EXPECT_NEAR(data.StrafeSpeed, c.strafe, 1e-9);
  EXPECT_NEAR(data.TurnSpeed, c.turn, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, SpeedTest,
    ::testing::Values(SpeedCase{"UpHalfway", {.Up = true}, 0.3, 7.5, 0, 0},
                      SpeedCase{"UpTopAfter06", {.Up = true}, 0.6, 15, 0, 0},
                      SpeedCase{"UpStaysAtTop", {.Up = true}, 1.0, 15, 0, 0},
                      SpeedCase{"Down", {.Down = true}, 1.0, -15, 0, 0},
                      SpeedCase{"UpAndDownCancel", {.Up = true, .Down = true}, 1.0, 0, 0, 0},
                      SpeedCase{"ShiftLeftStrafes", {.Left = true, .Shift = true}, 1.0, 0, -15, 0},
                      SpeedCase{"ShiftRightStrafes", {.Right = true, .Shift = true}, 0.3, 0, 7.5, 0},
                      SpeedCase{"LeftTurns", {.Left = true}, 1.0, 0, 0, -75},
                      SpeedCase{"RightTopTurnAfter0375", {.Right = true}, 0.38, 0, 0, 75},
                      SpeedCase{"ShiftAloneDoesNothing", {.Shift = true}, 1.0, 0, 0, 0}),
    [](const ::testing::TestParamInfo<SpeedCase>& info) { return info.param.name; });

// ForwardSpeed 15 moves the eye 30 units a second: 0.2 s at heading 0 takes Z down by 6 and leaves
// X alone.
TEST_F(MovementTest, TopSpeedWalksThirtyUnitsASecond) {
  Hold({.Up = true}, 0.6);
  const float z = scene.PlayerEye.Position.z;
  Hold({.Up = true}, 0.2);
  EXPECT_NEAR(scene.PlayerEye.Position.z, z - 6.0f, 1e-4f);
  EXPECT_NEAR(scene.PlayerEye.Position.x, 0.0f, 1e-4f);
}

TEST_F(MovementTest, ReleasingTheKeysStopsWithinSixTenths) {
  Hold({.Up = true, .Right = true}, 0.6);
  ASSERT_EQ(data.ForwardSpeed, 15);
  // Braking at 25 per second from 15 leaves 0.5 after 0.58 s and reaches 0 with the next 0.02 s.
  Hold({}, 0.58);
  EXPECT_GT(data.ForwardSpeed, 0);
  Hold({}, 0.02);
  EXPECT_EQ(data.ForwardSpeed, 0);
  EXPECT_EQ(data.TurnSpeed, 0) << "a turn brakes eight times as hard";

  const glm::vec3 stopped = scene.PlayerEye.Position;
  const float heading = scene.Navigator.CurrentHAngle();
  Hold({}, 0.5);
  EXPECT_EQ(scene.PlayerEye.Position, stopped) << "standing still keeps the eye where it was";
  EXPECT_EQ(scene.Navigator.CurrentHAngle(), heading);
}

// The turn from Right brakes at 200 per second while Shift+Left strafes: 75 - 200 * 0.2 = 35, and
// 0 after 0.4 s. Meanwhile the strafe reaches -25 * 0.4 = -10.
TEST_F(MovementTest, ShiftWithLeftSlidesLeftWhileATurnBrakes) {
  Hold({.Right = true}, 0.4);
  ASSERT_EQ(data.TurnSpeed, 75);
  const float heading = scene.Navigator.CurrentHAngle();

  Hold({.Left = true, .Shift = true}, 0.2);
  EXPECT_NEAR(data.TurnSpeed, 35, 1e-9);
  EXPECT_LT(scene.Navigator.CurrentHAngle(), heading) << "still turning right while it brakes";
  Hold({.Left = true, .Shift = true}, 0.2);
  EXPECT_EQ(data.TurnSpeed, 0);
  EXPECT_NEAR(data.StrafeSpeed, -10, 1e-9);

  // Facing along -Z, left is -X: the eye slides sideways, not forward.
  play.StartDay(1);
  // The speeds are zeroed by hand so the slide below starts from rest.
  data.TurnSpeed = 0;
  data.StrafeSpeed = 0;
  Hold({.Left = true, .Shift = true}, 0.6);
  EXPECT_LT(scene.PlayerEye.Position.x, -1.0f);
  EXPECT_NEAR(scene.PlayerEye.Position.z, 0.0f, 1e-4f);
  EXPECT_EQ(scene.Navigator.CurrentHAngle(), 0.0f);
}

// A TurnSpeed of -75 raises the heading at twice its size, 150 degrees a second, so 0.2 s adds 30.
TEST_F(MovementTest, TurningLeftRaisesTheHeadingAtOneHundredFiftyDegreesASecond) {
  Hold({.Left = true}, 0.38);
  ASSERT_EQ(data.TurnSpeed, -75);
  const float heading = scene.Navigator.CurrentHAngle();
  Hold({.Left = true}, 0.2);
  EXPECT_NEAR(scene.Navigator.CurrentHAngle(), heading + 30.0f, 1e-3f);
}

struct BoundsCase {
  const char* name;
  InputSnapshot keys;
  float heading;
  glm::vec3 expected;
};

class BoundsTest : public MovementTest, public ::testing::WithParamInterface<BoundsCase> {};

// Four seconds at top speed covers more than any wall distance, so the eye ends against the bound:
// X in -30..35, Z in -22..35.
TEST_P(BoundsTest, TheEyeStaysInsideTheHall) {
  const BoundsCase& c = GetParam();
  scene.Navigator.TurnHorizontal(-c.heading);
  Hold(c.keys, 4.0);
  EXPECT_NEAR(scene.PlayerEye.Position.x, c.expected.x, 1e-3f);
  EXPECT_NEAR(scene.PlayerEye.Position.z, c.expected.z, 1e-3f);
}

// CornerAtFortyFive heads between -X and -Z and ends clamped at both bounds, (-30, -22).
INSTANTIATE_TEST_SUITE_P(
    Walls, BoundsTest,
    ::testing::Values(BoundsCase{"Back", {.Up = true}, 0, {0, 0, -22}},
                      BoundsCase{"Front", {.Down = true}, 0, {0, 0, 35}},
                      BoundsCase{"Left", {.Left = true, .Shift = true}, 0, {-30, 0, 0}},
                      BoundsCase{"Right", {.Right = true, .Shift = true}, 0, {35, 0, 0}},
                      BoundsCase{"CornerAtFortyFive", {.Up = true}, 45, {-30, 0, -22}}),
    [](const ::testing::TestParamInfo<BoundsCase>& info) { return info.param.name; });

// Backward walking runs the bob phase down from 360 at the same rate, so after equal times the
// phase is 360 minus the forward phase. The eye height mirrors about Y 2.
TEST_F(MovementTest, WalkingBackwardBobsWithTheSameRhythm) {
  Hold({.Up = true}, 0.5);
  const double forwardPhase = data.BobPhase;
  const float forwardHeight = scene.PlayerEye.Position.y;

  play.StartDay(1);
  data.ForwardSpeed = 0;
  data.BobPhase = 0;
  Hold({.Down = true}, 0.5);
  EXPECT_NEAR(data.BobPhase, 360 - forwardPhase, 1e-9);
  EXPECT_NEAR(scene.PlayerEye.Position.y - 2, 2 - forwardHeight, 1e-5f);
  // Makes sure the bob is large enough that the mirror check is not trivially met.
  EXPECT_GT(std::abs(forwardHeight - 2), 0.1f);
}

TEST_F(MovementTest, StrafingBobsWhenItIsTheFasterMotion) {
  Hold({.Left = true, .Shift = true}, 0.2);
  // Strafe -5 at the end: the phase has gone down by the sum of s / 2 * dt * 75.
  EXPECT_GT(data.BobPhase, 300);
  // Eye height is 2 plus 0.5 times the sine of the bob phase in degrees.
  EXPECT_NEAR(scene.PlayerEye.Position.y, 2 + 0.5 * std::sin(data.BobPhase * M_PI / 180), 1e-5);
}

struct TiltCase {
  const char* name;
  float x, z, heading;
  float expectedPitch;
};

class TiltTest : public MovementTest, public ::testing::WithParamInterface<TiltCase> {};

TEST_P(TiltTest, TheViewTiltsDownTowardTheBelts) {
  const TiltCase& c = GetParam();
  StandAt(c.x, c.z, c.heading);
  Frame(kFrame);
  EXPECT_NEAR(scene.Navigator.CurrentVAngle(), c.expectedPitch, 1e-3f);
  // The eye's direction has a Y component equal to the sine of the pitch, so the view really
  // tilts.
  EXPECT_NEAR(scene.PlayerEye.Direction().y, std::sin(c.expectedPitch * M_PI / 180), 1e-4);
}

// Pitch depends on the wall being faced and the distance to it. At the front wall at Z 30 facing
// it gives -22.5, the corner facing it gives -45, and facing away or sideways stays level.
INSTANTIATE_TEST_SUITE_P(
    Places, TiltTest,
    ::testing::Values(TiltCase{"CornerFacing45", -30, -22, 45, -45},
                      TiltCase{"FrontAtZ30Facing180", 0, 30, 180, -22.5f},
                      TiltCase{"FrontFacingAway", 0, 30, 0, 0},
                      TiltCase{"LeftWallFacingIt", -25, 0, 90, -22.5f},
                      TiltCase{"LeftWallFacingAway", -25, 0, 270, 0},
                      TiltCase{"BackWallAt300", 0, -20, 300, -12},
                      TiltCase{"BackWallSideways", 0, -22, 90, 0},
                      TiltCase{"MiddleOfTheHall", 0, 0, 0, 0}),
    [](const ::testing::TestParamInfo<TiltCase>& info) { return info.param.name; });

TEST_F(MovementTest, WalkingIntoTheCornerTiltsTheViewAndLeavingLevelsIt) {
  scene.Navigator.TurnHorizontal(-45);
  // Three seconds at heading 45 reaches the (-30, -22) corner, where the tilt is -45.
  Hold({.Up = true}, 3.0);
  EXPECT_NEAR(scene.Navigator.CurrentVAngle(), -45, 1e-3f);

  StandAt(0, 0, 0);
  // Back in the middle a single frame restores the level view.
  Frame(kFrame);
  EXPECT_NEAR(scene.Navigator.CurrentVAngle(), 0, 1e-6f);
  EXPECT_NEAR(scene.PlayerEye.Direction().y, 0, 1e-5f);
}

}  // namespace
}  // namespace pp::play
