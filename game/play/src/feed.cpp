// The ingredient feed: one ingredient at a time comes down a feed lane; the
// player takes it or sends it back, and puts it on a burger or drops it on
// the main belt; one nobody takes falls onto the main belt and rides to the
// recycler.
#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "pp/play/kitchen_play.h"
#include "pp/play/player_limits.h"
#include "pp/world/hall_plan.h"

namespace pp::play {

namespace {

// No ingredient comes while the oldest burger has not yet come this far
// along the main belt (or is off the belt).
constexpr float kFeedNeedsBurgerBeyondZ = -29.0f;
// The lanes run from X 60 toward the main belt; past X -41 an ingredient
// falls off.
constexpr float kLaneStartX = 60.0f;
constexpr float kLaneEndX = -41.0f;
constexpr double kRejectSpeedFactor = 3.0;
// Height of a stacked ingredient above its burger: the base plus a step for
// each child the burger has; a top bread sits a little higher.
constexpr float kStackBase = 0.85f;
constexpr float kTopBreadBase = 1.2f;
constexpr float kStackStep = 0.3f;
constexpr int kPlacedScore = 10;
// A loose ingredient riding the belt without a path is lost past this Z.
constexpr float kLooseLostZ = 43.0f;
constexpr int kLooseLostCredit = 1;

constexpr TIngredient kMainIngredients[] = {igTomato, igLettuce, igCheese, igOnion};

}  // namespace

float TKitchenPlay::FacingValue(const glm::vec3& point) const {
  const glm::vec3 toEye = k_.PlayerEye.Position - point;
  const float length = glm::length(toEye);
  // A point at the eye itself is neither ahead nor behind.
  if (!(length > 0.0f)) return 0.0f;
  return glm::dot(toEye / length, k_.PlayerEye.Direction());
}

engine::Actor& TKitchenPlay::IngredientMatrix(TIngredient kind) const {
  switch (kind) {
    case igTomato: return k_.TomatoMatrix;
    case igLettuce: return k_.LettuceMatrix;
    case igCheese: return k_.CheeseMatrix;
    case igOnion: return k_.OnionMatrix;
    case igketchup: return k_.KetchupMatrix;
    case igMustard: return k_.MustardMatrix;
    case igTopBread: return k_.TopBreadMatrix;
  }
  throw std::invalid_argument("no ingredient of kind " + std::to_string(kind));
}

void TKitchenPlay::MoveToParent(engine::SceneObject& object, engine::SceneObject& parent) {
  // Every burger and ingredient is made inside the tree and only moves
  // within it, so it always has a parent to leave.
  parent.AddChild(object.Parent()->Remove(object, false));
}

void TKitchenPlay::RunFeed(double deltaTime, const InputSnapshot& input) {
  FeedIngredients(deltaTime);
  MoveOnLane(deltaTime);
  FallAndRideLoose(deltaTime);
  TakeOrRejectIngredient(input);
  PlaceCarriedIngredient(input);
  RemoveDiscardedIngredients();
}

bool TKitchenPlay::FeedRuns() const {
  if (Burgers.empty() || state_.GameOverFlag) return false;
  const TBurguer& oldest = *Burgers.front();
  const engine::Movement* movement = oldest.GetMovement();
  return oldest.Position.z > kFeedNeedsBurgerBeyondZ && movement != nullptr && PathNodes(*movement) > 0;
}

void TKitchenPlay::FeedIngredients(double deltaTime) {
  if (!FeedRuns()) return;
  IngredientTimer -= deltaTime;
  if (IngredientTimer > 0) return;
  IngredientTimer = random_.Random(2);
  if (CurrentIngredient == nullptr) FeedIngredient();
}

void TKitchenPlay::FeedIngredient() {
  auto& ingredient = k_.Scene.Objects().AddNewChild<TActiveIngredient>();
  CurrentIngredient = &ingredient;
  ingredient.MasterObject = nullptr;
  ingredient.Kind = ChooseFeedKind();
  engine::Actor& master = IngredientMatrix(ingredient.Kind);
  ingredient.MasterObject = &master;
  ingredient.ProxyOptions = engine::pooObjects;
  TakeOrientation(ingredient, master);

  const int lane = random_.Random(static_cast<int>(world::kFeedLaneZ.size()));
  ingredient.Position = {kLaneStartX, world::kFeedLaneY, world::kFeedLaneZ[static_cast<std::size_t>(lane)]};
  ingredient.TurnRate = random_.Random(60) + 60;
  ingredient.PitchRate = random_.Random(60) + 60;
  ingredient.State = stOnFeedBelt;
  Ingredients.push_back(&ingredient);
  sounds_.PlaySample(TSample::Ingredient);
}

TIngredient TKitchenPlay::ChooseFeedKind() {
  // The top-bread draw comes first, whether or not a burger could take one.
  if (random_.Random(2) == 0 && SomeBurgerFillsAnOrder()) return igTopBread;

  TIngredientSet wanted;
  if (random_.Random(10) < WantedOdds) wanted = WantedIngredients();
  std::vector<TIngredient> choices;
  for (TIngredient kind : kMainIngredients) {
    if (wanted.Contains(kind)) choices.push_back(kind);
  }
  if (!choices.empty()) return choices[static_cast<std::size_t>(random_.Random(static_cast<int>(choices.size())))];
  return kMainIngredients[random_.Random(4)];
}

bool TKitchenPlay::SomeBurgerFillsAnOrder() const {
  return std::any_of(Burgers.begin(), Burgers.end(), [&](const TBurguer* burger) {
    return std::any_of(Orders.begin(), Orders.end(), [&](const TOrder& order) {
      return order.Active && burger->Contents == order.Recipe - kCondiments;
    });
  });
}

TIngredientSet TKitchenPlay::WantedIngredients() const {
  TIngredientSet wanted;
  for (const TBurguer* burger : Burgers) {
    if (burger->Contents.Contains(igTopBread)) continue;
    for (const TOrder& order : Orders) {
      if (!order.Active) continue;
      const TIngredientSet main = order.Recipe - kCondiments;
      const TIngredientSet missing = main - burger->Contents;
      if (burger->Contents.SubsetOf(main) && !missing.Empty()) wanted = wanted + missing;
    }
  }
  return wanted;
}

void TKitchenPlay::MoveOnLane(double deltaTime) {
  TActiveIngredient* ingredient = CurrentIngredient;
  if (ingredient == nullptr || (ingredient->State != stOnFeedBelt && ingredient->State != stRejected)) return;
  ingredient->Turn(static_cast<float>(ingredient->TurnRate * deltaTime));
  ingredient->Pitch(static_cast<float>(ingredient->PitchRate * deltaTime));
  float& x = ingredient->Position.x;
  if (ingredient->State == stOnFeedBelt) {
    x -= static_cast<float>(FeedSpeed * deltaTime);
    if (x < kLaneEndX) {
      ingredient->State = stFalling;
      CurrentIngredient = nullptr;
    }
  } else {
    x += static_cast<float>(kRejectSpeedFactor * FeedSpeed * deltaTime);
    if (x > kLaneStartX) ingredient->State = stDiscarded;
  }
}

void TKitchenPlay::FallAndRideLoose(double deltaTime) {
  for (TActiveIngredient* ingredient : Ingredients) {
    const engine::Movement* movement = ingredient->GetMovement();
    if (ingredient->State == stFalling) {
      if (movement == nullptr) {
        StartFall(*ingredient);
      } else if (!PathTravels(*movement)) {
        ingredient->ClearBehaviours();
        ingredient->State = stLoose;
      }
    } else if (ingredient->State == stLoose) {
      if (movement == nullptr) {
        ingredient->Position.z += static_cast<float>(world::kMainBeltSpeed * BeltSpeedFactor * deltaTime);
        if (ingredient->Position.z > kLooseLostZ) LoseToRecycler(*ingredient);
      } else if (!PathTravels(*movement)) {
        LoseToRecycler(*ingredient);
      }
    }
  }
}

// Off the lane's end, over the belt's edge and down onto the main belt, its
// direction turning toward the vertical on the way.
void TKitchenPlay::StartFall(TActiveIngredient& ingredient) {
  engine::Movement& movement = ingredient.GetOrCreateMovement();
  engine::MovementPath& path = movement.AddPath();
  const float z = ingredient.Position.z;
  const glm::vec3 d = ingredient.Direction();
  const float s = d.y > 0 ? 1.0f : -1.0f;

  engine::PathNode& start = path.AddNodeFromObject(ingredient);
  start.PitchAngle = start.TurnAngle = start.RollAngle = 0.0f;
  start.Speed = FeedSpeed / 2.2;
  engine::PathNode& edge = path.AddNode();
  edge.Position = {-38.0f, -3.0f, z};
  edge.Direction = {d.x / 2, (s + d.y) / 2, d.z / 2};
  edge.Speed = FeedSpeed / 1.8;
  engine::PathNode& landing = path.AddNode();
  landing.Position = {-37.0f, -6.05f, z};
  landing.Direction = {0.0f, s, 0.0f};
  landing.Speed = FeedSpeed / 1.8;

  movement.SetActivePathIndex(0);
  movement.StartPathTravel();
}

void TKitchenPlay::LoseToRecycler(TActiveIngredient& ingredient) {
  ingredient.State = stDiscarded;
  Penalize(kLooseLostCredit);
}

void TKitchenPlay::TakeOrRejectIngredient(const InputSnapshot& input) {
  TActiveIngredient* ingredient = CurrentIngredient;
  if (ingredient == nullptr || ingredient->State != stOnFeedBelt) return;
  const glm::vec3& eye = k_.PlayerEye.Position;
  if (!(std::abs(eye.x - ingredient->Position.x) < kTakeReach &&
        std::abs(eye.z - ingredient->Position.z) < kTakeReach && FacingValue(ingredient->Position) < kTakeFacing)) {
    return;
  }
  if (input.Control) {
    ingredient->State = stRejected;
    return;
  }
  MoveToParent(*ingredient, k_.PlayerEye);
  ingredient->ResetAndPitchTurnRoll(0, 0, 0);
  ingredient->Position = kHeldPosition;
  ingredient->State = stCarried;
}

void TKitchenPlay::PlaceCarriedIngredient(const InputSnapshot& input) {
  TActiveIngredient* ingredient = CurrentIngredient;
  if (ingredient == nullptr || ingredient->State != stCarried || !input.Control) return;

  int node = -1;
  float nodeValue = kNoTarget;
  if (k_.BeltMovement().PathCount() > 0) {
    const engine::MovementPath& belt = k_.BeltPath();
    for (int i = 0; i < belt.NodeCount(); ++i) {
      const glm::vec3& position = belt.Nodes(i).Position;
      if (!(k_.PlayerEye.DistanceTo(position) < kPlaceReach)) continue;
      const float value = FacingValue(position);
      if (node < 0 || value < nodeValue) {
        node = i;
        nodeValue = value;
      }
    }
  }
  TBurguer* burger = nullptr;
  float burgerValue = kNoTarget;
  for (TBurguer* candidate : Burgers) {
    if (!(k_.PlayerEye.DistanceTo(candidate->Position) < kPlaceReach)) continue;
    const float value = FacingValue(candidate->Position);
    if (burger == nullptr || value < burgerValue) {
      burger = candidate;
      burgerValue = value;
    }
  }
  nodeValue += kBurgerAdvantage;

  if (node >= 0 && nodeValue < burgerValue) {
    DropOnBelt(*ingredient, node);
  } else if (burger != nullptr && burgerValue < nodeValue && !burger->Contents.Contains(ingredient->Kind)) {
    PutOnBurger(*ingredient, *burger);
  }
  // Otherwise it stays in the hands, and the next frame with Control held
  // tries again.
}

// The ingredient rides the rest of the main belt from that node and costs
// a credit at its end.
void TKitchenPlay::DropOnBelt(TActiveIngredient& ingredient, int node) {
  MoveToParent(ingredient, k_.Scene.Objects());
  ingredient.ResetAndPitchTurnRoll(90, 0, 90);
  engine::Movement& movement = ingredient.GetOrCreateMovement();
  movement.Assign(k_.BeltMovement());
  if (movement.PathCount() > 0) {
    engine::MovementPath& path = movement.Paths(0);
    for (int i = std::min(node, path.NodeCount() - 1); i > 0; --i) path.DeleteNode(0);
    movement.SetActivePathIndex(0);
    movement.StartPathTravel();
  }
  movement.InterpolateDirectionUp = false;
  ingredient.State = stLoose;
  CurrentIngredient = nullptr;
}

void TKitchenPlay::PutOnBurger(TActiveIngredient& ingredient, TBurguer& burger) {
  MoveToParent(ingredient, burger);
  const float base = ingredient.Kind == igTopBread ? kTopBreadBase : kStackBase;
  ingredient.Position = {0.0f, 0.0f, base + kStackStep * static_cast<float>(burger.Count())};
  ingredient.ResetAndPitchTurnRoll(0, 0, 0);
  ingredient.State = stOnBurger;
  burger.Contents.Include(ingredient.Kind);
  CurrentIngredient = nullptr;
  AddScore(kPlacedScore);
}

void TKitchenPlay::RemoveDiscardedIngredients() {
  for (std::size_t i = 0; i < Ingredients.size();) {
    if (Ingredients[i]->State == stDiscarded) {
      DestroyIngredient(*Ingredients[i]);  // the same index now holds the next one
    } else {
      ++i;
    }
  }
}

void TKitchenPlay::DestroyIngredient(TActiveIngredient& ingredient) {
  if (CurrentIngredient == &ingredient) CurrentIngredient = nullptr;
  std::erase(Ingredients, &ingredient);
  if (engine::SceneObject* parent = ingredient.Parent()) parent->Remove(ingredient, false);
}

}  // namespace pp::play
