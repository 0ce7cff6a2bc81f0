// The rules of play: the data of a game in progress and the steps of one
// play frame. The frame loop calls StartDay when a day's caption has been
// shown and PlayTurn every frame of play; PlayTurn reports back only through
// the state machine's Step and GameOverFlag.
//
// Everything comes in explicitly: the frame's time, the frame's keys, the
// one seeded random generator; sounds leave through SoundOut. So a game runs
// the same without a window, and a seed with a key script replays it.
//
// Ownership: the scene tree owns every burger and ingredient (a parent owns
// its children); `Burgers` and `Ingredients` index them. An object leaves
// both the list and the tree together (DestroyObject), so neither can hold
// a dangling reference, and ingredients stacked on a burger are taken out of
// `Ingredients` before their burger goes.
#pragma once

#include <array>
#include <vector>

#include <glm/vec3.hpp>

#include "pp/engine/random.h"
#include "pp/scene/kitchen_scene.h"
#include "pp/play/game_state.h"
#include "pp/play/input.h"
#include "pp/play/play_types.h"
#include "pp/play/sound_out.h"

namespace pp::play {

// A working day's parameters.
struct TDayParameters {
  double BeltSpeedFactor;
  int PlainOrderOdds;
  int OrderDraws;
  int WantedOdds;
  double FeedSpeed;
  int BurgerIntervalMin;
  int BurgerIntervalMax;
  int BurgersLeft;
};
// Day d's row; every day after 4 uses the last row.
const TDayParameters& DayParameters(int dayIndex);

// The data of a game in progress. The rules change it; the frame driver,
// the HUD, the state fingerprint and the tools read it through
// TKitchenPlay::View.
struct TPlayData {
  std::vector<TActiveIngredient*> Ingredients;  // in creation order
  std::vector<TBurguer*> Burgers;               // oldest first
  // The ingredient on a lane or in the hands; while a finished burger is
  // carried, that burger's child 1. No ingredient is fed while it is set.
  TActiveIngredient* CurrentIngredient = nullptr;
  double IngredientTimer = 0.0;
  double BurgerTimer = 0.0;
  int OrdersLeft = 0;
  bool RecyclerBusy = false;

  // The day's parameters.
  double BeltSpeedFactor = 0.0;
  int PlainOrderOdds = 0;
  int OrderDraws = 0;
  int WantedOdds = 0;
  double FeedSpeed = 0.0;
  int BurgerIntervalMin = 0;
  int BurgerIntervalMax = 0;
  int BurgersLeft = 0;

  std::array<TOrder, 3> Orders{};
  double OrderCooldown = 0.0;
  bool OrderPending = false;
  double BlinkTimer = 0.0;
  bool BlinkOn = false;

  // The counters.
  int Credit = 0;
  int Points = 0;
  int BonusBase = 0;
  float PenaltyFlash = 0.0f;  // seconds of the credit display's flash

  // The player's speeds, kept from day to day.
  double ForwardSpeed = 0.0;
  double StrafeSpeed = 0.0;
  double TurnSpeed = 0.0;  // degrees
  double BobPhase = 0.0;   // degrees, 0 to 360
};

// The rules' steps name the data's fields bare, as members; the data is a
// private base so that they can, while everything outside the rules reads it
// through View() and changes it only through the operations below.
class TKitchenPlay : private TPlayData {
 public:
  TKitchenPlay(scene::KitchenScene& scene, TStateMachine& state, engine::RandomGenerator& random,
               SoundOut& sounds);
  ~TKitchenPlay();
  TKitchenPlay(const TKitchenPlay&) = delete;
  TKitchenPlay& operator=(const TKitchenPlay&) = delete;

  void StartDay(int dayIndex);
  void PlayTurn(double deltaTime, const InputSnapshot& input);

  void AddCredit(int amount);
  void AddScore(int amount);

  // Orders and boards.
  void NewOrder();
  void SetOrderSlot(int slot, bool active, TIngredientSet recipe, int meatKind, int belt);
  void RefreshOrderBoards();
  void SetBoardCell(int icon, int cell, int board);
  // Without commit: fills one record per active slot (inactive slots' records
  // are left as they are). With commit: scores the delivery to `belt`.
  void EvaluateBurger(const TBurguer& burger, int belt, bool commit,
                      std::array<TOrderMatch, 3>* matches = nullptr);
  void ApplyHighlights(const std::array<TOrderMatch, 3>& matches);

