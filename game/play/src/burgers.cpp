// Burgers on the main belt: their start at the bread source, the oven that
// cooks their meat, their end in the recycler, and the belt's and oven's
// animation.
#include <algorithm>
#include <cstdint>

#include "pp/engine/inertia.h"
#include "pp/play/kitchen_play.h"

namespace pp::play {

namespace {

// The first burger of a quiet belt skips the climb from the bread source
// and starts inside the oven, at this node of the main belt.
constexpr int kOvenStartNode = 13;
// A burger's meat is cooked once it stands inside the oven.
constexpr float kOvenEndZ = -35.0f;
constexpr float kOvenStartX = 0.0f;
// Anything beyond this Z is within the recycler's reach.
constexpr float kRecyclerReachZ = 32.0f;
constexpr double kRecyclerTorque = -1000.0;
constexpr std::uint32_t kSensorIdle = 0x222222;  // Windows colour values
constexpr std::uint32_t kSensorBusy = 0xFF;
constexpr int kBeltLostCredit = 10;

}  // namespace

bool TKitchenPlay::PathTravels(const engine::Movement& movement) {
  return movement.PathCount() > 0 && movement.Paths(0).InTravel();
}

int TKitchenPlay::PathNodes(const engine::Movement& movement) {
  return movement.PathCount() > 0 ? movement.Paths(0).NodeCount() : 0;
}

void TKitchenPlay::TakeOrientation(engine::SceneObject& object, const engine::SceneObject& from) {
  object.SetDirection(from.Direction());
  object.SetUp(from.Up());
}

engine::Actor& TKitchenPlay::MeatMatrix(int meatKind) const {
  switch (meatKind) {
    case 1: return k_.Meat1Matrix;
    case 2: return k_.Meat2Matrix;
    default: return k_.Meat0Matrix;
  }
}

void TKitchenPlay::StartAndCookBurgers(double deltaTime) {
  if (BurgersLeft > 0 && !state_.GameOverFlag) {
    BurgerTimer -= deltaTime;
    if (BurgerTimer <= 0) {
      BurgerTimer = random_.Random(BurgerIntervalMax - BurgerIntervalMin + 1) + BurgerIntervalMin;
      StartBurger();
    }
  }
  for (TBurguer* burger : Burgers) CookInOven(*burger);
}

void TKitchenPlay::StartBurger() {
  auto& burger = k_.Scene.Objects().AddNewChild<TBurguer>();
  burger.MasterObject = &k_.BreadMatrix;
  burger.ProxyOptions = engine::pooObjects;
  TakeOrientation(burger, k_.BreadMatrix);

  auto& meat = burger.AddNewChild<engine::ProxyObject>();
  burger.MeatKind = random_.Random(3);
  meat.MasterObject = &k_.Meat0Matrix;  // raw meat looks the same for every kind
  meat.ProxyOptions = engine::pooObjects;

  engine::Movement& movement = burger.GetOrCreateMovement();
  movement.Assign(k_.BeltMovement());
  Burgers.push_back(&burger);
  burger.Position.y = -100;
  --BurgersLeft;

  if (movement.PathCount() == 0) return;  // no belt to ride: it waits out of sight
  engine::MovementPath& path = movement.Paths(0);
  if (Burgers.size() == 1) {
    for (int i = std::min(kOvenStartNode, path.NodeCount() - 1); i > 0; --i) path.DeleteNode(0);
  }
  movement.SetActivePathIndex(0);
  movement.StartPathTravel();
}

void TKitchenPlay::CookInOven(TBurguer& burger) {
  if (burger.Cooked || !(burger.Position.z < kOvenEndZ && burger.Position.x > kOvenStartX)) return;
  if (burger.Count() > 0) {
    if (auto* meat = dynamic_cast<engine::ProxyObject*>(&burger.Children(0))) {
      meat->MasterObject = &MeatMatrix(burger.MeatKind);
    }
  }
  burger.Cooked = true;
}

void TKitchenPlay::RemoveBurgersAndAnimate(double deltaTime) {
  RemoveBurgersAtPathEnd();
  RunRecycler(deltaTime);
  AnimateBeltAndOven(deltaTime);
}

void TKitchenPlay::RemoveBurgersAtPathEnd() {
  for (std::size_t i = 0; i < Burgers.size();) {
    TBurguer& burger = *Burgers[i];
    const engine::Movement* movement = burger.GetMovement();
    if (burger.Parent() != &k_.Scene.Objects() || movement == nullptr || PathTravels(*movement)) {
      ++i;
      continue;
    }
    // A path without nodes marks a delivered burger that has ridden away.
    if (PathNodes(*movement) > 0) Penalize(kBeltLostCredit);
    DestroyBurger(burger);  // the same index now holds the next burger
  }
}

void TKitchenPlay::DestroyBurger(TBurguer& burger) {
  // Stacked ingredients leave `Ingredients` first, so the list never holds
  // one that went with its burger.
  for (int i = burger.Count() - 1; i >= 1; --i) {
    if (auto* stacked = dynamic_cast<TActiveIngredient*>(&burger.Children(i))) DestroyIngredient(*stacked);
  }
  std::erase(Burgers, &burger);
  if (engine::SceneObject* parent = burger.Parent()) parent->Remove(burger, false);
}

void TKitchenPlay::RunRecycler(double deltaTime) {
  const auto beyondReach = [](const engine::SceneObject* object) {
    return object->Position.z > kRecyclerReachZ;
  };
  RecyclerBusy = std::any_of(Ingredients.begin(), Ingredients.end(), beyondReach) ||
                 std::any_of(Burgers.begin(), Burgers.end(), [&](const TBurguer* burger) {
                   return burger->GetMovement() != nullptr && beyondReach(burger);
                 });
  if (RecyclerBusy) {
    if (engine::Inertia* spin = k_.Recycler.GetInertia()) spin->ApplyTorque(deltaTime, kRecyclerTorque, 0, 0);
  }
  if (k_.SensorMaterial == nullptr) return;
  engine::Color& lamp = k_.SensorMaterial->Material.FrontProperties.Diffuse;
  if (RecyclerBusy) {
    if (lamp.AsWinColor() == kSensorIdle) sounds_.PlaySample(TSample::Recycler);
    lamp.SetWinColor(kSensorBusy);
  } else {
    lamp.SetWinColor(kSensorIdle);
  }
}

void TKitchenPlay::AnimateBeltAndOven(double deltaTime) {
  if (k_.ConveyorBeltMaterial != nullptr) {
    float& offset = k_.ConveyorBeltMaterial->TextureOffset.x;
    offset -= static_cast<float>(BeltSpeedFactor * deltaTime);
    if (offset < -1) offset = 0;
  }
  // Drawn even without the material, so that a game's draws do not depend on
  // what the data file holds.
  const double flicker = 0.2 + random_.Random(80) / 100.0;
  if (k_.OvenInsideMaterial != nullptr) {
    k_.OvenInsideMaterial->Material.FrontProperties.Diffuse.r = static_cast<float>(flicker);
  }
}

}  // namespace pp::play
