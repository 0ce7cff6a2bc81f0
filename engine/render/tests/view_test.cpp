#include "pp/render/view.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include "pp/engine/objects.h"
#include "pp/engine/scene.h"

namespace pp::render {
namespace {

constexpr float kDegrees = 180.0f / 3.14159265358979f;

glm::vec3 ToClip(const ViewSetup& setup, const glm::vec3& world) {
  const glm::vec4 clip = setup.projection * setup.view * glm::vec4(world, 1.0f);
  return glm::vec3(clip) / clip.w;
}

TEST(ViewTest, ReferenceLayoutSeesFortyFiveDegreesVertically) {
  EXPECT_NEAR(VerticalFieldOfView(50.0f, 480) * kDegrees, 45.0f, 0.01f);
}

TEST(ViewTest, FocalLengthProportionalToWidthKeepsTheView) {
  // The layout sets the focal length to 0.078125 x width: half the window
  // with half the focal length shows the same picture.
  EXPECT_NEAR(VerticalFieldOfView(25.0f, 240), VerticalFieldOfView(50.0f, 480), 1e-6f);
  EXPECT_NEAR(VerticalFieldOfView(62.5f, 600), VerticalFieldOfView(50.0f, 480), 1e-6f);
}

TEST(ViewTest, CameraLooksAlongItsDirection) {
  engine::Scene scene;
  auto& camera = scene.Objects().AddNewChild<engine::Camera>();
  camera.Position = {1, 2, 3};
  camera.SetDirection({0, 0, -1});
  camera.DepthOfView = 1000;
  const ViewSetup setup = ComputeView(camera, 640, 480);
  EXPECT_EQ(setup.eyePosition, glm::vec3(1, 2, 3));
  const glm::vec3 ahead = ToClip(setup, {1, 2, -10});
  EXPECT_NEAR(ahead.x, 0.0f, 1e-5f);
  EXPECT_NEAR(ahead.y, 0.0f, 1e-5f);
  // Behind the far plane: clipped away.
  EXPECT_GT(ToClip(setup, {1, 2, -1100}).z, 1.0f);
  // Up in the world is up on the screen.
  EXPECT_GT(ToClip(setup, {1, 3, -10}).y, 0.0f);
}

TEST(ViewTest, CameraWithATargetLooksAtIt) {
  engine::Scene scene;
  auto& eye = scene.Objects().AddNewChild<engine::DummyCube>();
  eye.Position = {0, 2, 0};
  auto& camera = eye.AddNewChild<engine::Camera>();
  camera.Position = {0, 2, 0};  // inside the eye: world (0, 4, 0)
  auto& target = scene.Objects().AddNewChild<engine::DummyCube>();
  target.Position = {10, 4, 5};
  camera.TargetObject = &target;
  const ViewSetup setup = ComputeView(camera, 640, 480);
  EXPECT_NEAR(setup.eyePosition.y, 4.0f, 1e-6f);
  const glm::vec3 clip = ToClip(setup, target.Position);
  EXPECT_NEAR(clip.x, 0.0f, 1e-5f);
  EXPECT_NEAR(clip.y, 0.0f, 1e-5f);
}

TEST(ViewTest, TargetStraightAboveStillGivesAView) {
  engine::Scene scene;
  auto& camera = scene.Objects().AddNewChild<engine::Camera>();
  auto& target = scene.Objects().AddNewChild<engine::DummyCube>();
  target.Position = {0, 10, 0};  // along the camera's up
  camera.TargetObject = &target;
  const ViewSetup setup = ComputeView(camera, 640, 480);
  const glm::vec3 clip = ToClip(setup, target.Position);
  EXPECT_FALSE(std::isnan(clip.x));
  EXPECT_NEAR(clip.x, 0.0f, 1e-5f);
  EXPECT_NEAR(clip.y, 0.0f, 1e-5f);
}

TEST(ViewTest, FrustumKeepsSpheresTouchingTheViewAndDropsOthers) {
  const glm::mat4 projection = glm::perspective(1.0f, 1.0f, 1.0f, 100.0f);
  const FrustumPlanes planes = ExtractFrustum(projection);  // camera at origin looking down -z
  EXPECT_TRUE(SphereInFrustum(planes, {0, 0, -10}, 0.5f));
  EXPECT_FALSE(SphereInFrustum(planes, {0, 0, 10}, 0.5f));     // behind
  EXPECT_FALSE(SphereInFrustum(planes, {0, 0, -200}, 10.0f));  // beyond the far plane
  EXPECT_FALSE(SphereInFrustum(planes, {50, 0, -10}, 1.0f));   // far to the side
  EXPECT_TRUE(SphereInFrustum(planes, {50, 0, -10}, 50.0f));   // big enough to reach in
}

}  // namespace
}  // namespace pp::render
