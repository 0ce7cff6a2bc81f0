/*
 * Moves a scene object along paths of nodes. Each path's nodes become a natural spline with
 * fifteen channels per node. StartTravel places the object on the first node and, when there are
 * two or more nodes, keeps a Travel record that Advance steps through segment by segment, timing
 * each segment by its starting node's speed. Movement is a behaviour that owns several paths: it
 * starts the active one, and on each progress tick it advances every path that is travelling.
 * Advancing applies position, scale and angle differences to the owner, and direction and up when
 * asked.
 */
#include "pp/engine/path_movement.h"

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include <glm/geometric.hpp>

#include "pp/engine/scene_object.h"
#include "pp/engine/spline.h"

namespace pp::engine {

namespace {

// Channels of a node in the spline: position, scale, pitch/turn/roll,
// direction, up.
constexpr int kPosition = 0;
constexpr int kScale = 3;
constexpr int kAngles = 6;
constexpr int kDirection = 9;
constexpr int kUp = 12;
// Five triples per node make 15 floats, in the order NodeSamples writes them.
constexpr int kChannels = 15;

// Angle changes smaller than this are not applied: the spline's ringing
// leaves tiny non-zero values on flat stretches, and rotating by them would
// cost three rotations per object and step for nothing visible.
constexpr float kAngleEpsilon = 1e-4f;
// A direction shorter than this, or an up with a smaller part perpendicular to the direction, is
// not applied.
constexpr float kVectorEpsilon = 1e-6f;

// Flattens the nodes into one row of kChannels floats per node; these rows are the knot values the
// spline is built from.
std::vector<float> NodeSamples(const std::deque<PathNode>& nodes) {
  std::vector<float> samples;
  samples.reserve(nodes.size() * kChannels);
  for (const PathNode& n : nodes) {
    const float row[kChannels] = {
        n.Position.x, n.Position.y, n.Position.z, n.Scale.x,     n.Scale.y,
        n.Scale.z,    n.PitchAngle, n.TurnAngle,  n.RollAngle,   n.Direction.x,
        n.Direction.y, n.Direction.z, n.Up.x,     n.Up.y,        n.Up.z};
    samples.insert(samples.end(), row, row + kChannels);
  }
  return samples;
}

// Seconds from node i to node i + 1; infinite when the node's speed is not
// positive (the object waits on that node).
double SegmentTime(const PathNode& from, const PathNode& to) {
  const double distance = glm::distance(from.Position, to.Position);
  // Coincident nodes take no time even when the speed is zero, so the object does not wait on
  // them.
  if (distance == 0.0) return 0.0;
  if (!(from.Speed > 0.0)) return std::numeric_limits<double>::infinity();
  // For example, nodes 10 units apart at speed 4 take 2.5 seconds.
  return distance / from.Speed;
}

// Applies an angle as a relative rotation by its difference from the current angle through the
// given member; for example, a target of 30 with a current angle of 25 rotates by 5.
void SetAngle(float target, float current, void (SceneObject::*rotate)(float), SceneObject& object) {
  const float change = target - current;
  if (std::abs(change) > kAngleEpsilon) (object.*rotate)(change);
}

void ApplyValues(const float* v, SceneObject& object, bool interpolateDirectionUp) {
  object.Position = {v[kPosition], v[kPosition + 1], v[kPosition + 2]};
  object.Scale = {v[kScale], v[kScale + 1], v[kScale + 2]};
  SetAngle(v[kAngles], object.PitchAngle(), &SceneObject::Pitch, object);
  SetAngle(v[kAngles + 1], object.TurnAngle(), &SceneObject::Turn, object);
  SetAngle(v[kAngles + 2], object.RollAngle(), &SceneObject::Roll, object);
  if (!interpolateDirectionUp) return;
  // Nodes whose vectors were never set hold zeros; such values are skipped
  // rather than turned into an arbitrary frame.
  const glm::vec3 direction{v[kDirection], v[kDirection + 1], v[kDirection + 2]};
  if (glm::length(direction) > kVectorEpsilon) object.SetDirection(direction);
  const glm::vec3 up{v[kUp], v[kUp + 1], v[kUp + 2]};
  const glm::vec3 d = object.Direction();
  // Only the part of up that is perpendicular to the new direction counts, so an up parallel to
  // the direction is skipped.
  if (glm::length(up - glm::dot(up, d) * d) > kVectorEpsilon) object.SetUp(up);
}

}  // namespace

struct MovementPath::Travel {
  // There is one time per segment, so segmentTimes has one entry fewer than there are nodes.
  Travel(const std::deque<PathNode>& nodes) : spline(NodeSamples(nodes), kChannels) {
    segmentTimes.reserve(nodes.size());
    for (std::size_t i = 0; i + 1 < nodes.size(); ++i) {
      segmentTimes.push_back(SegmentTime(nodes[i], nodes[i + 1]));
    }
  }

