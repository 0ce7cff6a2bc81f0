#include <cmath>

#include <gtest/gtest.h>

#include "pp/engine/navigator.h"
#include "pp/engine/objects.h"
#include "test_util.h"

namespace pp::engine {
namespace {

using testing::Near;

// The game's set-up: the eye at (0, 2, 0) looking along -Z, virtual up Y,
// pitch locked to +-45 degrees.
struct Player {
  DummyCube eye;
  Navigator navigator;

  Player() {
    eye.Position = {0, 2, 0};
    eye.SetDirection({0, 0, -1});
    navigator.MovingObject = &eye;
    navigator.UseVirtualUp = true;
    navigator.VirtualUp = {0, 1, 0};
    navigator.AngleLock = true;
    navigator.MinAngle = -45;
    navigator.MaxAngle = 45;
  }
};

TEST(NavigatorTest, HorizontalAngleSigns) {
  struct Case {
    float turn;
    float heading;
    glm::vec3 direction;
  };
  const Case cases[] = {
      {90, 270, {1, 0, 0}},    // positive turns right
      {-90, 90, {-1, 0, 0}},   // turning left increases the heading
      {-180, 180, {0, 0, 1}},
      {-450, 90, {-1, 0, 0}},  // wrapped into [0, 360)
      {360, 0, {0, 0, -1}},
  };
  for (const Case& c : cases) {
    Player player;
    player.navigator.TurnHorizontal(c.turn);
    EXPECT_NEAR(player.navigator.CurrentHAngle(), c.heading, 1e-3) << c.turn;
    EXPECT_TRUE(Near(player.eye.Direction(), c.direction)) << c.turn;
  }
  // Turning by the current heading brings it back to 0.
  Player player;
  player.navigator.TurnHorizontal(-123);
  player.navigator.TurnHorizontal(player.navigator.CurrentHAngle());
  EXPECT_NEAR(player.navigator.CurrentHAngle(), 0, 1e-3);
  EXPECT_TRUE(Near(player.eye.Direction(), {0, 0, -1}));
}

TEST(NavigatorTest, VerticalAngleIsLockedAndMovesStayHorizontal) {
  Player player;
  player.navigator.TurnVertical(30);
  EXPECT_FLOAT_EQ(player.navigator.CurrentVAngle(), 30);
  player.navigator.TurnVertical(30);  // cut at the lock
  EXPECT_FLOAT_EQ(player.navigator.CurrentVAngle(), 45);
  EXPECT_TRUE(Near(player.eye.Direction(), {0, std::sqrt(0.5f), -std::sqrt(0.5f)}));
  player.navigator.TurnVertical(-100);
  EXPECT_FLOAT_EQ(player.navigator.CurrentVAngle(), -45);
  // The view tilt: setting the pitch to -T from any V.
  const float tilt = 22.5f;
  player.navigator.TurnVertical(-tilt - player.navigator.CurrentVAngle());
  EXPECT_FLOAT_EQ(player.navigator.CurrentVAngle(), -tilt);

  // Turning keeps the pitch; walking and strafing ignore it.
  player.navigator.TurnHorizontal(-90);  // face -X
  EXPECT_NEAR(player.eye.Direction().y, -std::sin(glm::radians(tilt)), 1e-5);
  player.navigator.MoveForward(3);
  EXPECT_TRUE(Near(player.eye.Position, {-3, 2, 0}));
  player.navigator.StrafeHorizontal(2);  // right of -X is -Z
  EXPECT_TRUE(Near(player.eye.Position, {-3, 2, -2}));
  player.navigator.StrafeHorizontal(-2);
  player.navigator.MoveForward(-3);
  EXPECT_TRUE(Near(player.eye.Position, {0, 2, 0}));
  // The object's own angles are not the navigator's business.
  EXPECT_EQ(player.eye.TurnAngle(), 0);
}

TEST(NavigatorTest, StateRoundTripsThroughTheBuffer) {
  Player player;
  NavigatorState state;
  player.navigator.SaveState(state);
  state.Rewind();

  player.navigator.TurnHorizontal(70);
  player.navigator.TurnVertical(-20);
  player.navigator.MoveForward(12);
  player.navigator.AngleLock = false;
  player.navigator.MaxAngle = 80;

  ASSERT_TRUE(player.navigator.RestoreState(state));
  EXPECT_EQ(state.ReadPosition, state.Bytes.size());
  state.Rewind();
  EXPECT_TRUE(Near(player.eye.Position, {0, 2, 0}));
  EXPECT_TRUE(Near(player.eye.Direction(), {0, 0, -1}));
  EXPECT_TRUE(Near(player.eye.Up(), {0, 1, 0}));
  EXPECT_EQ(player.navigator.CurrentHAngle(), 0);
  EXPECT_EQ(player.navigator.CurrentVAngle(), 0);
  EXPECT_TRUE(player.navigator.AngleLock);
  EXPECT_EQ(player.navigator.MaxAngle, 45);

  // A short buffer is refused and changes nothing.
  NavigatorState truncated = state;
  truncated.Bytes.pop_back();
  player.navigator.TurnHorizontal(10);
  EXPECT_FALSE(player.navigator.RestoreState(truncated));
  EXPECT_EQ(truncated.ReadPosition, 0u);
  EXPECT_NEAR(player.navigator.CurrentHAngle(), 350, 1e-3);
}

}  // namespace
}  // namespace pp::engine
