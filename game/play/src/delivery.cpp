// Finished burgers: a burger closed with a top bread leaves the belt for
// the player's hands, gets ketchup and mustard at the dispensers, and is put
// down on a delivery belt, which carries it away.
#include <array>
#include <cmath>

#include "pp/play/kitchen_play.h"
#include "pp/play/player_limits.h"
#include "pp/world/hall_plan.h"

namespace pp::play {

namespace {

// Delivered burgers ride toward +Z on their delivery belt and are marked
// for removal past this Z.
constexpr float kRunOutZ = 70.0f;
// The dispensers stand in the front-left corner: the eye must be there and
// face the nearer one within about 37 degrees.
constexpr float kDispenserCornerZ = 32.0f;
constexpr float kDispenserCornerX = -24.0f;
constexpr float kDispenserFacing = -0.8f;
// A carried burger is on no delivery belt; the belt only matters to a
// committed evaluation.
constexpr int kNoDeliveryBelt = 0;

}  // namespace

bool TKitchenPlay::IsFinished(const TBurguer& burger) {
  // Child 0 is the meat, so a top bread is at least child 1.
  if (burger.Count() < 2) return false;
  const auto* last = dynamic_cast<const TActiveIngredient*>(&burger.Children(burger.Count() - 1));
  return last != nullptr && last->Kind == igTopBread;
}

void TKitchenPlay::RunFinishedBurgers(double deltaTime, const InputSnapshot& input) {
  for (TBurguer* burger : Burgers) {
    TakeFinishedBurger(*burger);
    TryToDeliver(*burger, input);
  }
  RunOutDeliveredBurgers(deltaTime);
  AddCondiments(input);
}

void TKitchenPlay::TakeFinishedBurger(TBurguer& burger) {
  engine::Movement* movement = burger.GetMovement();
  if (!IsFinished(burger) || burger.Parent() != &k_.Scene.Objects() || movement == nullptr) return;
  movement->StopPathTravel();
  MoveToParent(burger, k_.PlayerEye);
  burger.ClearBehaviours();
  burger.Position = kHeldPosition;
  // A finished burger has its meat and its top bread at least.
  CurrentIngredient = dynamic_cast<TActiveIngredient*>(&burger.Children(1));
  HighlightOrdersFor(burger);
}

void TKitchenPlay::HighlightOrdersFor(const TBurguer& burger) {
  std::array<TOrderMatch, 3> matches{};
  EvaluateBurger(burger, kNoDeliveryBelt, false, &matches);
  ApplyHighlights(matches);
}

int TKitchenPlay::NearestDeliveryPoint() const {
  std::array<float, 3> distance{};
  for (std::size_t i = 0; i < distance.size(); ++i) distance[i] = k_.PlayerEye.DistanceTo(k_.DeliveryPoints[i]);
  // Ties go to belt 1 over belt 0, and to the nearer of those over belt 2.
  const int nearer = distance[0] < distance[1] ? 0 : 1;
  return distance[2] < distance[static_cast<std::size_t>(nearer)] ? 2 : nearer;
}

void TKitchenPlay::TryToDeliver(TBurguer& burger, const InputSnapshot& input) {
  // At the dispensers the stacked ingredients are hidden, and Control serves
  // the condiments instead.
  if (!IsFinished(burger) || burger.Parent() != &k_.PlayerEye || !input.Control || !burger.Children(1).Visible) {
    return;
  }
  const int belt = NearestDeliveryPoint();
  const glm::vec3& point = k_.DeliveryPoints[static_cast<std::size_t>(belt)];
  // Facing away counts as much as facing it: the player may put the burger
  // down behind them.
  if (!(k_.PlayerEye.DistanceTo(point) < kDeliveryReach && std::abs(FacingValue(point)) > kDeliveryFacing)) return;

  MoveToParent(burger, k_.Scene.Objects());
  burger.Position = point;
  CurrentIngredient = nullptr;
  EvaluateBurger(burger, belt, true);
  for (TOrder& order : Orders) {
    order.MeatHighlight = false;
    order.Highlight.fill(false);
  }
  RefreshOrderBoards();
}

void TKitchenPlay::RunOutDeliveredBurgers(double deltaTime) {
  for (TBurguer* burger : Burgers) {
    if (burger->Parent() != &k_.Scene.Objects() || burger->GetMovement() != nullptr) continue;
    const double speed = world::kDeliveryBeltFactor * world::kMainBeltSpeed * BeltSpeedFactor;
    burger->Position.z += static_cast<float>(speed * deltaTime);
    // One empty path marks it for removal at the end of the frame, free.
    if (burger->Position.z > kRunOutZ) burger->GetOrCreateMovement().AddPath();
  }
}

void TKitchenPlay::AddCondiments(const InputSnapshot& input) {
  for (TBurguer* burger : Burgers) {
    if (burger->Parent() == &k_.PlayerEye) ServeCondiments(*burger, input);
  }
}

void TKitchenPlay::ServeCondiments(TBurguer& burger, const InputSnapshot& input) {
  const glm::vec3& eye = k_.PlayerEye.Position;
  const glm::vec3& nearer =
      k_.PlayerEye.DistanceTo(world::kKetchupDispenser) < k_.PlayerEye.DistanceTo(world::kMustardDispenser)
          ? world::kKetchupDispenser
          : world::kMustardDispenser;
  const bool atDispenser =
      eye.z > kDispenserCornerZ && eye.x < kDispenserCornerX && FacingValue(nearer) < kDispenserFacing;
  // The stacked ingredients vanish so the meat and its condiments show.
  for (int i = 1; i < burger.Count(); ++i) burger.Children(i).Visible = !atDispenser;

  if (!input.Control || burger.Count() < 2 || burger.Children(1).Visible) return;
  auto* meat = dynamic_cast<engine::ProxyObject*>(&burger.Children(0));
  if (meat == nullptr) return;
  const float ketchupFacing = FacingValue(world::kKetchupDispenser);
  const float mustardFacing = FacingValue(world::kMustardDispenser);
  if (ketchupFacing < mustardFacing) AddCondiment(burger, *meat, igketchup);
  if (ketchupFacing > mustardFacing) AddCondiment(burger, *meat, igMustard);
  HighlightOrdersFor(burger);
}

void TKitchenPlay::AddCondiment(TBurguer& burger, engine::ProxyObject& meat, TIngredient condiment) {
  engine::Actor& master = IngredientMatrix(condiment);
  for (int i = 0; i < meat.Count(); ++i) {
    const auto* existing = dynamic_cast<const engine::ProxyObject*>(&meat.Children(i));
    if (existing != nullptr && existing->MasterObject == &master) return;  // once only
  }
  auto& sauce = meat.AddNewChild<engine::ProxyObject>();
  sauce.MasterObject = &master;
  sauce.ProxyOptions = engine::pooObjects;
  burger.Contents.Include(condiment);
}

}  // namespace pp::play
