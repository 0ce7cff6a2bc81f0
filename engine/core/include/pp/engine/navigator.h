// First-person navigator: walks, strafes and turns a moving object the way a
// player walks through a hall.
//
// Angles, in degrees:
//   CurrentHAngle (heading)  0 at the starting direction; turning left
//                            increases it; kept in [0, 360).
//   CurrentVAngle (pitch)    positive looks up; with AngleLock held in
//                            [MinAngle, MaxAngle].
// Signs of the operations:
//   MoveForward(d)       moves by d along the view direction flattened onto
//                        the plane perpendicular to VirtualUp (with
//                        UseVirtualUp; else along the direction itself).
//   StrafeHorizontal(d)  moves by d along the horizontal right vector
//                        (positive goes right).
//   TurnHorizontal(a)    turns about VirtualUp (or the object's Up): positive
//                        turns right and decreases CurrentHAngle.
//   TurnVertical(a)      pitches about the horizontal right axis: positive
//                        looks up and increases CurrentVAngle; with AngleLock
//                        the step is cut so the angle stays in its limits.
// The navigator moves the object's own Position, Direction and Up (relative
// to its parent). It does not change the object's pitch/turn/roll angles.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

namespace pp::engine {

class SceneObject;

// The navigator's saved state: a byte buffer with a read position. The
// layout is little-endian: Position, Direction and Up of the moving object
// (9 floats), UseVirtualUp and AngleLock (1 byte each), MinAngle, MaxAngle,
// CurrentVAngle and CurrentHAngle (4 floats).
struct NavigatorState {
  std::vector<std::uint8_t> Bytes;
  std::size_t ReadPosition = 0;

  void Rewind() { ReadPosition = 0; }
};

class Navigator {
 public:
  // Must outlive its use by the navigator.
  SceneObject* MovingObject = nullptr;
  bool UseVirtualUp = true;
  glm::vec3 VirtualUp{0.0f, 1.0f, 0.0f};
  bool AngleLock = false;
  float MinAngle = -90.0f;
  float MaxAngle = 90.0f;

  float CurrentHAngle() const { return hAngle_; }
  float CurrentVAngle() const { return vAngle_; }

  // Each does nothing without a moving object.
  void MoveForward(float distance);
  void StrafeHorizontal(float distance);
  void TurnHorizontal(float degrees);
  void TurnVertical(float degrees);

  // Appends the state at the end of state.Bytes (the read position is left
  // alone). Needs a moving object; without one nothing is written.
  void SaveState(NavigatorState& state) const;
  // Reads a state from the read position and advances it. Returns false,
  // changing nothing, when there is no moving object or too few bytes.
  bool RestoreState(NavigatorState& state);

 private:
  float hAngle_ = 0.0f;
  float vAngle_ = 0.0f;
};

}  // namespace pp::engine
