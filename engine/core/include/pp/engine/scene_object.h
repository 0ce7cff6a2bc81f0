// Scene objects: the nodes of the scene tree.
//
// Frame of an object (all relative to its parent, single precision):
//   Position   the origin of the object's frame in the parent's frame
//   Direction  the object's local +Z axis (unit length)
//   Up         the object's local +Y axis (unit, perpendicular to Direction)
//   local +X = Up x Direction (the "left" vector when looking along Direction)
//   Scale      scale along local X, Y and Z
// LocalMatrix() is a glm (column-major) matrix whose columns are
// X * Scale.x, Up * Scale.y, Direction * Scale.z and Position, so it maps
// object coordinates to parent coordinates: parent = LocalMatrix * (v, 1).
//
// Rotations, in degrees, about the object's own axes:
//   Turn(a)   about Up, right-handed: positive a swings Direction toward the
//             left vector (counter-clockwise seen from above for an upright
//             object).
//   Pitch(a)  about the right vector (Direction x Up): positive a raises
//             Direction toward Up.
//   Roll(a)   about Direction, right-handed: positive a swings Up toward the
//             right vector.
// Each also adds a to the matching angle (kept in -360..360). Setting an angle
// rotates by the difference from its current value. SetDirection and SetUp
// do not change the angles.
//
// Ownership: a parent owns its children. Remove() hands a child (with its
// subtree) back to the caller as a unique_ptr; destroying that pointer
// destroys the subtree. Re-parenting keeps the object's local Position,
// Direction, Up and Scale: it does not preserve the world transform.
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace pp::engine {

class Behaviour;
class Movement;
class Inertia;

enum class ObjectKind {
  Root,       // the scene root (Scene::Objects)
  Dummy,      // DummyCube: a parent that is never drawn itself
  Camera,
  Light,
  FreeForm,   // static mesh
  Actor,      // mesh list; no animation is played
  Proxy,      // draws its master's meshes with its own transform
  HUDSprite,
  HUDText,
};

class SceneObject {
 public:
  virtual ~SceneObject();
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;

  virtual ObjectKind Kind() const = 0;

  std::string Name;
  // An invisible object hides itself and its whole subtree.
  bool Visible = true;
  glm::vec3 Position{0.0f, 0.0f, 0.0f};
  glm::vec3 Scale{1.0f, 1.0f, 1.0f};

  // --- orientation -------------------------------------------------------
  const glm::vec3& Direction() const { return direction_; }
  const glm::vec3& Up() const { return up_; }
  glm::vec3 LeftVector() const;   // Up x Direction, local +X
  glm::vec3 RightVector() const;  // Direction x Up
  // Points Direction along v (normalised). Up is made perpendicular again by
  // removing its component along v; when Up is (nearly) parallel to v the
  // whole frame is instead rotated by the smallest rotation that takes the
  // old Direction to v. A zero vector is ignored.
  void SetDirection(const glm::vec3& v);
  // Points Up along v with Direction kept: v's component along Direction is
  // removed; when v is (nearly) parallel to Direction the frame is rotated by
  // the smallest rotation that takes the old Up to v. Zero is ignored.
  void SetUp(const glm::vec3& v);

  void Turn(float degrees);
  void Pitch(float degrees);
  void Roll(float degrees);
  float TurnAngle() const { return turnAngle_; }
  float PitchAngle() const { return pitchAngle_; }
  float RollAngle() const { return rollAngle_; }
  void SetTurnAngle(float degrees) { Turn(degrees - turnAngle_); }
  void SetPitchAngle(float degrees) { Pitch(degrees - pitchAngle_); }
  void SetRollAngle(float degrees) { Roll(degrees - rollAngle_); }
  // Direction (0, 0, 1), Up (0, 1, 0), all three angles 0.
  void ResetRotations();
  // ResetRotations, then Pitch(p), Turn(t) and Roll(r) in that order.
  void ResetAndPitchTurnRoll(float pitch, float turn, float roll);

  // --- transforms --------------------------------------------------------
  glm::mat4 LocalMatrix() const;
  glm::mat4 AbsoluteMatrix() const;  // world from object
  glm::vec3 AbsolutePosition() const;
  // Distance from the object's absolute position to a world point.
  float DistanceTo(const glm::vec3& worldPoint) const;
  // Visible, and every ancestor visible too.
  bool ShownInTree() const;

  // --- tree --------------------------------------------------------------
  SceneObject* Parent() const { return parent_; }
  int Count() const { return static_cast<int>(children_.size()); }
  // Child i in order; throws std::out_of_range.
  SceneObject& Children(int i) const;
  // Index of a direct child, or -1.
  int IndexOfChild(const SceneObject& child) const;

  // Creates a T (default constructed) as the last child and returns it.
  template <class T, class... Args>
  T& AddNewChild(Args&&... args) {
    static_assert(std::is_base_of_v<SceneObject, T>);
    auto* child = new T(std::forward<Args>(args)...);
    Attach(std::unique_ptr<SceneObject>(child));
    return *child;
  }
  // Attaches a detached object (with its subtree) as the last child. Throws
  // std::invalid_argument for a null pointer, an object that still has a
  // parent, or one that is this object or one of its ancestors.
  SceneObject& AddChild(std::unique_ptr<SceneObject> child);
  // Detaches a direct child and returns it; nullptr when it is not a child
  // of this object. With keepChildren the child's own children stay here,
  // taking its place in order; otherwise they go with it.
  std::unique_ptr<SceneObject> Remove(SceneObject& child, bool keepChildren);
  // Destroys every child (and their subtrees).
  void DeleteChildren();

  // --- behaviours (advanced by the cadencer, in tree order) ----------------
  Movement* GetMovement() const;
  Movement& GetOrCreateMovement();
  Inertia* GetInertia() const;
  Inertia& GetOrCreateInertia();
  // Destroys every behaviour of this object (a travelling path stops).
  void ClearBehaviours();
  // Runs every behaviour of this object, then of each child in order.
  void DoProgress(double deltaTime);

 protected:
  SceneObject();

 private:
  void Attach(std::unique_ptr<SceneObject> child);
  void Rotate(glm::vec3 axis, float degrees);
  void Orthonormalize();

  glm::vec3 direction_{0.0f, 0.0f, 1.0f};
  glm::vec3 up_{0.0f, 1.0f, 0.0f};
  float turnAngle_ = 0.0f;
  float pitchAngle_ = 0.0f;
  float rollAngle_ = 0.0f;
  SceneObject* parent_ = nullptr;
  std::vector<std::unique_ptr<SceneObject>> children_;
  std::vector<std::unique_ptr<Behaviour>> behaviours_;
};

}  // namespace pp::engine
