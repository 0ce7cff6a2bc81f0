/*
 * Drives the menu's flight along the conveyor-belt route. StartMenuFlight shows the menu scenery,
 * writes speeds into the belt path's nodes and sends both the player's eye and the camera's target
 * along that route, the target one node ahead. RestartMenuFlight and MenuFlightArrived let the
 * menu loop the flight, and StopMenuFlight halts both travellers when play starts. AnimateMenu
 * runs once per menu frame, scrolling the belt texture and flickering the oven, and TravelTime
 * sums a path's duration from its node speeds.
 */
#include "pp/frame/menu_flight.h"

#include <initializer_list>

#include <glm/geometric.hpp>

namespace pp::frame {
namespace {

constexpr double kFirstSegmentSpeed = 7.0;
constexpr double kFlightSpeed = 4.452;

void Travel(engine::SceneObject& traveller, const engine::Movement& route, bool oneNodeAhead) {
  engine::Movement& movement = traveller.GetOrCreateMovement();
  movement.Assign(route);
  // Dropping the first node makes this traveller start at the route's second node, so it stays one
  // node in front. The count check keeps an empty path from being touched.
  if (oneNodeAhead && movement.Paths(0).NodeCount() > 0) movement.Paths(0).DeleteNode(0);
  movement.SetActivePathIndex(0);
  movement.StartPathTravel();
}

void StartTravel(engine::SceneObject& traveller) {
  if (engine::Movement* movement = traveller.GetMovement()) movement->StartPathTravel();
}

}  // namespace

void StartMenuFlight(scene::KitchenScene& k) {
  k.ZephyrixLogo.Visible = false;
  for (engine::SceneObject* shown :
       std::initializer_list<engine::SceneObject*>{&k.Menu, &k.Factory, &k.FactoryDynamicParts, &k.Recycler}) {
    shown->Visible = true;
  }
  // The speeds are written into the belt template before Travel assigns its movement, so both
  // travellers get them: the first segment at 7, every later one at 4.452.
  engine::MovementPath& template_ = k.BeltPath();
  for (int i = 0; i < template_.NodeCount(); ++i) {
    template_.Nodes(i).Speed = i == 0 ? kFirstSegmentSpeed : kFlightSpeed;
  }
  Travel(k.PlayerEye, k.BeltMovement(), false);
  Travel(k.IntroTarget, k.BeltMovement(), true);
  k.Camera.TargetObject = &k.IntroTarget;
  k.Camera.Position.y = 2;
}

void RestartMenuFlight(scene::KitchenScene& k) {
  StartTravel(k.PlayerEye);
  StartTravel(k.IntroTarget);
}

bool MenuFlightArrived(const scene::KitchenScene& k) {
  const engine::Movement* eye = k.PlayerEye.GetMovement();
  return eye != nullptr && eye->PathCount() > 0 && !eye->Paths(0).InTravel();
}

void StopMenuFlight(scene::KitchenScene& k) {
  for (engine::SceneObject* traveller : {&k.IntroTarget, &k.PlayerEye}) {
    if (engine::Movement* movement = traveller->GetMovement()) movement->StopPathTravel();
  }
}

void AnimateMenu(scene::KitchenScene& k, double deltaTime, engine::RandomGenerator& random) {
  if (engine::LibMaterial* belt = k.ConveyorBeltMaterial) {
    belt->TextureOffset.x -= static_cast<float>(0.5 * deltaTime);
    // At 60 fps the offset drops by 0.5/60 each frame and reaches -1 after about two seconds. It
    // then snaps back to 0, so it stays within [-1, 0].
    if (belt->TextureOffset.x < -1.0f) belt->TextureOffset.x = 0.0f;
  }
  // The draw is made every frame even when there is no oven material, so the random sequence
  // advances the same way either way.
  const int glow = random.Random(80);
  if (engine::LibMaterial* oven = k.OvenInsideMaterial) {
    // A draw of 0 gives a red of 0.2, and a draw of 50 gives 0.7.
    oven->Material.FrontProperties.Diffuse.r = static_cast<float>(glow) / 100.0f + 0.2f;
  }
}

double TravelTime(const engine::MovementPath& path) {
  double seconds = 0.0;
  // Each segment's length is divided by its starting node's speed, and nodes with a speed of zero
  // or below add nothing. For nodes at x = 0, 7 and 11.452 with speeds 7 and 4.452, the result is
  // 1 + 1 = 2 s.
  for (int i = 0; i + 1 < path.NodeCount(); ++i) {
    const engine::PathNode& from = path.Nodes(i);
    if (from.Speed <= 0.0) continue;
    seconds += glm::distance(from.Position, path.Nodes(i + 1).Position) / from.Speed;
  }
  return seconds;
}

}  // namespace pp::frame
