/*
 * Copies the world's belt nodes into the builder's Vec3 and builds a spline through them:
 * NodeSamples packs each node as three floats, and BeltCurve evaluates spline_ at u.
 */
#include "pp/databuilder/belt_path.h"

#include "pp/world/hall_plan.h"

namespace pp::databuilder {
namespace {

std::vector<float> NodeSamples() {
  std::vector<float> samples;
  for (const world::BeltNode& node : world::BeltPathNodes())
    samples.insert(samples.end(), {node.Position.x, node.Position.y, node.Position.z});
  return samples;
}

}  // namespace

std::vector<Vec3> BeltPathNodes() {
  std::vector<Vec3> nodes;
  for (const world::BeltNode& node : world::BeltPathNodes())
    nodes.push_back({node.Position.x, node.Position.y, node.Position.z});
  return nodes;
}

// The 3 matches the three floats per node packed by NodeSamples.
BeltCurve::BeltCurve() : spline_(NodeSamples(), 3) {}

Vec3 BeltCurve::At(double u) const {
  float p[3];
  spline_.Evaluate(u, p, 3);
  return {p[0], p[1], p[2]};
}

}  // namespace pp::databuilder
