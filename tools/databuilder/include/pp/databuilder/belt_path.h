// The route of the main belt (`BeltPath`, from the hall plan) as the
// builder's vectors, and the curve through it that the belt is built along:
// the same spline the game's path travel moves the burgers on.
#pragma once

#include <vector>

#include "pp/engine/spline.h"
#include "pp/databuilder/geometry.h"

namespace pp::databuilder {

// Node positions in world coordinates, node 0 at the bread source.
std::vector<Vec3> BeltPathNodes();

class BeltCurve {
 public:
  BeltCurve();
  // u: node index plus the fraction of the segment, clamped to the route.
  Vec3 At(double u) const;

 private:
  engine::NaturalSpline spline_;
};

}  // namespace pp::databuilder
