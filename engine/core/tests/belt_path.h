// The main belt's route as the game builds it: 45 nodes, with the day's
// speeds (node 0 gets 14 x factor, the rest 8.904 x factor).
#pragma once

#include "pp/engine/movement.h"

namespace pp::engine::testing {

inline void BuildBeltPath(MovementPath& path, double beltSpeedFactor) {
  auto add = [&](float x, float y, float z, float turn) {
    PathNode& node = path.AddNode();
    node.Position = {x, y, z};
    node.TurnAngle = turn;
    node.Speed = 8.904 * beltSpeedFactor;
  };
  add(-40, 1, -39.9f, 30);
  add(-31, -4.5f, -39.9f, 30);
  add(-25.5f, -6.15f, -39.9f, 5);
  for (int i = 0; i <= 10; ++i) add(-20.0f + 5.0f * i, -6.15f, -39.9f, 0);  // nodes 3..13
  add(35, -6.15f, -39, 0);
  add(37.5f, -6.15f, -34, 0);
  add(35, -6.15f, -29.5f, 0);
  for (int i = 0; i <= 12; ++i) add(30.0f - 5.0f * i, -6.15f, -28.5f, 0);  // 17..29
  add(-35, -6.15f, -27, 0);
  add(-37, -6.15f, -23, 0);
  for (int i = 0; i <= 12; ++i) add(-37, -6.15f, -18.0f + 5.0f * i, 0);  // 32..44
  path.Nodes(0).Speed = 14 * beltSpeedFactor;
}

}  // namespace pp::engine::testing
