// The hall in world coordinates (Y up; models are authored Z-up and shown
// with model (x, y, z) at world (x, z, -y)): where the main belt runs and
// where burgers start, are delivered and end up.
//
// One table for both sides: the data builder lays the belts, dispensers and
// the recycler out from these numbers, and the game sends burgers along the
// same route, so what is drawn and what moves cannot drift apart.
#pragma once

#include <array>

#include <glm/vec3.hpp>

namespace pp::world {

// Where the bottom buns appear, over the start of the main belt.
inline constexpr glm::vec3 kBreadSource{-40.0f, 1.0f, -39.9f};
// Height of the main belt's tread, where the burgers ride.
inline constexpr float kMainBeltY = -6.15f;

// One node of `BeltPath`: position and turn angle in degrees (pitch and roll
// are 0 on every node). The turn tilts a burger down the first slope.
struct BeltNode {
  glm::vec3 Position;
  float TurnAngle = 0.0f;
};
inline constexpr int kBeltNodeCount = 45;

// The 45 nodes of the main belt: down from the bread source, along the back
// wall through the oven, back along Z -28.5, then along the left wall to the
// recycler.
constexpr std::array<BeltNode, kBeltNodeCount> BeltPathNodes() {
  std::array<BeltNode, kBeltNodeCount> nodes{};
  int n = 0;
  nodes[n++] = {kBreadSource, 30.0f};
  nodes[n++] = {{-31.0f, -4.5f, -39.9f}, 30.0f};
  nodes[n++] = {{-25.5f, kMainBeltY, -39.9f}, 5.0f};
  for (int x = -20; x <= 30; x += 5) nodes[n++] = {{float(x), kMainBeltY, -39.9f}};
  nodes[n++] = {{35.0f, kMainBeltY, -39.0f}};
  nodes[n++] = {{37.5f, kMainBeltY, -34.0f}};
  nodes[n++] = {{35.0f, kMainBeltY, -29.5f}};
  for (int x = 30; x >= -30; x -= 5) nodes[n++] = {{float(x), kMainBeltY, -28.5f}};
  nodes[n++] = {{-35.0f, kMainBeltY, -27.0f}};
  nodes[n++] = {{-37.0f, kMainBeltY, -23.0f}};
  for (int z = -18; z <= 42; z += 5) nodes[n++] = {{-37.0f, kMainBeltY, float(z)}};
  return nodes;
}
static_assert(BeltPathNodes()[13].Position.x == 30.0f && BeltPathNodes()[44].Position.z == 42.0f);

// How fast the main belt carries burgers, units a second at a day's belt
// speed factor of 1: down the slope from the bread source (the first
// segment), then along the rest of the route.
inline constexpr double kBeltSlopeSpeed = 14.0;
inline constexpr double kMainBeltSpeed = 8.904;
// The delivery belts run this many times as fast as the main belt.
inline constexpr double kDeliveryBeltFactor = 2.0;

// The recycler's drum, at the end of the main belt.
inline constexpr glm::vec3 kRecyclerPosition{-37.5f, -3.0f, 40.7f};

// `DeliveryPoints`: where a burger dropped on delivery belt 0, 1 or 2 lands.
inline constexpr std::array<glm::vec3, 3> kDeliveryPoints{
    {{11.8f, -5.6f, 42.0f}, {-3.45f, -5.6f, 42.0f}, {-18.2f, -5.6f, 42.0f}}};

// The condiment dispensers' nozzles.
inline constexpr glm::vec3 kKetchupDispenser{-29.35f, -1.0f, 40.1f};
inline constexpr glm::vec3 kMustardDispenser{-25.83f, -1.0f, 40.1f};

// The four ingredient feed lanes run along X at this height, one for each Z.
inline constexpr float kFeedLaneY = -2.0f;
inline constexpr std::array<float, 4> kFeedLaneZ{30.0f, 15.0f, 0.0f, -15.0f};

}  // namespace pp::world