  NaturalSpline spline;
  std::vector<double> segmentTimes;
  int segment = 0;
  double elapsed = 0.0;  // seconds into the current segment
};

MovementPath::MovementPath() = default;
MovementPath::~MovementPath() = default;
// Copies only the nodes, so the copy starts with no travel in progress.
MovementPath::MovementPath(const MovementPath& other) : nodes_(other.nodes_) {}

MovementPath& MovementPath::operator=(const MovementPath& other) {
  if (this != &other) {
    nodes_ = other.nodes_;
    // Any running travel is dropped, because its spline and times were built from the old nodes.
    travel_.reset();
  }
  return *this;
}

PathNode& MovementPath::Nodes(int i) {
  if (i < 0 || i >= NodeCount()) throw std::out_of_range("path has no node " + std::to_string(i));
  return nodes_[static_cast<std::size_t>(i)];
}

const PathNode& MovementPath::Nodes(int i) const { return const_cast<MovementPath*>(this)->Nodes(i); }

PathNode& MovementPath::AddNode() { return nodes_.emplace_back(); }

PathNode& MovementPath::AddNodeFromObject(const SceneObject& object) {
  PathNode& node = AddNode();
  node.Position = object.Position;
  node.Scale = object.Scale;
  node.PitchAngle = object.PitchAngle();
  node.TurnAngle = object.TurnAngle();
  node.RollAngle = object.RollAngle();
  node.Direction = object.Direction();
  node.Up = object.Up();
  return node;
}

void MovementPath::DeleteNode(int i) {
  // Nodes throws out_of_range for a bad index before erase is reached.
  Nodes(i);  // range check
  nodes_.erase(nodes_.begin() + i);
}

void MovementPath::ClearNodes() { nodes_.clear(); }

void MovementPath::StartTravel(SceneObject& object, bool interpolateDirectionUp) {
  travel_.reset();
  if (nodes_.empty()) return;
  auto travel = std::make_unique<Travel>(nodes_);
  ApplyValues(travel->spline.Sample(0), object, interpolateDirectionUp);
  // A single node only places the object; no Travel is kept, so nothing is left to advance.
  if (nodes_.size() > 1) travel_ = std::move(travel);
}

void MovementPath::StopTravel() { travel_.reset(); }

void MovementPath::Advance(SceneObject& object, double deltaTime, bool interpolateDirectionUp) {
  Travel& t = *travel_;
  const int last = t.spline.KnotCount() - 1;
  t.elapsed += deltaTime;
  // Carries leftover time into the following segments, so one large step can pass several nodes:
  // with times 2 and 3 and 4.5 seconds elapsed, travel ends in segment 1 with 2.5 elapsed. An
  // infinite time never passes, which holds the object on that node.
  while (t.segment < last && t.elapsed >= t.segmentTimes[static_cast<std::size_t>(t.segment)]) {
    t.elapsed -= t.segmentTimes[static_cast<std::size_t>(t.segment)];
    ++t.segment;
  }
  // Reaching the last knot snaps the object to the final node and ends the travel.
  if (t.segment == last) {
    ApplyValues(t.spline.Sample(last), object, interpolateDirectionUp);
    travel_.reset();
    return;
  }
  const double time = t.segmentTimes[static_cast<std::size_t>(t.segment)];
  // A waiting segment is evaluated at its start node.
  const double fraction = std::isinf(time) ? 0.0 : t.elapsed / time;
  float values[kChannels];
  // The spline parameter is the segment index plus the fraction, so 1.25 is a quarter of the way
  // from node 1 to node 2; without direction and up, only the first nine channels are evaluated.
  t.spline.Evaluate(t.segment + fraction, values, interpolateDirectionUp ? kChannels : kDirection);
  ApplyValues(values, object, interpolateDirectionUp);
}

Movement::Movement(SceneObject& owner) : Behaviour(owner) {}
Movement::~Movement() = default;

MovementPath& Movement::Paths(int i) {
  if (i < 0 || i >= PathCount()) throw std::out_of_range("movement has no path " + std::to_string(i));
  return paths_[static_cast<std::size_t>(i)];
}

const MovementPath& Movement::Paths(int i) const { return const_cast<Movement*>(this)->Paths(i); }

MovementPath& Movement::AddPath() { return paths_.emplace_back(); }

void Movement::ClearPaths() {
  paths_.clear();
  activePathIndex_ = -1;
}

void Movement::SetActivePathIndex(int index) {
  // -1 is accepted and means that no path is active.
  if (index < -1 || index >= PathCount()) {
    throw std::out_of_range("movement has no path " + std::to_string(index));
  }
  activePathIndex_ = index;
}

void Movement::StartPathTravel() {
  if (activePathIndex_ < 0) return;
  paths_[static_cast<std::size_t>(activePathIndex_)].StartTravel(Owner(), InterpolateDirectionUp);
}

void Movement::StopPathTravel() {
  // Stops every path, not only the active one, because DoProgress advances any path that is
  // travelling.
  for (MovementPath& path : paths_) path.StopTravel();
}

void Movement::Assign(const Movement& other) {
  if (this == &other) return;
  paths_ = other.paths_;  // copies nodes only: nothing travels afterwards
  activePathIndex_ = other.activePathIndex_;
  InterpolateDirectionUp = other.InterpolateDirectionUp;
}

void Movement::DoProgress(double deltaTime) {
  for (MovementPath& path : paths_) {
    // Each travelling path moves the owner in turn, so when several travel at once, the last one
    // in the list sets the final values.
    if (path.InTravel()) path.Advance(Owner(), deltaTime, InterpolateDirectionUp);
  }
}

}  // namespace pp::engine
