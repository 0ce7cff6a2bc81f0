#include "pp/playtest/bot.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <vector>

#include "pp/play/player_limits.h"
#include "pp/world/hall_plan.h"
#include "pp/playtest/report.h"

namespace pp::playtest {
namespace {

using play::TBurguer;
using play::TIngredientSet;

using play::kBurgerAdvantage;
using play::kDeliveryFacing;
using play::kDeliveryReach;
using play::kNoTarget;
using play::kPlaceReach;
using world::kMainBeltSpeed;

// Where the player stands: against the walls of the hall, nearest the
// belts, where the view tilts down onto them.
constexpr float kBackRowZ = -21.8f;
constexpr float kLeftRowX = -29.8f;
constexpr float kFrontRowZ = 34.8f;
constexpr float kEastmostX = 33.0f;
constexpr float kLeftBeltX = -33.0f;     // burgers beyond ride the left wall's belt
constexpr float kBackBeltEndZ = -29.6f;  // burgers beyond ride along the back row
constexpr float kHeadingBackWall = 0.0f;
constexpr float kHeadingLeftWall = 90.0f;
constexpr float kHeadingFrontWall = 180.0f;
constexpr float kHeadingLanes = 270.0f;  // toward +X, where ingredients come from
constexpr Pose kWaitingPose{20.0f, 7.5f, kHeadingLanes};

// A burger this close to the recycler (seconds of belt) is let go: the walk
// would reach it too late. Measured over 20 seeds, a shorter margin clears
// more days than a longer one, since each burger let go costs 10 credit.
constexpr double kLastUsefulSeconds = 3.0;

TIngredientSet MainPart(TIngredientSet set) {
  return set - play::kCondiments - TIngredientSet{play::igTopBread};
}

bool OnBelt(const frame::TKitchen& k, const TBurguer& burger) {
  const engine::Movement* movement = burger.GetMovement();
  return burger.Parent() == &k.Objects.Scene.Objects() && movement != nullptr && movement->PathCount() > 0 &&
         movement->Paths(0).NodeCount() > 0 && movement->Paths(0).InTravel();
}

// Units of belt still ahead of a burger, roughly: up the left wall to the
// belt's end, or along the back row to the corner and then the whole left
// wall. Behind the oven it has about the whole route still to go.
double BeltAhead(const glm::vec3& p) {
  constexpr glm::vec3 kEnd = world::BeltPathNodes().back().Position;
  constexpr double kLeftWall = kEnd.z - kBackBeltEndZ;
  constexpr double kWholeRoute = 200.0;
  if (p.x < kLeftBeltX) return kEnd.z - p.z;
  if (p.z > kBackBeltEndZ) return (p.x - kEnd.x) + kLeftWall;
  return kWholeRoute;
}

double SecondsLeftOnBelt(const frame::TKitchen& k, const TBurguer& burger) {
  const double speed = kMainBeltSpeed * k.Play.View().BeltSpeedFactor;
  return speed > 0 ? BeltAhead(burger.Position) / speed : 0.0;
}

// Burgers on the belt that can still be filled: not closed yet and far
// enough from the recycler.
bool Fillable(const frame::TKitchen& k, const TBurguer& burger) {
  return OnBelt(k, burger) && !burger.Contents.Contains(play::igTopBread) &&
         SecondsLeftOnBelt(k, burger) > kLastUsefulSeconds;
}

// How many of the order's main ingredients the stack lacks.
int Missing(TIngredientSet has, const play::TOrder& order) {
  return std::popcount((MainPart(order.Recipe) - has).Bits());
}

// The open order each started burger (one holding something) is becoming,
// the oldest burger choosing first, of the orders its stack fits the one it
// lacks fewest ingredients for: slot -> burger. (Taking the first fitting
// slot could hand an older burger's nearly finished order to a younger one,
// and a top bread already carried would lose its burger.)
std::array<const TBurguer*, 3> OrdersTaken(const frame::TKitchen& k) {
  std::array<const TBurguer*, 3> taken{};
  for (const TBurguer* burger : k.Play.View().Burgers) {
    const TIngredientSet has = MainPart(burger->Contents);
    if (!OnBelt(k, *burger) || has.Empty() || burger->Contents.Contains(play::igTopBread)) continue;
    std::size_t best = taken.size();
    for (std::size_t slot = 0; slot < taken.size(); ++slot) {
      const play::TOrder& order = k.Play.View().Orders[slot];
      if (!order.Active || taken[slot] != nullptr || !has.SubsetOf(MainPart(order.Recipe))) continue;
      if (best == taken.size() || Missing(has, order) < Missing(has, k.Play.View().Orders[best])) best = slot;
    }
    if (best < taken.size()) taken[best] = burger;
  }
  return taken;
}

// Whether the kind brings the burger nearer the order: one of the order's
// ingredients it lacks, or the top bread once it has them all.
bool Advances(TIngredientSet has, const play::TOrder& order, play::TIngredient kind) {
  const TIngredientSet missing = MainPart(order.Recipe) - has;
  return missing.Empty() ? kind == play::igTopBread : missing.Contains(kind);
}

// The oldest burger the kind brings nearer an order: its own order for a
// started burger, an order no other burger has started for an empty one.
const TBurguer* BurgerNeeding(const frame::TKitchen& k, play::TIngredient kind) {
  const std::array<const TBurguer*, 3> taken = OrdersTaken(k);
  for (const TBurguer* burger : k.Play.View().Burgers) {
    if (!Fillable(k, *burger)) continue;
    const TIngredientSet has = MainPart(burger->Contents);
    for (std::size_t slot = 0; slot < taken.size(); ++slot) {
      const play::TOrder& order = k.Play.View().Orders[slot];
      const bool open = has.Empty() ? taken[slot] == nullptr : taken[slot] == burger;
      if (order.Active && open && Advances(has, order, kind)) return burger;
    }
  }
  return nullptr;
}

// What Control would do with the carried ingredient now.
struct PlaceOutcome {
  bool Drop = false;
  const TBurguer* Burger = nullptr;
};

PlaceOutcome PredictPlace(const frame::TKitchen& k, play::TIngredient kind) {
  const engine::SceneObject& eye = k.Objects.PlayerEye;
  bool nodeFound = false;
  float nodeValue = kNoTarget;
  if (const engine::Movement* belt = k.Objects.BreadMatrix.GetMovement(); belt && belt->PathCount() > 0) {
    const engine::MovementPath& path = belt->Paths(0);
    for (int i = 0; i < path.NodeCount(); ++i) {
      const glm::vec3& position = path.Nodes(i).Position;
      if (!(eye.DistanceTo(position) < kPlaceReach)) continue;
      const float value = k.Play.FacingValue(position);
      if (!nodeFound || value < nodeValue) nodeValue = value;
      nodeFound = true;
    }
  }
  const TBurguer* burger = nullptr;
  float burgerValue = kNoTarget;
  for (const TBurguer* candidate : k.Play.View().Burgers) {
    if (!(eye.DistanceTo(candidate->Position) < kPlaceReach)) continue;
    const float value = k.Play.FacingValue(candidate->Position);
    if (burger == nullptr || value < burgerValue) {
      burger = candidate;
      burgerValue = value;
    }
  }
  nodeValue += kBurgerAdvantage;
  if (nodeFound && nodeValue < burgerValue) return {.Drop = true};
  if (burger != nullptr && burgerValue < nodeValue && !burger->Contents.Contains(kind))
    return {.Burger = burger};
  return {};
}

// The delivery belt Control would put the carried burger on now, or -1.
int PredictDelivery(const frame::TKitchen& k) {
  const engine::SceneObject& eye = k.Objects.PlayerEye;
  std::array<float, 3> distance{};
  for (std::size_t i = 0; i < 3; ++i) distance[i] = eye.DistanceTo(k.Objects.DeliveryPoints[i]);
  const int nearer = distance[0] < distance[1] ? 0 : 1;
  const int belt = distance[2] < distance[static_cast<std::size_t>(nearer)] ? 2 : nearer;
  const glm::vec3& point = k.Objects.DeliveryPoints[static_cast<std::size_t>(belt)];
  return eye.DistanceTo(point) < kDeliveryReach && std::abs(k.Play.FacingValue(point)) > kDeliveryFacing
             ? belt
             : -1;
}

// Where to wait for a burger riding the belt: ahead of it on its stretch,
// looking across the belt.
Pose StationFor(const frame::TKitchen& k, const TBurguer& burger) {
  const glm::vec3& p = burger.Position;
  const auto lead = static_cast<float>(1.5 * kMainBeltSpeed * k.Play.View().BeltSpeedFactor);
  if (p.x < kLeftBeltX) return {kLeftRowX, std::clamp(p.z + lead, kBackRowZ, kFrontRowZ), kHeadingLeftWall};
  if (p.z > kBackBeltEndZ)
    return {std::clamp(p.x - lead, kLeftRowX, kEastmostX), kBackRowZ, kHeadingBackWall};
  // Still at the back, behind the oven: it turns into the back row here.
  return {30.0f, kBackRowZ, kHeadingBackWall};
}

// The burger has ridden past the station (the left belt runs toward +Z,
// the back row toward -X).
bool RiddenPast(const Pose& station, const TBurguer& burger) {
  const glm::vec3& p = burger.Position;
  if (station.H == kHeadingLeftWall) return p.z > station.Z + 3.0f;
  return p.x < station.X - 3.0f || p.x < kLeftBeltX;
}

float Distance(float ax, float az, float bx, float bz) { return std::hypot(ax - bx, az - bz); }

// Where to meet an ingredient on its lane: as far up the lane as the
// player gets to before it does, so it is in the hands soonest.
Pose MeetingPlace(const frame::TKitchen& k, const play::TActiveIngredient& ingredient) {
  constexpr float kStep = 2.0f;
  constexpr float kTakeAhead = 4.8f;   // the eye takes what is 3 to 5 ahead
  constexpr double kWalkSpeed = 25.0;  // units a second, starts and stops included
  constexpr double kSettleSeconds = 1.5;
  const glm::vec3& eye = k.Objects.PlayerEye.Position;
  const float laneZ = ingredient.Position.z;
  const double feed = std::max(1.0, k.Play.View().FeedSpeed);
  float x = kEastmostX;
  for (; x > kLeftRowX + 1.0f; x -= kStep) {
    const double walk = Distance(eye.x, eye.z, x, laneZ) / kWalkSpeed + kSettleSeconds;
    const double arrival = (ingredient.Position.x - (x + kTakeAhead)) / feed;
    if (walk < arrival) break;
  }
  return {x, laneZ, kHeadingLanes};
}

}  // namespace

play::InputSnapshot Bot::Decide(const frame::TKitchen& kitchen) {
  play::InputSnapshot keys;
  switch (kitchen.State.GameState) {
    case play::gsMenu: keys.Enter = true; break;
    case play::gsPlay: keys = Play(kitchen); break;
    default: break;
  }
  return keys;
}

play::InputSnapshot Bot::Play(const frame::TKitchen& k) {
  if (const TBurguer* burger = CarriedBurger(k)) return Deliver(k, *burger);
  if (const play::TActiveIngredient* ingredient = k.Play.View().CurrentIngredient) {
    if (ingredient->State == play::stCarried) return Place(k, *ingredient);
    if (ingredient->State == play::stOnFeedBelt) return Fetch(k, *ingredient);
  }
  // Between two tasks: the next one chooses its station afresh (a new
  // ingredient may reuse the old one's address).
  stationFor_ = nullptr;
  station_.reset();
  return Steer(k, kWaitingPose, step_);
}

// Wanted or not, the ingredient is met on its lane: taken with Control up,
// sent back with Control held (which costs nothing, where letting it fall
// costs a credit).
play::InputSnapshot Bot::Fetch(const frame::TKitchen& k, const play::TActiveIngredient& ingredient) {
  const bool missed = station_ && ingredient.Position.x < station_->X + 3.0f;
  if (stationFor_ != &ingredient || !station_ || missed) {
    stationFor_ = &ingredient;
    station_ = MeetingPlace(k, ingredient);
  }
  play::InputSnapshot keys = Steer(k, *station_, step_);
  keys.Control = BurgerNeeding(k, ingredient.Kind) == nullptr;
  return keys;
}

play::InputSnapshot Bot::Place(const frame::TKitchen& k, const play::TActiveIngredient& ingredient) {
  const TBurguer* target = BurgerNeeding(k, ingredient.Kind);
  if (target == nullptr) {
    stationFor_ = nullptr;
    const glm::vec3& eye = k.Objects.PlayerEye.Position;
    const Pose overBelt{std::clamp(eye.x, kLeftRowX + 2.0f, 30.0f), kBackRowZ, kHeadingBackWall};
    return ActAt(k, overBelt, [&] { return PredictPlace(k, ingredient.Kind).Drop; });
  }
  if (stationFor_ != target || !station_ || RiddenPast(*station_, *target)) {
    stationFor_ = target;
    station_ = StationFor(k, *target);
  }
  return ActAt(k, *station_, [&] { return PredictPlace(k, ingredient.Kind).Burger == target; });
}

play::InputSnapshot Bot::Deliver(const frame::TKitchen& k, const TBurguer& burger) {
  stationFor_ = nullptr;
  int slot = -1;
  for (int i = 0; i < 3 && slot < 0; ++i) {
    const play::TOrder& order = k.Play.View().Orders[static_cast<std::size_t>(i)];
    if (order.Active && MainPart(order.Recipe) == MainPart(burger.Contents)) slot = i;
  }
  const bool stackShown = burger.Count() > 1 && burger.Children(1).Visible;
  const float ketchupFacing = k.Play.FacingValue(world::kKetchupDispenser);
  const float mustardFacing = k.Play.FacingValue(world::kMustardDispenser);
  if (slot >= 0) {
    const TIngredientSet recipe = k.Play.View().Orders[static_cast<std::size_t>(slot)].Recipe;
    for (const auto& [condiment, dispenser] : {std::pair{play::igketchup, world::kKetchupDispenser},
                                               std::pair{play::igMustard, world::kMustardDispenser}}) {
      if (!recipe.Contains(condiment) || burger.Contents.Contains(condiment)) continue;
      const bool ketchup = condiment == play::igketchup;
      return ActAt(k, {dispenser.x, kFrontRowZ, kHeadingFrontWall}, [&] {
        return !stackShown && (ketchup ? ketchupFacing < mustardFacing : mustardFacing < ketchupFacing);
      });
    }
  }
  const int belt = slot >= 0 ? k.Play.View().Orders[static_cast<std::size_t>(slot)].Belt : 0;
  const glm::vec3& point = k.Objects.DeliveryPoints[static_cast<std::size_t>(belt)];
  return ActAt(k, {point.x, kFrontRowZ, kHeadingFrontWall},
               [&] { return stackShown && PredictDelivery(k) == belt; });
}

template <class Ready>
play::InputSnapshot Bot::ActAt(const frame::TKitchen& k, const Pose& pose, Ready ready) {
  if (!AtPose(k, pose, step_)) return Steer(k, pose, step_);
  play::InputSnapshot keys;  // no key: the speeds brake to a stop
  keys.Control = Still(k) && ready();
  return keys;
}

}  // namespace pp::playtest
