#include <cmath>
#include <limits>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "belt_path.h"
#include "pp/engine/movement.h"
#include "pp/engine/objects.h"
#include "pp/engine/scene.h"
#include "test_util.h"

namespace pp::engine {
namespace {

using testing::Near;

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
    testing::BuildBeltPath(beltPath, factor);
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

TEST(MovementTest, DayZeroBurgerReachesNode13WhenSegmentLengthsAndSpeedsSay) {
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

TEST(MovementTest, DeletingNodeZeroOfACopyRunsItOneNodeAhead) {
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

TEST(MovementTest, PositionFollowsANaturalCubicSplineThroughTheNodes) {
  Scene scene;
  auto& object = scene.Objects().AddNewChild<DummyCube>();
  Movement& movement = object.GetOrCreateMovement();
  MovementPath& path = movement.AddPath();
  path.AddNode().Position = {0, 0, 0};
  path.AddNode().Position = {1, 1, 0};
  path.AddNode().Position = {2, 0, 0};
  movement.SetActivePathIndex(0);
  movement.StartPathTravel();
  // Segment 0 is sqrt(2) long at speed 1. Halfway through it the natural
  // spline (second derivative -3 at the middle node) gives y = 0.6875.
  scene.DoProgress(std::sqrt(2.0) / 2);
  EXPECT_TRUE(Near(object.Position, {0.5f, 0.6875f, 0}));
  scene.DoProgress(std::sqrt(2.0) / 2);
  EXPECT_TRUE(Near(object.Position, {1, 1, 0}));
  // One long step ends the travel exactly on the last node.
  scene.DoProgress(10);
  EXPECT_EQ(object.Position, glm::vec3(2, 0, 0));
  EXPECT_FALSE(path.InTravel());
}

TEST(MovementTest, ShortAndStalledPaths) {
  Scene scene;
  auto& object = scene.Objects().AddNewChild<DummyCube>();
  object.Position = {5, 5, 5};
  Movement& movement = object.GetOrCreateMovement();
  MovementPath& empty = movement.AddPath();
  MovementPath& single = movement.AddPath();
  single.AddNode().Position = {1, 2, 3};

  // No active path: nothing starts.
  movement.StartPathTravel();
  EXPECT_FALSE(empty.InTravel());

  movement.SetActivePathIndex(0);
  movement.StartPathTravel();
  EXPECT_FALSE(empty.InTravel());
  EXPECT_EQ(object.Position, glm::vec3(5, 5, 5));

  movement.SetActivePathIndex(1);
  movement.StartPathTravel();
  EXPECT_FALSE(single.InTravel());
  EXPECT_EQ(object.Position, glm::vec3(1, 2, 3));

  // A zero-length segment takes no time; a node without speed holds the
  // object on it, still travelling.
  MovementPath& stalled = movement.AddPath();
  stalled.AddNode().Position = {0, 0, 0};
  stalled.AddNode().Position = {0, 0, 0};
  stalled.AddNode().Position = {1, 0, 0};
  stalled.Nodes(2).Speed = 0;
  stalled.AddNode().Position = {2, 0, 0};
  movement.SetActivePathIndex(2);
  movement.StartPathTravel();
  scene.DoProgress(100);
  EXPECT_TRUE(stalled.InTravel());
  EXPECT_TRUE(Near(object.Position, {1, 0, 0}));
  movement.StopPathTravel();
  EXPECT_FALSE(stalled.InTravel());

  EXPECT_THROW(movement.SetActivePathIndex(3), std::out_of_range);
  EXPECT_THROW(stalled.DeleteNode(4), std::out_of_range);
}

TEST(MovementTest, AnglesFollowTheNodesThroughTheSetters) {
  BeltScene belt(1.0);
  ProxyObject& burger = belt.AddBurger();
  burger.GetMovement()->StartPathTravel();
  EXPECT_FLOAT_EQ(burger.TurnAngle(), 30);
  RunFor(belt.scene, TimeToNode(belt.beltPath, 2));
  EXPECT_NEAR(burger.TurnAngle(), 5, 1e-3);
  // Direction started at (0, 1, 0) and was turned by 5 degrees about Up.
  EXPECT_TRUE(Near(burger.Direction(), {std::sin(glm::radians(5.0f)), std::cos(glm::radians(5.0f)), 0}, 1e-3f));
}

TEST(MovementTest, DirectionAndUpAreInterpolatedOnlyWithTheFlag) {
  for (const bool interpolate : {true, false}) {
    Scene scene;
    auto& object = scene.Objects().AddNewChild<DummyCube>();
    Movement& movement = object.GetOrCreateMovement();
    movement.InterpolateDirectionUp = interpolate;
    MovementPath& path = movement.AddPath();
    path.AddNodeFromObject(object);  // direction (0, 0, 1), up (0, 1, 0)
    PathNode& middle = path.AddNode();
    middle.Position = {0, 0, 1};
    middle.Direction = {1, 0, 1};  // up left unset (zero)
    PathNode& last = path.AddNode();
    last.Position = {0, 0, 2};
    last.Direction = {1, 0, 0};
    movement.SetActivePathIndex(0);
    movement.StartPathTravel();
    scene.DoProgress(5);
    if (interpolate) {
      EXPECT_TRUE(Near(object.Direction(), {1, 0, 0}));
      EXPECT_TRUE(Near(object.Up(), {0, 1, 0}));  // zero ups are skipped
    } else {
      EXPECT_TRUE(Near(object.Direction(), {0, 0, 1}));
    }
  }
}

TEST(MovementTest, AssignCopiesPathsSpeedsAndFlagButNotTravel) {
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

TEST(MovementTest, AddNodeFromObjectTakesTheWholePose) {
  DummyCube object;
  object.Position = {1, 2, 3};
  object.Scale = {2, 2, 2};
  object.Turn(40);
  object.Pitch(10);
  MovementPath path;
  PathNode& node = path.AddNodeFromObject(object);
  PathNode& second = path.AddNode();  // node references stay valid
  second.Speed = 3;
  EXPECT_EQ(node.Position, object.Position);
  EXPECT_EQ(node.Scale, object.Scale);
  EXPECT_FLOAT_EQ(node.TurnAngle, 40);
  EXPECT_FLOAT_EQ(node.PitchAngle, 10);
  EXPECT_EQ(node.Direction, object.Direction());
  EXPECT_EQ(node.Up, object.Up());
  EXPECT_EQ(second.Direction, glm::vec3(0));
}

}  // namespace
}  // namespace pp::engine
