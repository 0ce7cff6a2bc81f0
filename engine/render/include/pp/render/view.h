// From a scene camera to the matrices of a frame, and the view frustum the
// renderer culls mesh objects against. Pure math: no GL.
//
// The lens. The game keeps a camera's focal length proportional to the
// viewport width (50 at 640 pixels), so the renderer maps a focal length to
// the image at a fixed number of pixels per focal unit: the horizontal field
// of view then stays the same at every window size and the vertical one
// follows the window's shape. The constant gives the reference layout
// (640 x 480, focal length 50) a 45 degree vertical and about 58 degree
// horizontal view.
#pragma once

#include <array>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace pp::engine {
class Camera;
}

namespace pp::render {

// Pixels of image per unit of focal length, per unit of distance.
inline constexpr float kPixelsPerFocalUnit = 11.588457f;  // 240 / (50 tan 22.5 deg)
// Near clipping distance in world units: the player's eye never comes
// closer to a surface than this.
inline constexpr float kNearPlane = 0.2f;

struct ViewSetup {
  glm::mat4 view{1.0f};        // world to eye
  glm::mat4 projection{1.0f};  // eye to clip
  glm::vec3 eyePosition{0.0f};
};

// Vertical field of view in radians of a lens on a viewport `height` pixels
// tall.
float VerticalFieldOfView(float focalLength, int height);

// The camera's absolute position; its absolute Direction, or the direction
// to its target's absolute position when it has a target; its absolute Up.
// Far clipping at the camera's DepthOfView.
ViewSetup ComputeView(const engine::Camera& camera, int width, int height);

// The six planes (x, y, z, d) of a view-projection matrix, normals pointing
// inwards and normalised.
using FrustumPlanes = std::array<glm::vec4, 6>;
FrustumPlanes ExtractFrustum(const glm::mat4& viewProjection);

// Whether a sphere is at least partly inside every plane.
bool SphereInFrustum(const FrustumPlanes& planes, const glm::vec3& center, float radius);

}  // namespace pp::render
