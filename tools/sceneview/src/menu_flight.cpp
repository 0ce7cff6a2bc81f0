/*
 * Sets a kitchen scene up either for the menu flight or for the walkway view, and animates the
 * menu. StartMenuFlight shows the hall, gives the belt path's nodes their speeds, and starts
 * PlayerEye and IntroTarget along the belt movement, with the target one node ahead and the camera
 * aimed at it. AnimateMenu runs each frame: it restarts both travellers once the eye's path ends,
 * and it moves the belt texture and changes the oven colour. TravelTime works out a path's
 * duration from the same node speeds, and EnglishHelpText builds the menu text.
 */
#include "menu_flight.h"

#include <iterator>

#include <glm/geometric.hpp>

#include "pp/engine/random.h"

namespace pp::sceneview {
namespace {

// Node 0 gets this speed and every later node gets kFlightSpeed; TravelTime divides segment
// lengths by these values.
constexpr double kFirstSegmentSpeed = 7.0;
constexpr double kFlightSpeed = 4.452;

// Assigns route to the traveller's movement and starts it on path 0; with oneNodeAhead, node 0 is
// dropped, so this traveller starts at the next node, ahead of one given the full route.
void Travel(engine::SceneObject& traveller, const engine::Movement& route, bool oneNodeAhead) {
  engine::Movement& movement = traveller.GetOrCreateMovement();
  movement.Assign(route);
  if (oneNodeAhead) movement.Paths(0).DeleteNode(0);
  movement.SetActivePathIndex(0);
  movement.StartPathTravel();
}

void ShowTheHall(kitchen::KitchenScene& k) {
  k.ZephyrixLogo.Visible = false;
  for (engine::SceneObject* shown : std::initializer_list<engine::SceneObject*>{
           &k.Factory, &k.FactoryDynamicParts, &k.Recycler}) {
    shown->Visible = true;
  }
}

}  // namespace

void StartMenuFlight(kitchen::KitchenScene& k, const std::string& helpText) {
  ShowTheHall(k);
  k.Menu.Visible = true;
  engine::MovementPath& template_ = k.BeltPath();
  for (int i = 0; i < template_.NodeCount(); ++i) {
    template_.Nodes(i).Speed = i == 0 ? kFirstSegmentSpeed : kFlightSpeed;
  }
  Travel(k.PlayerEye, k.BeltMovement(), false);
  // The target runs one node ahead of the eye, and the camera is aimed at it, so the view faces
  // the next node.
  Travel(k.IntroTarget, k.BeltMovement(), true);
  k.Camera.TargetObject = &k.IntroTarget;
  k.Camera.Position.y = 2;
  k.MenuText.Text = helpText;
}

// Shows the same hall, but with the menu hidden and the camera freed of its target, at height 0
// instead of the flight's 2.
void StartWalkwayView(kitchen::KitchenScene& k) {
  ShowTheHall(k);
  k.Menu.Visible = false;
  k.Camera.TargetObject = nullptr;
  k.Camera.Position.y = 0;
}

void AnimateMenu(kitchen::KitchenScene& k, double deltaTime) {
  engine::Movement* eye = k.PlayerEye.GetMovement();
  // Once the eye's path is no longer in travel, both travellers restart together, so the target
  // stays one node ahead.
  if (eye != nullptr && !eye->Paths(0).InTravel()) {
    eye->StartPathTravel();
    if (engine::Movement* target = k.IntroTarget.GetMovement()) target->StartPathTravel();
  }
  if (engine::LibMaterial* belt = k.ConveyorBeltMaterial) {
    // The belt texture slides at 0.5 per second and snaps back to 0 once it goes below -1; with
    // 0.05-second steps, that happens on the 41st step, at -1.025.
    belt->TextureOffset.x -= static_cast<float>(0.5 * deltaTime);
    if (belt->TextureOffset.x < -1.0f) belt->TextureOffset.x = 0.0f;
  }
  if (engine::LibMaterial* oven = k.OvenInsideMaterial) {
    // The oven's diffuse red is redrawn on every call from engine::Random(80), scaled by 1/100 and
    // raised by 0.2, so it flickers.
    oven->Material.FrontProperties.Diffuse.r = static_cast<float>(engine::Random(80)) / 100.0f + 0.2f;
  }
}

// Each segment's time is its length divided by its start node's speed; nodes with speed 0 or less
// add nothing, and the last node's speed is never used. Example: nodes 7 and then 4.452 units
// apart, at speeds 7 and 4.452, give 1 + 1 = 2 seconds.
double TravelTime(const engine::MovementPath& path) {
  double seconds = 0.0;
  for (int i = 0; i + 1 < path.NodeCount(); ++i) {
    const engine::PathNode& from = path.Nodes(i);
    if (from.Speed <= 0.0) continue;
    seconds += glm::distance(from.Position, path.Nodes(i + 1).Position) / from.Speed;
  }
  return seconds;
}

// Ten fixed English lines become one string, with no break after the last line.
std::string EnglishHelpText() {
  const char* lines[] = {
      "Patty Panic v0.9b. ",
      "",
      "Press ENTER to start the game, or ESC to exit",
      "",
      "Use up/down arrows on keyboard to walk forward/backward.",
      "Left/right arrow turns to left/right.",
      "The SHIFT key with left/right arrows makes you strafe.",
      "The CONTROL key reject condiments, put condiments on hamburguers and",
      "put the hamburguers on delivery conveyor-belts.",
      "For more help, see https://pattypanic.example.org/help",
  };
  std::string text;
  for (std::size_t i = 0; i < std::size(lines); ++i) {
    if (i > 0) text += "\n\r";  // the game's line break: LF, then CR
    text += lines[i];
  }
  return text;
}

}  // namespace pp::sceneview
