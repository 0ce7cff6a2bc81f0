// A working day in progress with helpers to put burgers and ingredients
// where a test needs them, made the way play makes them, and to stand the
// player somewhere: the rules only see positions, parents, movements and
// states, so a test can start from the moment it is about.
#pragma once

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "play_fixture.h"

namespace pp::play::testing {

enum class Place { OnBelt, Carried, Delivered };

// Where a carried ingredient or burger hangs in the eye's frame.
inline constexpr glm::vec3 kHeld{0.0f, -3.0f, 5.0f};

class FoodFixture : public PlayFixture {
 protected:
  FoodFixture() {
    play.StartDay(0);
    // Only what a test adds is in play, and the three order slots are taken
    // so that no new order is drawn mid-test.
    data.BurgersLeft = 0;
    for (TOrder& order : data.Orders) order = {.Active = true, .Recipe = {igOnion, igLettuce}, .Belt = 0};
  }

  // Stands the eye at `eye` with heading `heading` (0 looks along -Z, 90
  // along -X, 180 along +Z) and view pitch `pitch` (negative looks down),
  // turning through the navigator so that its angles agree. Near the walls
  // the walking rules tilt the view every frame; tests pass the tilt those
  // rules give there, so the pose holds.
  void Stand(glm::vec3 eye, float heading, float pitch = 0.0f) {
    engine::Navigator& navigator = scene.Navigator;
    navigator.TurnVertical(-navigator.CurrentVAngle());
    navigator.TurnHorizontal(navigator.CurrentHAngle() - heading);
    navigator.TurnVertical(pitch);
    scene.PlayerEye.Position = eye;
  }

  // The heading that looks from `from` toward `to` in the horizontal plane.
  static float HeadingToward(glm::vec3 from, glm::vec3 to) {
    const float heading = glm::degrees(std::atan2(-(to.x - from.x), -(to.z - from.z)));
    return heading < 0 ? heading + 360.0f : heading;
  }

  // dot(normalise(eye - point), view direction): -1 straight ahead.
  float Facing(glm::vec3 point) const {
    return glm::dot(glm::normalize(scene.PlayerEye.Position - point), scene.PlayerEye.Direction());
  }

  TActiveIngredient& AddIngredient(TIngredient kind, TIngredientState state, glm::vec3 position,
                                   engine::SceneObject* parent = nullptr) {
    engine::SceneObject& owner = parent != nullptr ? *parent : scene.Scene.Objects();
    auto& ingredient = owner.AddNewChild<TActiveIngredient>();
    ingredient.Kind = kind;
    ingredient.State = state;
    ingredient.Position = position;
    ingredient.MasterObject = &scene.TomatoMatrix;
    data.Ingredients.push_back(&ingredient);
    return ingredient;
  }

  // An ingredient in the player's hands.
  TActiveIngredient& Hold(TIngredient kind) {
    TActiveIngredient& ingredient = AddIngredient(kind, stCarried, kHeld, &scene.PlayerEye);
    data.CurrentIngredient = &ingredient;
    return ingredient;
  }

  // A burger at `position` (a carried one hangs in front of the eye instead)
  // with the listed ingredients stacked in order. On the belt it travels a
  // path that holds it there (a node of speed 0 is never left).
  TBurguer& AddBurger(glm::vec3 position, Place place, std::initializer_list<TIngredient> stacked = {}) {
    engine::SceneObject& parent = place == Place::Carried ? static_cast<engine::SceneObject&>(scene.PlayerEye)
                                                          : scene.Scene.Objects();
    auto& burger = parent.AddNewChild<TBurguer>();
    burger.MasterObject = &scene.BreadMatrix;
    burger.Position = place == Place::Carried ? kHeld : position;
    burger.Cooked = true;
    burger.AddNewChild<engine::ProxyObject>().MasterObject = &scene.Meat0Matrix;
    for (TIngredient kind : stacked) {
      AddIngredient(kind, stOnBurger, {0.0f, 0.0f, 1.0f}, &burger);
      burger.Contents.Include(kind);
    }
    if (place == Place::OnBelt) HoldOnBelt(burger, position, 0.0);
    if (place == Place::Carried && burger.Count() > 1) {
      data.CurrentIngredient = dynamic_cast<TActiveIngredient*>(&burger.Children(1));
    }
    data.Burgers.push_back(&burger);
    return burger;
  }

  // Gives the object a travelling path of one unit from `from` along +Z at
  // `speed`.
  static void HoldOnBelt(engine::SceneObject& object, glm::vec3 from, double speed) {
    engine::Movement& movement = object.GetOrCreateMovement();
    movement.ClearPaths();
    engine::MovementPath& path = movement.AddPath();
    engine::PathNode& start = path.AddNode();
    start.Position = from;
    start.Speed = speed;
    path.AddNode().Position = from + glm::vec3(0.0f, 0.0f, 1.0f);
    movement.SetActivePathIndex(0);
    movement.StartPathTravel();
  }

  int Played(TSample sample) const {
    return static_cast<int>(std::count(sounds.played.begin(), sounds.played.end(), sample));
  }
};

}  // namespace pp::play::testing