  // dot(normalise(eye - point), view direction): -1 when the point is
  // straight ahead of the player.
  float FacingValue(const glm::vec3& point) const;

  const TPlayData& View() const { return *this; }

 private:
  // The rules' own tests, and the few that set up a situation the rules
  // would take minutes to reach, change the data directly
  // (game/play/testing/play_data_access.h).
  friend struct TPlayDataAccess;

  // Steps of PlayTurn, in frame order.
  void MovePlayer(double deltaTime, const InputSnapshot& input);
  void BobHead(double deltaTime);
  void TiltViewTowardBelts();
  void RunOrders(double deltaTime);
  void RunFeed(double deltaTime, const InputSnapshot& input);
  void StartAndCookBurgers(double deltaTime);
  void RunFinishedBurgers(double deltaTime, const InputSnapshot& input);
  void RemoveBurgersAndAnimate(double deltaTime);
  void ShowCounters(double deltaTime);
  void EndDayOrGame();

  // A penalty: `credit` taken off the credit (Penalize(10) costs 10), the
  // "fail" sound and the credit display's flash.
  void Penalize(int credit);
  // Takes the object out of its list and out of the scene tree, and
  // destroys it with its subtree.
  void DestroyIngredient(TActiveIngredient& ingredient);
  void DestroyBurger(TBurguer& burger);
  void DestroyAll();

  // Where a carried ingredient or burger hangs in the eye's frame: 5 ahead
  // of the eye, 3 below.
  static constexpr glm::vec3 kHeldPosition{0.0f, -3.0f, 5.0f};

  // Burgers on the main belt (burgers.cpp).
  void StartBurger();
  void CookInOven(TBurguer& burger);
  void RemoveBurgersAtPathEnd();
  void RunRecycler(double deltaTime);
  void AnimateBeltAndOven(double deltaTime);
  engine::Actor& MeatMatrix(int meatKind) const;
  static void TakeOrientation(engine::SceneObject& object, const engine::SceneObject& from);
  // Whether path 0 of the movement travels; how many nodes it has (0
  // without a path 0).
  static bool PathTravels(const engine::Movement& movement);
  static int PathNodes(const engine::Movement& movement);

  // The ingredient feed (feed.cpp).
  bool FeedRuns() const;
  void FeedIngredients(double deltaTime);
  void FeedIngredient();
  TIngredient ChooseFeedKind();
  bool SomeBurgerFillsAnOrder() const;
  TIngredientSet WantedIngredients() const;
  void MoveOnLane(double deltaTime);
  void FallAndRideLoose(double deltaTime);
  void StartFall(TActiveIngredient& ingredient);
  void LoseToRecycler(TActiveIngredient& ingredient);
  void TakeOrRejectIngredient(const InputSnapshot& input);
  void PlaceCarriedIngredient(const InputSnapshot& input);
  void DropOnBelt(TActiveIngredient& ingredient, int node);
  void PutOnBurger(TActiveIngredient& ingredient, TBurguer& burger);
  void RemoveDiscardedIngredients();
  engine::Actor& IngredientMatrix(TIngredient kind) const;
  // Moves a burger or ingredient to another parent in the tree, keeping its
  // local position and orientation.
  static void MoveToParent(engine::SceneObject& object, engine::SceneObject& parent);

  // Finished burgers (delivery.cpp).
  static bool IsFinished(const TBurguer& burger);
  void TakeFinishedBurger(TBurguer& burger);
  void TryToDeliver(TBurguer& burger, const InputSnapshot& input);
  int NearestDeliveryPoint() const;
  void HighlightOrdersFor(const TBurguer& burger);
  void RunOutDeliveredBurgers(double deltaTime);
  void AddCondiments(const InputSnapshot& input);
  void ServeCondiments(TBurguer& burger, const InputSnapshot& input);
  void AddCondiment(TBurguer& burger, engine::ProxyObject& meat, TIngredient condiment);

  scene::KitchenScene& k_;
  TStateMachine& state_;
  engine::RandomGenerator& random_;
  SoundOut& sounds_;
};

}  // namespace pp::play
