// The route of the main belt (`BeltPath`): the 45 nodes the game's burgers
// travel, and the curve through them that the belt is built along.
#pragma once

#include <vector>

#include "geometry.h"

namespace pp::data {

// Node positions in world coordinates, node 0 at the bread source.
std::vector<Vec3> BeltPathNodes();

// A natural cubic spline through points, parameterised by point index
// (the interpolation the game's path travel uses).
class IndexSpline {
 public:
  explicit IndexSpline(const std::vector<Vec3>& points);
  // u in [0, count-1].
  Vec3 At(double u) const;
  size_t Count() const { return points_.size(); }

 private:
  std::vector<Vec3> points_;
  std::vector<Vec3> second_;  // second derivatives at the points
};

}  // namespace pp::data
