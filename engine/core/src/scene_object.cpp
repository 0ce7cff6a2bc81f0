/*
 * Keeps each scene node's orientation as a unit forward vector and a unit up vector held
 * perpendicular to it, plus turn, pitch and roll totals that are added up as the object rotates
 * rather than read back from those vectors. Position and Scale combine with the two vectors into a
 * local matrix, and parent links chain local matrices into world ones. Each node owns its children
 * and its behaviours through unique pointers, and the parent pointers are non-owning back links.
 * DoProgress walks the tree depth first, running a node's behaviours before its children.
 */
#include "pp/engine/scene_object.h"

#include <cmath>
#include <stdexcept>

#include <glm/geometric.hpp>

#include "pp/engine/behaviour.h"
#include "pp/engine/inertia.h"
#include "pp/engine/path_movement.h"
#include "frame_math.h"

namespace pp::engine {

namespace {

// Below this length a projected vector is too short to trust its direction.
constexpr float kDegenerate = 1e-4f;

// fmod keeps the sign of its input, so totals stay in (-360, 360); for example, -30 stays -30 and
// 370 becomes 10.
float WrapAngle(float degrees) { return std::fmod(degrees, 360.0f); }

}  // namespace

SceneObject::SceneObject() = default;
SceneObject::~SceneObject() = default;

// The two vectors are orthonormal, so the cross product is already unit length. With the reset
// vectors (up +y, forward +z), left is +x.
glm::vec3 SceneObject::LeftVector() const { return glm::cross(up_, direction_); }
glm::vec3 SceneObject::RightVector() const { return glm::cross(direction_, up_); }

// A zero or NaN input fails the test and leaves the orientation unchanged.
void SceneObject::SetDirection(const glm::vec3& v) {
  const float length = glm::length(v);
  if (!(length > 0.0f)) return;
  const glm::vec3 d = v / length;
  // Up keeps whatever part of it is perpendicular to the new forward vector. Only when the new
  // forward is almost parallel to up does up instead take the rotation that carried the old
  // forward vector onto the new one.
  const glm::vec3 projectedUp = up_ - glm::dot(up_, d) * d;
  if (glm::length(projectedUp) > kDegenerate) {
    up_ = glm::normalize(projectedUp);
  } else {
    up_ = RotateShortest(up_, direction_, d);
  }
  direction_ = d;
  Orthonormalize();
}

void SceneObject::SetUp(const glm::vec3& v) {
  const float length = glm::length(v);
  if (!(length > 0.0f)) return;
  const glm::vec3 u = v / length;
  // A new up that is not parallel to forward only changes up, so forward stays fixed. In the
  // parallel case forward follows the rotation from old up to new up.
  const glm::vec3 projected = u - glm::dot(u, direction_) * direction_;
  if (glm::length(projected) > kDegenerate) {
    up_ = glm::normalize(projected);
    return;
  }
  direction_ = RotateShortest(direction_, up_, u);
  up_ = u;
  Orthonormalize();
}

// Both vectors turn by the same angle, and Orthonormalize then removes the drift that float
// rounding adds.
void SceneObject::Rotate(glm::vec3 axis, float degrees) {
  // axis by value: it may be one of the vectors being rotated.
  const double radians = DegreesToRadians(degrees);
  direction_ = RotateAbout(direction_, axis, radians);
  up_ = RotateAbout(up_, axis, radians);
  Orthonormalize();
}

// Forward wins: it is only renormalised, and up loses its component along forward.
void SceneObject::Orthonormalize() {
  direction_ = glm::normalize(direction_);
  up_ = glm::normalize(up_ - glm::dot(up_, direction_) * direction_);
}

// The axis is the object's own up vector, so the turn is about the local axis, not the world Y
// axis.
void SceneObject::Turn(float degrees) {
  if (degrees == 0.0f) return;
  Rotate(up_, degrees);
  turnAngle_ = WrapAngle(turnAngle_ + degrees);
}

void SceneObject::Pitch(float degrees) {
  if (degrees == 0.0f) return;
  Rotate(RightVector(), degrees);
  pitchAngle_ = WrapAngle(pitchAngle_ + degrees);
}

void SceneObject::Roll(float degrees) {
  if (degrees == 0.0f) return;
  Rotate(direction_, degrees);
  rollAngle_ = WrapAngle(rollAngle_ + degrees);
}

void SceneObject::ResetRotations() {
  direction_ = {0.0f, 0.0f, 1.0f};
  up_ = {0.0f, 1.0f, 0.0f};
  turnAngle_ = pitchAngle_ = rollAngle_ = 0.0f;
}

// The order matters because each rotation uses the axes left by the previous one: pitch about the
// reset right axis, then turn about the pitched up, then roll about the resulting forward.
void SceneObject::ResetAndPitchTurnRoll(float pitch, float turn, float roll) {
  ResetRotations();
  Pitch(pitch);
  Turn(turn);
  Roll(roll);
}

// The columns are left, up and forward, each scaled by one Scale component, and then Position.
// Local +x therefore maps onto the left vector.
glm::mat4 SceneObject::LocalMatrix() const {
  return glm::mat4(glm::vec4(LeftVector() * Scale.x, 0.0f), glm::vec4(up_ * Scale.y, 0.0f),
                   glm::vec4(direction_ * Scale.z, 0.0f), glm::vec4(Position, 1.0f));
}

glm::mat4 SceneObject::AbsoluteMatrix() const {
  // This recurses to the root on every call, so the cost grows with depth.
  return parent_ == nullptr ? LocalMatrix() : parent_->AbsoluteMatrix() * LocalMatrix();
}

glm::vec3 SceneObject::AbsolutePosition() const {
  return parent_ == nullptr ? Position : glm::vec3(parent_->AbsoluteMatrix() * glm::vec4(Position, 1.0f));
}

float SceneObject::DistanceTo(const glm::vec3& worldPoint) const {
  return glm::distance(AbsolutePosition(), worldPoint);
}

// An object counts as shown only if it and every ancestor are Visible.
bool SceneObject::ShownInTree() const {
  for (const SceneObject* o = this; o != nullptr; o = o->parent_) {
    if (!o->Visible) return false;
  }
  return true;
}

SceneObject& SceneObject::Children(int i) const {
  if (i < 0 || i >= Count()) {
    throw std::out_of_range("scene object '" + Name + "' has no child " + std::to_string(i));
  }
  return *children_[static_cast<std::size_t>(i)];
}

int SceneObject::IndexOfChild(const SceneObject& child) const {
  for (std::size_t i = 0; i < children_.size(); ++i) {
    if (children_[i].get() == &child) return static_cast<int>(i);
  }
  return -1;
}

// Sets the back link without any checks; AddChild does the validation.
void SceneObject::Attach(std::unique_ptr<SceneObject> child) {
  child->parent_ = this;
  children_.push_back(std::move(child));
}

SceneObject& SceneObject::AddChild(std::unique_ptr<SceneObject> child) {
  if (child == nullptr) throw std::invalid_argument("AddChild: null object");
  if (child->parent_ != nullptr) throw std::invalid_argument("AddChild: object still has a parent");
  // The walk from this node up to the root rejects adding an ancestor (or this node itself)
  // beneath it, which would close a cycle.
  for (const SceneObject* o = this; o != nullptr; o = o->parent_) {
    if (o == child.get()) throw std::invalid_argument("AddChild: object would become its own ancestor");
  }
  // The reference is taken before the move because the unique pointer is empty afterwards.
  SceneObject& added = *child;
  Attach(std::move(child));
  return added;
}

// Returns null, with no change, when the object is not a direct child. Otherwise the caller
// becomes the owner.
std::unique_ptr<SceneObject> SceneObject::Remove(SceneObject& child, bool keepChildren) {
  const int index = IndexOfChild(child);
  if (index < 0) return nullptr;
  auto position = children_.begin() + index;
  std::unique_ptr<SceneObject> removed = std::move(*position);
  position = children_.erase(position);
  removed->parent_ = nullptr;
  if (keepChildren) {
    // The grandchildren take the removed child's place, in their own order, and this node becomes
    // their parent.
    for (auto& grandChild : removed->children_) grandChild->parent_ = this;
    children_.insert(position, std::make_move_iterator(removed->children_.begin()),
                     std::make_move_iterator(removed->children_.end()));
    removed->children_.clear();
  }
  return removed;
}

void SceneObject::DeleteChildren() {
  // Detach first so that nothing can reach a half-destroyed sibling.
  std::vector<std::unique_ptr<SceneObject>> doomed = std::move(children_);
  children_.clear();
}

// Returns the first behaviour whose dynamic type is a Movement, so at most one is used even if
// more were added.
Movement* SceneObject::GetMovement() const {
  for (const auto& behaviour : behaviours_) {
    if (auto* movement = dynamic_cast<Movement*>(behaviour.get())) return movement;
  }
  return nullptr;
}

Movement& SceneObject::GetOrCreateMovement() {
  if (Movement* existing = GetMovement()) return *existing;
  auto created = std::make_unique<Movement>(*this);
  Movement& movement = *created;
  behaviours_.push_back(std::move(created));
  return movement;
}

Inertia* SceneObject::GetInertia() const {
  for (const auto& behaviour : behaviours_) {
    if (auto* inertia = dynamic_cast<Inertia*>(behaviour.get())) return inertia;
  }
  return nullptr;
}

Inertia& SceneObject::GetOrCreateInertia() {
  if (Inertia* existing = GetInertia()) return *existing;
  auto created = std::make_unique<Inertia>(*this);
  Inertia& inertia = *created;
  behaviours_.push_back(std::move(created));
  return inertia;
}

void SceneObject::ClearBehaviours() { behaviours_.clear(); }

// Behaviours run before children, and all behaviours of a node run before any of its subtree.
void SceneObject::DoProgress(double deltaTime) {
  for (const auto& behaviour : behaviours_) behaviour->DoProgress(deltaTime);
  for (const auto& child : children_) child->DoProgress(deltaTime);
}

}  // namespace pp::engine
