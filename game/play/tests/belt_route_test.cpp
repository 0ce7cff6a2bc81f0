// The engine's path travel on the game's own main-belt route (the hall
// plan's 45 nodes) at the speeds of a working day and of the menu flight:
// segment lengths and speeds give the times, node by node.
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <gtest/gtest.h>

#include "pp/engine/path_movement.h"
#include "pp/engine/objects.h"
#include "pp/engine/scene.h"
#include "pp/world/hall_plan.h"
#include "test_util.h"

namespace pp::engine {
namespace {

using testing::Near;

// The route with a day's speeds: node 0, the slope down from the bread
// source, at 14 x factor, the rest at 8.904 x factor.
void BuildBeltPath(MovementPath& path, double beltSpeedFactor) {
  for (const world::BeltNode& belt : world::BeltPathNodes()) {
    PathNode& node = path.AddNode();
    node.Position = belt.Position;
    node.TurnAngle = belt.TurnAngle;
    node.Speed = 8.904 * beltSpeedFactor;
  }
  path.Nodes(0).Speed = 14 * beltSpeedFactor;
}

constexpr double kFrame = 1.0 / 60.0;

// Runs the scene in frames of kFrame and then a last partial step so that
// exactly `seconds` pass.
void RunFor(Scene& scene, double seconds) {
  int frames = static_cast<int>(seconds / kFrame);
  for (int i = 0; i < frames; ++i) scene.DoProgress(kFrame);
  const double rest = seconds - frames * kFrame;
  if (rest > 0) scene.DoProgress(rest);
}

double TimeToNode(const MovementPath& path, int node) {
  double time = 0;
  for (int i = 0; i < node; ++i) {
    time += glm::distance(path.Nodes(i).Position, path.Nodes(i + 1).Position) / path.Nodes(i).Speed;
  }
  return time;
}

struct BeltScene {
  Scene scene;
  DummyCube& breadMatrix = scene.Objects().AddNewChild<DummyCube>();
  MovementPath& beltPath = breadMatrix.GetOrCreateMovement().AddPath();

  explicit BeltScene(double factor) {
    breadMatrix.GetMovement()->InterpolateDirectionUp = false;
    BuildBeltPath(beltPath, factor);
  }

