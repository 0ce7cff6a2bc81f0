#include <cmath>
#include <limits>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "pp/engine/path_movement.h"
#include "pp/engine/objects.h"
#include "pp/engine/scene.h"
#include "test_util.h"

namespace pp::engine {
namespace {

using testing::Near;

// A small path of the tests' own: three nodes a unit apart along X, with
// turn angles and speeds that differ node by node.
MovementPath& AddSmallPath(Movement& movement) {
  MovementPath& path = movement.AddPath();
  const float turns[] = {30, 5, 0};
  for (int i = 0; i < 3; ++i) {
    PathNode& node = path.AddNode();
    node.Position = {float(i), 0, 0};
    node.TurnAngle = turns[i];
    node.Speed = 1.0 + i;
  }
  return path;
}

TEST(MovementTest, AnglesFollowTheNodesAndACopyLeavesItsTemplate) {
  Scene scene;
  auto& owner = scene.Objects().AddNewChild<DummyCube>();
  Movement& template_ = owner.GetOrCreateMovement();
  template_.InterpolateDirectionUp = false;
  MovementPath& path = AddSmallPath(template_);

  auto& traveller = scene.Objects().AddNewChild<ProxyObject>();
  Movement& copy = traveller.GetOrCreateMovement();
  copy.Assign(template_);
  copy.SetActivePathIndex(0);
  EXPECT_FALSE(copy.InterpolateDirectionUp);
  copy.Paths(0).DeleteNode(0);
  EXPECT_EQ(copy.Paths(0).NodeCount(), 2);
  EXPECT_EQ(path.NodeCount(), 3);  // the template is untouched
  EXPECT_DOUBLE_EQ(copy.Paths(0).Nodes(0).Speed, 2.0);

  copy.StartPathTravel();
  EXPECT_TRUE(Near(traveller.Position, {1, 0, 0}));
  EXPECT_FLOAT_EQ(traveller.TurnAngle(), 5);
  scene.DoProgress(0.5);  // one unit at speed 2
  EXPECT_TRUE(Near(traveller.Position, {2, 0, 0}, 1e-4f));
  EXPECT_NEAR(traveller.TurnAngle(), 0, 1e-3);
  EXPECT_FALSE(copy.Paths(0).InTravel());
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
