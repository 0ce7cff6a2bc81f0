#include <algorithm>
#include <cmath>
#include <string>

#include "pp/play/kitchen_play.h"
#include "pp/world/hall_plan.h"

namespace pp::play {

namespace {

// One row a day for days 0 to 4; every later day plays the last row.
constexpr std::array<TDayParameters, 6> kDays{{
    // BeltSpeedFactor, PlainOrderOdds, OrderDraws, WantedOdds, FeedSpeed,
    // BurgerIntervalMin, BurgerIntervalMax, BurgersLeft
    {0.2, 5, 1, 9, 10, 8, 14, 4},
    {0.22, 7, 2, 8, 12, 8, 18, 6},
    {0.24, 8, 3, 8, 14, 6, 20, 8},
    {0.28, 8, 3, 7, 16, 5, 20, 12},
    {0.3, 8, 4, 7, 16, 5, 20, 12},
    {0.4, 8, 4, 7, 16, 5, 20, 12},
}};

constexpr int kNewGameCredit = 40;
constexpr int kBonusEvery = 200;
constexpr float kFlashSeconds = 2.0f;

constexpr engine::Color kFlashRed{1.0f, 0.0f, 0.0f, 1.0f};

// In the HUD font "b" is a chef's hat and "a" a burger. Lines end LF, CR.
constexpr const char* kLineBreak = "\n\r";
constexpr int kBurgerRows = 3;
constexpr int kBurgersPerRow = 4;

// The credit line, then the burgers still to come, four to a row.
std::string CreditAndBurgersText(int credit, int burgersLeft) {
  std::string text = "b " + std::to_string(credit) + kLineBreak;
  for (int row = 1; row <= kBurgerRows; ++row) {
    if (burgersLeft >= kBurgersPerRow * row) {
      text += std::string(kBurgersPerRow, 'a') + kLineBreak;
    } else {
      const int lastRow = burgersLeft - kBurgersPerRow * (row - 1);
      if (lastRow > 0) text += std::string(static_cast<std::size_t>(lastRow), 'a');
    }
  }
  return text;
}

}  // namespace

const TDayParameters& DayParameters(int dayIndex) {
  const int row = std::clamp(dayIndex, 0, static_cast<int>(kDays.size()) - 1);
  return kDays[static_cast<std::size_t>(row)];
}

void TKitchenPlay::StartDay(int dayIndex) {
  state_.DayIndex = dayIndex;
  const TDayParameters& day = DayParameters(dayIndex);
  BeltSpeedFactor = day.BeltSpeedFactor;
  PlainOrderOdds = day.PlainOrderOdds;
  OrderDraws = day.OrderDraws;
  WantedOdds = day.WantedOdds;
  FeedSpeed = day.FeedSpeed;
  BurgerIntervalMin = day.BurgerIntervalMin;
  BurgerIntervalMax = day.BurgerIntervalMax;
  BurgersLeft = day.BurgersLeft;
  OrdersLeft = BurgersLeft;

  engine::MovementPath& belt = k_.BeltPath();
  for (int node = 0; node < belt.NodeCount(); ++node) {
    belt.Nodes(node).Speed = (node == 0 ? world::kBeltSlopeSpeed : world::kMainBeltSpeed) * BeltSpeedFactor;
  }

  BurgerTimer = 1.0;
  IngredientTimer = random_.Random(5);

  for (int slot = 0; slot < static_cast<int>(Orders.size()); ++slot) {
    SetOrderSlot(slot, false, {}, 0, 0);
  }
  OrderPending = false;
  RefreshOrderBoards();

  k_.Navigator.RestoreState(k_.NavigatorState);
  k_.NavigatorState.Rewind();

  if (dayIndex == 0) {
    Credit = kNewGameCredit;
    Points = 0;
    BonusBase = 0;
  }
}

void TKitchenPlay::AddCredit(int amount) {
  Credit += amount;
  // Credit may reach 0 and play on; only owing credit loses the game.
  if (Credit < 0) {
    Credit = 0;
    state_.GameOverFlag = true;
  }
}

void TKitchenPlay::AddScore(int amount) {
  Points += amount;
  // At most one bonus a call, so a big score catches up over later calls.
  if (Points - BonusBase >= kBonusEvery) {
    AddCredit(1);
    BonusBase += kBonusEvery;
  }
}

void TKitchenPlay::Penalize(int credit) {
  AddCredit(-credit);
  sounds_.PlaySample(TSample::Fail);
  PenaltyFlash = kFlashSeconds;
}

void TKitchenPlay::ShowCounters(double deltaTime) {
  k_.Score.Text = std::to_string(Points);
  if (PenaltyFlash > 0) {
    PenaltyFlash = std::max(0.0f, static_cast<float>(PenaltyFlash - deltaTime));
    // Half-second steps: red at 1.5 and 0.5 seconds left, white at 1 and 0;
    // the first quarter second keeps the colour the display had.
    switch (std::lround(PenaltyFlash * 2)) {
      case 0:
      case 2: k_.Score2.ModulateColor = engine::kColorWhite; break;
      case 1:
      case 3: k_.Score2.ModulateColor = kFlashRed; break;
      default: break;
    }
  }
  k_.Score2.Text = CreditAndBurgersText(Credit, BurgersLeft);
}

void TKitchenPlay::EndDayOrGame() {
  if (state_.GameOverFlag) {
    DestroyAll();
    BurgersLeft = 0;
    k_.Fade.Visible = !state_.SoftwareRendering;
    state_.Step = 3;
    CurrentIngredient = nullptr;
  } else if (BurgersLeft == 0 && Burgers.empty() && Ingredients.empty()) {
    k_.Fade.Visible = !state_.SoftwareRendering;
    state_.Step = 2;
    CurrentIngredient = nullptr;
  }
}

// Ingredients go first, from wherever they are (a burger, the player's
// hands, the scene root), so that no burger takes a stacked ingredient down
// with it while the list still indexes it.
void TKitchenPlay::DestroyAll() {
  for (TActiveIngredient* ingredient : std::vector(Ingredients)) DestroyIngredient(*ingredient);
  for (TBurguer* burger : std::vector(Burgers)) DestroyBurger(*burger);
}

}  // namespace pp::play