  // A burger with a copy of the belt movement, path 0 active.
  ProxyObject& AddBurger() {
    auto& burger = scene.Objects().AddNewChild<ProxyObject>();
    burger.SetDirection({0, 1, 0});
    burger.SetUp({0, 0, -1});
    Movement& movement = burger.GetOrCreateMovement();
    movement.Assign(*breadMatrix.GetMovement());
    movement.SetActivePathIndex(0);
    return burger;
  }
};

TEST(BeltRouteTest, DayZeroBurgerReachesNode13WhenSegmentLengthsAndSpeedsSay) {
  BeltScene belt(0.2);  // day 0: 2.8 on the first segment, 1.7808 after
  ASSERT_EQ(belt.beltPath.NodeCount(), 45);
  ASSERT_DOUBLE_EQ(belt.beltPath.Nodes(0).Speed, 2.8);
  ASSERT_DOUBLE_EQ(belt.beltPath.Nodes(1).Speed, 8.904 * 0.2);
  ProxyObject& burger = belt.AddBurger();
  burger.GetMovement()->StartPathTravel();
  EXPECT_TRUE(Near(burger.Position, {-40, 1, -39.9f}));

  // (sqrt(9^2 + 5.5^2) / 2.8) + (sqrt(5.5^2 + 1.65^2) + 5.5 + 10 x 5) / 1.7808
  const double expected = TimeToNode(belt.beltPath, 13);
  ASSERT_NEAR(expected, 3.7668 + (5.7422 + 5.5 + 50) / 1.7808, 1e-3);
  RunFor(belt.scene, expected - 0.5);
  EXPECT_LT(burger.Position.x, 29.5f);
  RunFor(belt.scene, 0.5);
  EXPECT_TRUE(Near(burger.Position, {30, -6.15f, -39.9f}, 1e-3f));
  RunFor(belt.scene, 0.5);
  EXPECT_GT(burger.Position.x, 30.5f);

  // Travel sets the angles from the nodes but not the vectors' base frame:
  // on the flat belt the burger stands upright again.
  EXPECT_NEAR(burger.TurnAngle(), 0.0f, 1e-3f);
  EXPECT_TRUE(Near(burger.Direction(), {0, 1, 0}, 1e-3f));
}

TEST(BeltRouteTest, DeletingNodeZeroOfACopyRunsItOneNodeAhead) {
  BeltScene belt(4.452 / 8.904);  // the menu's speeds: 7 and 4.452
  belt.beltPath.Nodes(0).Speed = 7;
  ProxyObject& eye = belt.AddBurger();
  ProxyObject& target = belt.AddBurger();
  target.GetMovement()->Paths(0).DeleteNode(0);
  EXPECT_EQ(target.GetMovement()->Paths(0).NodeCount(), 44);
  EXPECT_EQ(belt.beltPath.NodeCount(), 45);  // the template is untouched

  eye.GetMovement()->StartPathTravel();
  target.GetMovement()->StartPathTravel();
  EXPECT_TRUE(Near(target.Position, belt.beltPath.Nodes(1).Position));
  // The target gets to each node k + 1 when the eye gets to node k (same
  // speeds from node 1 on), give or take the eye's faster first segment.
  const double eyeAtNode20 = TimeToNode(belt.beltPath, 20);
  const double targetAtNode21 = TimeToNode(belt.beltPath, 21) - TimeToNode(belt.beltPath, 1);
  RunFor(belt.scene, targetAtNode21);
  EXPECT_TRUE(Near(target.Position, belt.beltPath.Nodes(21).Position, 1e-3f));
  RunFor(belt.scene, eyeAtNode20 - targetAtNode21);
  EXPECT_TRUE(Near(eye.Position, belt.beltPath.Nodes(20).Position, 1e-3f));

  // The target ends first and stops exactly on the last node.
  RunFor(belt.scene, TimeToNode(belt.beltPath, 44) - eyeAtNode20 - 0.1);
  EXPECT_FALSE(target.GetMovement()->Paths(0).InTravel());
  EXPECT_TRUE(eye.GetMovement()->Paths(0).InTravel());
  EXPECT_EQ(target.Position, belt.beltPath.Nodes(44).Position);
  RunFor(belt.scene, 0.2);
  EXPECT_FALSE(eye.GetMovement()->Paths(0).InTravel());
  EXPECT_EQ(eye.Position, belt.beltPath.Nodes(44).Position);
}

TEST(BeltRouteTest, AnglesFollowTheNodesThroughTheSetters) {
  BeltScene belt(1.0);
  ProxyObject& burger = belt.AddBurger();
  burger.GetMovement()->StartPathTravel();
  EXPECT_FLOAT_EQ(burger.TurnAngle(), 30);
  RunFor(belt.scene, TimeToNode(belt.beltPath, 2));
  EXPECT_NEAR(burger.TurnAngle(), 5, 1e-3);
  // Direction started at (0, 1, 0) and was turned by 5 degrees about Up.
  EXPECT_TRUE(Near(burger.Direction(), {std::sin(glm::radians(5.0f)), std::cos(glm::radians(5.0f)), 0}, 1e-3f));
}

TEST(BeltRouteTest, AssignCopiesPathsSpeedsAndFlagButNotTravel) {
  BeltScene belt(0.2);
  belt.breadMatrix.GetMovement()->SetActivePathIndex(0);
  DummyCube copyOwner;
  Movement& copy = copyOwner.GetOrCreateMovement();
  copy.AddPath().AddNode();
  copy.SetActivePathIndex(0);
  copy.StartPathTravel();
  copy.Assign(*belt.breadMatrix.GetMovement());

  ASSERT_EQ(copy.PathCount(), 1);
  EXPECT_EQ(copy.ActivePathIndex(), 0);
  EXPECT_FALSE(copy.InterpolateDirectionUp);
  EXPECT_FALSE(copy.Paths(0).InTravel());
  ASSERT_EQ(copy.Paths(0).NodeCount(), 45);
  EXPECT_DOUBLE_EQ(copy.Paths(0).Nodes(0).Speed, 2.8);
  EXPECT_EQ(copy.Paths(0).Nodes(44).Position, belt.beltPath.Nodes(44).Position);

  // Later changes to the template do not reach the copy, and back.
  belt.beltPath.Nodes(0).Speed = 99;
  copy.Paths(0).DeleteNode(0);
  EXPECT_DOUBLE_EQ(copy.Paths(0).Nodes(0).Speed, 8.904 * 0.2);
  EXPECT_EQ(belt.beltPath.NodeCount(), 45);
}

}  // namespace
}  // namespace pp::engine
