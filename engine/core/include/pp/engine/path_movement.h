// Movement along paths of nodes.
//
// Travel: the time of the segment from node i to node i + 1 is the straight
// distance between their positions divided by the Speed of node i. Within it
// the position, scale and pitch/turn/roll angles follow a natural cubic
// spline through all nodes (one per component), parameterised by u = i + the
// elapsed fraction of the segment's time; with InterpolateDirectionUp the
// direction and up vectors follow the same kind of spline too (renormalised;
// a value that comes out zero or parallel to the other is skipped). The
// angles are set through the object's angle setters, so they rotate the
// object by the difference from its current angles. Travel ends on the last
// node, whose values it sets exactly. A path of one node sets that node's
// values and ends at once; an empty path ends at once and sets nothing.
//
// A segment of zero length takes no time. A node with a Speed of zero or
// less never gets to the next node: the object stays on it, still travelling.
//
// StartPathTravel takes the nodes as they are at that moment; edits made
// during travel count from the next start.
#pragma once

#include <deque>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "pp/engine/behaviour.h"

namespace pp::engine {

struct PathNode {
  glm::vec3 Position{0.0f, 0.0f, 0.0f};
  glm::vec3 Scale{1.0f, 1.0f, 1.0f};
  float PitchAngle = 0.0f;  // degrees
  float TurnAngle = 0.0f;
  float RollAngle = 0.0f;
  // Used only when the movement interpolates direction and up; a new node's
  // are zero (unset).
  glm::vec3 Direction{0.0f, 0.0f, 0.0f};
  glm::vec3 Up{0.0f, 0.0f, 0.0f};
  double Speed = 1.0;  // units per second on the segment that starts here
};

class MovementPath {
 public:
  MovementPath();
  ~MovementPath();
  MovementPath(const MovementPath& other);  // copies nodes, not travel
  MovementPath& operator=(const MovementPath& other);

  int NodeCount() const { return static_cast<int>(nodes_.size()); }
  // Node i; throws std::out_of_range. References stay valid while nodes are
  // added, and while other nodes are deleted at either end.
  PathNode& Nodes(int i);
  const PathNode& Nodes(int i) const;
  PathNode& AddNode();
  // A node holding the object's Position, Scale, angles, Direction and Up.
  PathNode& AddNodeFromObject(const SceneObject& object);
  // Deletes node i; throws std::out_of_range.
  void DeleteNode(int i);
  void ClearNodes();

  bool InTravel() const { return travel_ != nullptr; }

 private:
  friend class Movement;
  struct Travel;

  void StartTravel(SceneObject& object, bool interpolateDirectionUp);
  void StopTravel();
  void Advance(SceneObject& object, double deltaTime, bool interpolateDirectionUp);

  std::deque<PathNode> nodes_;
  std::unique_ptr<Travel> travel_;
};

class Movement : public Behaviour {
 public:
  explicit Movement(SceneObject& owner);
  ~Movement() override;

  int PathCount() const { return static_cast<int>(paths_.size()); }
  // Path i; throws std::out_of_range. References stay valid while paths are
  // added.
  MovementPath& Paths(int i);
  const MovementPath& Paths(int i) const;
  MovementPath& AddPath();
  void ClearPaths();

  // -1 when there is no active path (the default).
  int ActivePathIndex() const { return activePathIndex_; }
  // Throws std::out_of_range unless -1 <= index < PathCount().
  void SetActivePathIndex(int index);
  // Starts the active path from its first node (no active path: nothing).
  void StartPathTravel();
  // Stops every travelling path where it is.
  void StopPathTravel();

  // Whether travel also sets Direction and Up from the nodes; on for a new
  // movement.
  bool InterpolateDirectionUp = true;

  // Stops this movement's travel and copies the paths (nodes with speeds),
  // the active path index and InterpolateDirectionUp from other.
  void Assign(const Movement& other);

  void DoProgress(double deltaTime) override;

 private:
  std::deque<MovementPath> paths_;
  int activePathIndex_ = -1;
};

}  // namespace pp::engine
