#include <cmath>
#include <stdexcept>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "pp/engine/objects.h"
#include "pp/engine/scene.h"
#include "test_util.h"

namespace pp::engine {
namespace {

using testing::Near;

// The player's eye as the game sets it up: at (0, 2, 0) looking along -Z.
DummyCube& AddPlayerEye(Scene& scene) {
  auto& eye = scene.Objects().AddNewChild<DummyCube>();
  eye.Name = "PlayerEye";
  eye.Position = {0, 2, 0};
  eye.SetDirection({0, 0, -1});
  return eye;
}

TEST(SceneObjectTest, ReparentingKeepsLocalPositionAndVectors) {
  Scene scene;
  DummyCube& eye = AddPlayerEye(scene);
  auto& carried = scene.Objects().AddNewChild<ProxyObject>();
  carried.Position = {7, 8, 9};

  // Take it into the hands: 5 ahead of the eye and 3 below.
  std::unique_ptr<SceneObject> detached = scene.Objects().Remove(carried, false);
  ASSERT_EQ(detached.get(), &carried);
  EXPECT_EQ(carried.Parent(), nullptr);
  carried.ResetAndPitchTurnRoll(0, 0, 0);
  carried.Position = {0, -3, 5};
  eye.AddChild(std::move(detached));

  EXPECT_EQ(carried.Parent(), &eye);
  EXPECT_TRUE(Near(carried.AbsolutePosition(), {0, -1, -5}));
  EXPECT_TRUE(Near(carried.Direction(), {0, 0, 1}));  // local vectors untouched

  // Putting it back on the scene root keeps the same local values, so it
  // jumps: the world transform is not preserved.
  scene.Objects().AddChild(eye.Remove(carried, false));
  EXPECT_EQ(carried.Position, glm::vec3(0, -3, 5));
  EXPECT_TRUE(Near(carried.AbsolutePosition(), {0, -3, 5}));
}

TEST(SceneObjectTest, TreeOperationsKeepOrderAndOwnership) {
  Scene scene;
  SceneObject& root = scene.Objects();
  auto& a = root.AddNewChild<DummyCube>();
  auto& b = root.AddNewChild<DummyCube>();
  auto& c = root.AddNewChild<DummyCube>();
  auto& b1 = b.AddNewChild<DummyCube>();
  auto& b2 = b.AddNewChild<DummyCube>();
  ASSERT_EQ(root.Count(), 3);
  EXPECT_EQ(&root.Children(1), &b);
  EXPECT_THROW(root.Children(3), std::out_of_range);

  // keepChildren: b's children take its place, in order.
  std::unique_ptr<SceneObject> removed = root.Remove(b, true);
  ASSERT_EQ(root.Count(), 4);
  EXPECT_EQ(&root.Children(0), &a);
  EXPECT_EQ(&root.Children(1), &b1);
  EXPECT_EQ(&root.Children(2), &b2);
  EXPECT_EQ(&root.Children(3), &c);
  EXPECT_EQ(b1.Parent(), &root);
  EXPECT_EQ(removed->Count(), 0);

  // Without keepChildren the subtree goes along.
  auto& c1 = c.AddNewChild<DummyCube>();
  std::unique_ptr<SceneObject> subtree = root.Remove(c, false);
  EXPECT_EQ(root.Count(), 3);
  EXPECT_EQ(c1.Parent(), &c);

  // Not a child: nothing happens.
  EXPECT_EQ(root.Remove(c1, false), nullptr);

  // No cycles, no second parent.
  EXPECT_THROW(c1.AddChild(std::move(subtree)), std::invalid_argument);
  EXPECT_THROW(a.AddChild(nullptr), std::invalid_argument);

  root.DeleteChildren();
  EXPECT_EQ(root.Count(), 0);
}

struct RotationCase {
  const char* name;
  void (SceneObject::*rotate)(float);
  glm::vec3 direction;
  glm::vec3 up;
};

TEST(SceneObjectTest, TurnPitchRollSigns) {
  const RotationCase cases[] = {
      // Turn: right-handed about Up, Direction swings toward the left vector.
      {"Turn", &SceneObject::Turn, {1, 0, 0}, {0, 1, 0}},
      // Pitch: Direction rises toward Up.
      {"Pitch", &SceneObject::Pitch, {0, 1, 0}, {0, 0, -1}},
      // Roll: right-handed about Direction, Up swings toward the right vector.
      {"Roll", &SceneObject::Roll, {0, 0, 1}, {-1, 0, 0}},
  };
  for (const RotationCase& c : cases) {
    DummyCube object;
    (object.*c.rotate)(90.0f);
    EXPECT_TRUE(Near(object.Direction(), c.direction)) << c.name;
    EXPECT_TRUE(Near(object.Up(), c.up)) << c.name;
  }
}

TEST(SceneObjectTest, PositiveTurnTiltsAnUprightModelDownTheFirstBeltSegment) {
  // Models stand upright with Direction (0, 1, 0) and Up (0, 0, -1); the
  // first belt segment runs down toward +X: (-40, 1) to (-31, -4.5).
  DummyCube burger;
  burger.SetDirection({0, 1, 0});
  burger.SetUp({0, 0, -1});
  EXPECT_TRUE(Near(burger.LeftVector(), {1, 0, 0}));
  burger.SetTurnAngle(30);
  const glm::vec3 slope = glm::normalize(glm::vec3(9, -5.5f, 0));
  // The model's top (its local Z, Direction) leans toward +X, square to the
  // belt within the 1.4 degrees by which 30 misses the slope.
  EXPECT_GT(burger.Direction().x, 0.49f);
  EXPECT_LT(std::abs(glm::dot(burger.Direction(), slope)), 0.03f);
  // Model (x, y, z) shows at (x, z, -y) before the turn.
  DummyCube upright;
  upright.SetDirection({0, 1, 0});
  upright.SetUp({0, 0, -1});
  EXPECT_TRUE(Near(glm::vec3(upright.LocalMatrix() * glm::vec4(1, 2, 3, 1)), {1, 3, -2}));
}

TEST(SceneObjectTest, AngleSettersRotateByTheDifference) {
  DummyCube set;
  set.SetTurnAngle(30);
  set.SetTurnAngle(10);
  DummyCube once;
  once.Turn(10);
  EXPECT_FLOAT_EQ(set.TurnAngle(), 10);
  EXPECT_TRUE(Near(set.Direction(), once.Direction()));

  DummyCube object;
  object.SetPitchAngle(20);
  object.Pitch(5);
  EXPECT_FLOAT_EQ(object.PitchAngle(), 25);
  object.SetRollAngle(-40);
  EXPECT_FLOAT_EQ(object.RollAngle(), -40);

  // SetDirection and SetUp leave the angles alone.
  object.SetDirection({1, 0, 0});
  EXPECT_FLOAT_EQ(object.PitchAngle(), 25);

  object.ResetAndPitchTurnRoll(90, 0, 90);
  EXPECT_FLOAT_EQ(object.PitchAngle(), 90);
  EXPECT_FLOAT_EQ(object.TurnAngle(), 0);
  EXPECT_FLOAT_EQ(object.RollAngle(), 90);
  // Pitch 90 points Direction up with Up along -Z; the roll then swings Up
  // toward the right vector (Direction x Up = -X).
  EXPECT_TRUE(Near(object.Direction(), {0, 1, 0}));
  EXPECT_TRUE(Near(object.Up(), {-1, 0, 0}));
}

TEST(SceneObjectTest, SetDirectionAndUpKeepAnOrthonormalFrame) {
  DummyCube object;
  // Up is parallel to the new direction: the frame turns as a whole.
  object.SetDirection({0, 5, 0});
  EXPECT_TRUE(Near(object.Direction(), {0, 1, 0}));
  EXPECT_TRUE(Near(object.Up(), {0, 0, -1}));
  // An up that is not square to Direction is made square.
  object.SetUp({1, 1, 0});
  EXPECT_TRUE(Near(object.Up(), {1, 0, 0}));
  EXPECT_TRUE(Near(object.Direction(), {0, 1, 0}));
  // Zero changes nothing.
  object.SetDirection({0, 0, 0});
  EXPECT_TRUE(Near(object.Direction(), {0, 1, 0}));
  // Many small rotations keep the frame orthonormal.
  for (int i = 0; i < 100000; ++i) {
    object.Turn(3.7f);
    object.Pitch(1.3f);
  }
  EXPECT_NEAR(glm::length(object.Direction()), 1.0f, 1e-5f);
  EXPECT_NEAR(glm::dot(object.Direction(), object.Up()), 0.0f, 1e-5f);
  EXPECT_LT(std::abs(object.TurnAngle()), 360.0f);
}

TEST(SceneObjectTest, AbsoluteMatrixAndVisibilityFollowTheParents) {
  Scene scene;
  auto& parent = scene.Objects().AddNewChild<DummyCube>();
  parent.Position = {10, 0, 0};
  parent.Scale = {2, 2, 2};
  parent.Turn(90);  // local +Z now points along world +X
  auto& child = parent.AddNewChild<HUDText>();
  child.Position = {0, 0, 1};
  EXPECT_TRUE(Near(child.AbsolutePosition(), {12, 0, 0}));
  EXPECT_NEAR(child.DistanceTo({12, 3, 4}), 5.0f, 1e-5f);

  EXPECT_TRUE(child.ShownInTree());
  parent.Visible = false;
  EXPECT_TRUE(child.Visible);
  EXPECT_FALSE(child.ShownInTree());
}

}  // namespace
}  // namespace pp::engine
