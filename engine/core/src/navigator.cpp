/*
 * Moves and turns a scene object like a first-person camera, with forward motion, strafing,
 * horizontal turns about an up axis and vertical turns that can be clamped between MinAngle and
 * MaxAngle. With UseVirtualUp set, VirtualUp takes the place of the object's own up, so motion
 * stays level and turns keep a fixed vertical. The navigator tracks heading and pitch in degrees
 * itself. SaveState and RestoreState pack the frame, flags, limits and these angles into a fixed
 * 54-byte little-endian record. Each method returns without effect when MovingObject is null.
 */
#include "pp/engine/navigator.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include <glm/geometric.hpp>

#include "pp/engine/scene_object.h"
#include "frame_math.h"

namespace pp::engine {

namespace {

constexpr float kDegenerate = 1e-6f;

// Component of v perpendicular to the unit vector n, normalised; zero when v
// is (nearly) parallel to n.
glm::vec3 Flatten(const glm::vec3& v, const glm::vec3& n) {
  const glm::vec3 flat = v - glm::dot(v, n) * n;
  const float length = glm::length(flat);
  return length > kDegenerate ? flat / length : glm::vec3(0.0f);
}

float WrapHeading(float degrees) {
  float wrapped = std::fmod(degrees, 360.0f);
  if (wrapped < 0.0f) wrapped += 360.0f;
  return wrapped >= 360.0f ? 0.0f : wrapped;  // -tiny + 360 rounds to 360
}

// Little-endian byte packing for the saved state.
void PutFloat(std::vector<std::uint8_t>& out, float value) {
  std::uint32_t bits = std::bit_cast<std::uint32_t>(value);
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
}

float GetFloat(const std::uint8_t* in) {
  std::uint32_t bits = 0;
  for (int i = 0; i < 4; ++i) bits |= static_cast<std::uint32_t>(in[i]) << (8 * i);
  return std::bit_cast<float>(bits);
}

// Three vectors of three floats (36 bytes), two flag bytes, then four floats (16 bytes): 54 bytes,
// in exactly the order SaveState writes them.
constexpr std::size_t kStateSize = 9 * 4 + 2 + 4 * 4;

}  // namespace

void Navigator::MoveForward(float distance) {
  if (MovingObject == nullptr) return;
  // With a virtual up, only the horizontal part of the direction moves the object, still by the
  // full distance; looking straight along VirtualUp gives a zero vector and no motion.
  const glm::vec3 way = UseVirtualUp
                            ? Flatten(MovingObject->Direction(), glm::normalize(VirtualUp))
                            : MovingObject->Direction();
  MovingObject->Position += way * distance;
}

void Navigator::StrafeHorizontal(float distance) {
  if (MovingObject == nullptr) return;
  const glm::vec3 right =
      UseVirtualUp ? Flatten(glm::cross(MovingObject->Direction(), glm::normalize(VirtualUp)),
                             glm::normalize(VirtualUp))
                   : MovingObject->RightVector();
  MovingObject->Position += right * distance;
}

void Navigator::TurnHorizontal(float degrees) {
  if (MovingObject == nullptr) return;
  // Positive turns right: a left-handed (clockwise from above) rotation.
  const glm::vec3 axis = UseVirtualUp ? glm::normalize(VirtualUp) : MovingObject->Up();
  const double radians = DegreesToRadians(-degrees);
  const glm::vec3 direction = RotateAbout(MovingObject->Direction(), axis, radians);
  const glm::vec3 up = RotateAbout(MovingObject->Up(), axis, radians);
  MovingObject->SetDirection(direction);
  MovingObject->SetUp(up);
  // The heading falls on a right turn; for example, turning 10 degrees from heading 5 gives -5,
  // which wraps to 355.
  hAngle_ = WrapHeading(hAngle_ - degrees);
}

void Navigator::TurnVertical(float degrees) {
  if (MovingObject == nullptr) return;
  if (AngleLock) {
    // Cuts the turn down to what keeps the tracked pitch within the limits: at vAngle_ 80 with
    // MaxAngle 85, a request of 10 becomes 5.
    degrees = std::clamp(vAngle_ + degrees, MinAngle, MaxAngle) - vAngle_;
  }
  if (degrees == 0.0f) return;
  glm::vec3 right = MovingObject->RightVector();
  if (UseVirtualUp) {
    const glm::vec3 horizontalRight =
        Flatten(glm::cross(MovingObject->Direction(), glm::normalize(VirtualUp)),
                glm::normalize(VirtualUp));
    // When the direction is parallel to VirtualUp, the horizontal right vector vanishes, so the
    // object's own right axis is kept.
    if (glm::length(horizontalRight) > 0.0f) right = horizontalRight;
  }
  // Right-handed about the right axis raises the direction.
  const double radians = DegreesToRadians(degrees);
  const glm::vec3 direction = RotateAbout(MovingObject->Direction(), right, radians);
  const glm::vec3 up = RotateAbout(MovingObject->Up(), right, radians);
  MovingObject->SetDirection(direction);
  MovingObject->SetUp(up);
  vAngle_ += degrees;
}

// Appends instead of replacing, so several states can be stacked in one buffer and read back in
// order through ReadPosition.
void Navigator::SaveState(NavigatorState& state) const {
  if (MovingObject == nullptr) return;
  std::vector<std::uint8_t>& out = state.Bytes;
  for (const glm::vec3& v : {MovingObject->Position, MovingObject->Direction(), MovingObject->Up()}) {
    PutFloat(out, v.x);
    PutFloat(out, v.y);
    PutFloat(out, v.z);
  }
  out.push_back(UseVirtualUp ? 1 : 0);
  out.push_back(AngleLock ? 1 : 0);
  PutFloat(out, MinAngle);
  PutFloat(out, MaxAngle);
  PutFloat(out, vAngle_);
  PutFloat(out, hAngle_);
}

bool Navigator::RestoreState(NavigatorState& state) {
  if (MovingObject == nullptr || state.ReadPosition > state.Bytes.size() ||
      state.Bytes.size() - state.ReadPosition < kStateSize) {
    return false;
  }
  const std::uint8_t* in = state.Bytes.data() + state.ReadPosition;
  glm::vec3 v[3];
  for (glm::vec3& vector : v) {
    vector = {GetFloat(in), GetFloat(in + 4), GetFloat(in + 8)};
    in += 12;
  }
  MovingObject->Position = v[0];
  MovingObject->SetDirection(v[1]);
  MovingObject->SetUp(v[2]);
  UseVirtualUp = in[0] != 0;
  AngleLock = in[1] != 0;
  in += 2;
  MinAngle = GetFloat(in);
  MaxAngle = GetFloat(in + 4);
  vAngle_ = GetFloat(in + 8);
  hAngle_ = GetFloat(in + 12);
  // ReadPosition advances only on success, so the next call reads the next stacked record.
  state.ReadPosition += kStateSize;
  return true;
}

}  // namespace pp::engine
