/*
 * Builds the camera's view and projection matrices and tests spheres against the view frustum.
 * ComputeView takes the eye from the camera's absolute matrix and looks along its z axis, or
 * toward its target object when it has one. It picks an up vector that is not parallel to the view
 * direction and derives the vertical field of view from the focal length and the pixel height.
 * ExtractFrustum turns a combined matrix into six normalised planes for SphereInFrustum.
 */
#include "pp/render/view.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "pp/engine/objects.h"

namespace pp::render {
namespace {

// An up vector not parallel to the view direction: the camera's own, or
// another axis when the camera looks straight along it.
glm::vec3 UsableUp(const glm::vec3& forward, const glm::vec3& up) {
  // A cross product near zero means forward and up are parallel, which would leave lookAt without
  // a side axis.
  if (glm::length(glm::cross(forward, up)) > 1e-6f) return up;
  const glm::vec3 other = std::abs(forward.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(0, 0, 1);
  return other;
}

}  // namespace

float VerticalFieldOfView(float focalLength, int height) {
  const float focal = std::max(focalLength, 1e-3f);
  // Half the screen height over the focal length in pixels gives the half-angle; the focal length
  // is floored at 1e-3 so it never divides by zero.
  return 2.0f * std::atan(static_cast<float>(height) * 0.5f / (focal * kPixelsPerFocalUnit));
}

ViewSetup ComputeView(const engine::Camera& camera, int width, int height) {
  ViewSetup setup;
  const glm::mat4 world = camera.AbsoluteMatrix();
  setup.eyePosition = glm::vec3(world[3]);
  glm::vec3 forward = glm::vec3(world[2]);
  if (camera.TargetObject != nullptr) {
    const glm::vec3 toTarget = camera.TargetObject->AbsolutePosition() - setup.eyePosition;
    // A target at the eye position leaves the camera's own z axis in use.
    if (glm::length(toTarget) > 1e-6f) forward = toTarget;
  }
  forward = glm::normalize(forward);
  const glm::vec3 up = UsableUp(forward, glm::normalize(glm::vec3(world[1])));
  setup.view = glm::lookAt(setup.eyePosition, setup.eyePosition + forward, up);

  const int safeWidth = std::max(width, 1);
  const int safeHeight = std::max(height, 1);
  // Keeps the far plane at least twice the near plane, even when DepthOfView is zero or negative.
  const float farPlane = std::max(camera.DepthOfView, kNearPlane * 2.0f);
  setup.projection = glm::perspective(VerticalFieldOfView(camera.FocalLength, safeHeight),
                                      static_cast<float>(safeWidth) / static_cast<float>(safeHeight),
                                      kNearPlane, farPlane);
  return setup;
}

FrustumPlanes ExtractFrustum(const glm::mat4& m) {
  // Rows of the matrix (glm is column-major: m[column][row]).
  auto row = [&](int r) { return glm::vec4(m[0][r], m[1][r], m[2][r], m[3][r]); };
  // Each plane is row 3 plus or minus row 0, 1 or 2, in the order left, right, bottom, top, near,
  // far.
  FrustumPlanes planes = {row(3) + row(0), row(3) - row(0), row(3) + row(1),
                          row(3) - row(1), row(3) + row(2), row(3) - row(2)};
  for (glm::vec4& plane : planes) {
    const float length = glm::length(glm::vec3(plane));
    if (length > 0.0f) plane /= length;
  }
  return planes;
}

bool SphereInFrustum(const FrustumPlanes& planes, const glm::vec3& center, float radius) {
  for (const glm::vec4& plane : planes) {
    // Rejects a sphere only when it lies wholly behind one plane; spheres near corners may pass
    // while outside.
    if (glm::dot(glm::vec3(plane), center) + plane.w < -radius) return false;
  }
  return true;
}

}  // namespace pp::render
