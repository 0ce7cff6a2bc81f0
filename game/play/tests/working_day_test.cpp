// The working day: the day's parameters, the counters and their display,
// the end of a day and of a game.
#include <cstdlib>
#include <string>
#include <vector>

#include "play_fixture.h"

namespace pp::play {
namespace {

using WorkingDayTest = testing::PlayFixture;

// The frame length of most tests here: 0.02 s of cadencer time, passed both to the scene's
// progress and to PlayTurn.
constexpr double kFrame = 0.02;
// Opaque pure red, compared exactly with Score2's ModulateColor in the penalty tests.
const engine::Color kRed{1.0f, 0.0f, 0.0f, 1.0f};

// An empty burger in play on the scene root, as the belt step makes them:
// child 0 is the meat.
TBurguer& AddBurger(engine::SceneObject& parent, TPlayData& data) {
  auto& burger = parent.AddNewChild<TBurguer>();
  // Added first, so this proxy is child 0, the meat the comment above speaks of.
  burger.AddNewChild<engine::ProxyObject>();
  // The burger is also registered in data.Burgers; UnfinishedBurgersKeepTheDayGoing relies on this
  // list to have a burger in play.
  data.Burgers.push_back(&burger);
  return burger;
}

TActiveIngredient& AddIngredient(engine::SceneObject& parent, TPlayData& data,
                                 TIngredientState state) {
  // Adds the ingredient under parent and registers it in data.Ingredients, like AddBurger;
  // DayEndTest undoes both to take it out of play.
  auto& ingredient = parent.AddNewChild<TActiveIngredient>();
  ingredient.State = state;
  data.Ingredients.push_back(&ingredient);
  return ingredient;
}

// A delivery that matches no open order: the penalty of a wrong delivery.
void DeliverWrongly(TKitchenPlay& play) {
  // A bare burger on no scene; passed with index 0 and true, it brings the penalty these tests
  // measure: 10 credits, the Fail sample and a 2 s flash.
  TBurguer burger;
  play.EvaluateBurger(burger, 0, true);
}

// One row of the day table: the index given to StartDay and the TDayParameters it must set; each
// row's numbers fill the parameters in their declared order.
struct DayCase {
  int day;
  TDayParameters expected;
};

class DayTableTest : public testing::PlayFixture, public ::testing::WithParamInterface<DayCase> {};

TEST_P(DayTableTest, StartDaySetsTheDaysParameters) {
  const DayCase& c = GetParam();
  play.StartDay(c.day);

  EXPECT_EQ(state.DayIndex, c.day);
  EXPECT_DOUBLE_EQ(data.BeltSpeedFactor, c.expected.BeltSpeedFactor);
  EXPECT_EQ(data.PlainOrderOdds, c.expected.PlainOrderOdds);
  EXPECT_EQ(data.OrderDraws, c.expected.OrderDraws);
  EXPECT_EQ(data.WantedOdds, c.expected.WantedOdds);
  EXPECT_DOUBLE_EQ(data.FeedSpeed, c.expected.FeedSpeed);
  EXPECT_EQ(data.BurgerIntervalMin, c.expected.BurgerIntervalMin);
  EXPECT_EQ(data.BurgerIntervalMax, c.expected.BurgerIntervalMax);
  EXPECT_EQ(data.BurgersLeft, c.expected.BurgersLeft);
  // OrdersLeft starts equal to the day's BurgersLeft, so the row's burger count is checked against
  // both.
  EXPECT_EQ(data.OrdersLeft, c.expected.BurgersLeft);
  // The burger timer starts at 1.0 whatever the day.
  EXPECT_DOUBLE_EQ(data.BurgerTimer, 1.0);

  engine::MovementPath& belt = scene.BeltPath();
  // Node 0 moves at 14 times the day's factor and every other node at 8.904 times it; on day 0
  // that is 2.8 and 1.7808.
  ASSERT_EQ(belt.NodeCount(), 45);
  EXPECT_DOUBLE_EQ(belt.Nodes(0).Speed, 14 * c.expected.BeltSpeedFactor);
  for (int node = 1; node < belt.NodeCount(); ++node) {
    // Streaming the node index names the failing node in the message.
    EXPECT_DOUBLE_EQ(belt.Nodes(node).Speed, 8.904 * c.expected.BeltSpeedFactor) << node;
  }
}

// Days 5 and 7 expect the same row, so the parameters stop changing after day 5; days 3 and 4
// differ only in the belt's factor.
INSTANTIATE_TEST_SUITE_P(Days, DayTableTest,
                         ::testing::Values(DayCase{0, {0.2, 5, 1, 9, 10, 8, 14, 4}},
                                           DayCase{1, {0.22, 7, 2, 8, 12, 8, 18, 6}},
                                           DayCase{2, {0.24, 8, 3, 8, 14, 6, 20, 8}},
                                           DayCase{3, {0.28, 8, 3, 7, 16, 5, 20, 12}},
                                           DayCase{4, {0.3, 8, 4, 7, 16, 5, 20, 12}},
                                           DayCase{5, {0.4, 8, 4, 7, 16, 5, 20, 12}},
                                           DayCase{7, {0.4, 8, 4, 7, 16, 5, 20, 12}}),
                         [](const ::testing::TestParamInfo<DayCase>& info) {
                           // Test names may hold only letters, digits and underscores, hence
                           // "DayIndex0" rather than the bare number.
                           return "DayIndex" + std::to_string(info.param.day);
                         });

TEST_F(WorkingDayTest, OnlyTheFirstDayResetsTheCounters) {
  play.StartDay(0);
  EXPECT_EQ(data.Credit, 40);
  EXPECT_EQ(data.Points, 0);
  EXPECT_EQ(data.BonusBase, 0);

  data.Credit = 17;
  data.Points = 420;
  data.BonusBase = 400;
  // Day 1 leaves the counters as set above: only a start at day 0 resets them.
  play.StartDay(1);
  EXPECT_EQ(data.Credit, 17);
  EXPECT_EQ(data.Points, 420);
  EXPECT_EQ(data.BonusBase, 400);

  // Back at day 0 the reset happens again, so it follows the index and not the first call.
  play.StartDay(0);
  EXPECT_EQ(data.Credit, 40);
  EXPECT_EQ(data.Points, 0);
}

TEST_F(WorkingDayTest, StartDayClearsTheOrdersAndDrawsTheFeedTimer) {
  play.StartDay(0);
  // An order with every field set, so the loop below can tell that StartDay cleared it.
  data.Orders[1] = {.Active = true, .MeatHighlight = true, .Recipe = {igTomato}, .MeatKind = 2, .Belt = 1};
  data.OrderPending = true;

  engine::RandomGenerator expected{7};
  // With both generators seeded alike, a fresh one's Random(5) replays the first draw StartDay
  // makes and gives the feed timer it must have set.
  random.Seed(7);
  play.StartDay(1);
  // The feed timer is the day's first draw.
  EXPECT_EQ(data.IngredientTimer, expected.Random(5));
  for (const TOrder& order : data.Orders) {
    EXPECT_FALSE(order.Active);
    EXPECT_FALSE(order.MeatHighlight);
    EXPECT_TRUE(order.Recipe.Empty());
  }
  EXPECT_FALSE(data.OrderPending);
}

TEST_F(WorkingDayTest, StartDayPutsThePlayerBackAtTheStart) {
  play.StartDay(0);
  // Forty frames of up and left turn the view, so the reset below has something to undo; the
  // assertion stops the test if nothing turned.
  for (int i = 0; i < 40; ++i) Frame(kFrame, {.Up = true, .Left = true});
  ASSERT_NE(scene.Navigator.CurrentHAngle(), 0.0f);

  play.StartDay(1);
  // The start pose: the eye at (0, 2, 0) looking down negative z, with both navigator angles and
  // the read position back at zero.
  EXPECT_EQ(scene.PlayerEye.Position, glm::vec3(0, 2, 0));
  EXPECT_NEAR(scene.PlayerEye.Direction().z, -1.0f, 1e-6f);
  EXPECT_EQ(scene.Navigator.CurrentHAngle(), 0.0f);
  EXPECT_EQ(scene.Navigator.CurrentVAngle(), 0.0f);
  EXPECT_EQ(scene.NavigatorState.ReadPosition, 0u);
  // The speeds carry over from day to day.
  EXPECT_GT(data.ForwardSpeed, 0.0);
}

// A case's additions in its name: "Minus10Plus1".
std::string Additions(const std::vector<int>& additions) {
  std::string name;
  // The sign picks the word and abs gives the digits, so the name holds only letters and digits;
  // {-10, 1} gives "Minus10Plus1".
  for (int amount : additions) name += (amount < 0 ? "Minus" : "Plus") + std::to_string(std::abs(amount));
  return name;
}

// The starting credit, the amounts given to AddCredit one after another, and the credit and
// game-over flag expected after the last.
struct CreditCase {
  int credit;
  std::vector<int> additions;
  int expectedCredit;
  bool expectedGameOver;
};

class AddCreditTest : public testing::PlayFixture, public ::testing::WithParamInterface<CreditCase> {};

TEST_P(AddCreditTest, CreditBelowZeroLosesTheGame) {
  const CreditCase& c = GetParam();
  data.Credit = c.credit;
  // The table shows the credit floored at 0 and the game lost only when it would go below 0: 10 -
  // 10 = 0 plays on, 0 - 1 ends it, and 5 - 10 stops at 0 and ends it.
  for (int amount : c.additions) play.AddCredit(amount);
  EXPECT_EQ(data.Credit, c.expectedCredit);
  EXPECT_EQ(state.GameOverFlag, c.expectedGameOver);
}

INSTANTIATE_TEST_SUITE_P(Cases, AddCreditTest,
                         ::testing::Values(CreditCase{10, {-10}, 0, false},
                                           CreditCase{10, {-10, -1}, 0, true},
                                           CreditCase{5, {-10}, 0, true},
                                           CreditCase{0, {1}, 1, false}),
                         [](const ::testing::TestParamInfo<CreditCase>& info) {
                           return "Credit" + std::to_string(info.param.credit) + Additions(info.param.additions);
                         });

// BonusBase holds the points already rewarded, in steps of 200; each step above it earns one
// credit.
struct ScoreCase {
  int points;
  int bonusBase;
  std::vector<int> additions;
  int expectedPoints;
  int expectedBonusBase;
  int expectedExtraCredit;
};

class AddScoreTest : public testing::PlayFixture, public ::testing::WithParamInterface<ScoreCase> {};

TEST_P(AddScoreTest, EveryTwoHundredPointsEarnOneCredit) {
  const ScoreCase& c = GetParam();
  // A fixed credit of 20, so the difference is only the bonus.
  data.Credit = 20;
  data.Points = c.points;
  data.BonusBase = c.bonusBase;
  for (int amount : c.additions) play.AddScore(amount);
  EXPECT_EQ(data.Points, c.expectedPoints);
  EXPECT_EQ(data.BonusBase, c.expectedBonusBase);
  EXPECT_EQ(data.Credit, 20 + c.expectedExtraCredit);
}

// First case: 195 + 100 = 295 passes 200, so BonusBase becomes 200 and credit +1; adding 50 gives
// 345, short of 400. Case four: 450 at once passes 200 and 400 yet earns one credit, and the next
// call of 10 raises BonusBase to 400.
INSTANTIATE_TEST_SUITE_P(
    Cases, AddScoreTest,
    ::testing::Values(ScoreCase{195, 0, {100, 50}, 345, 200, 1},  // the bonus on the first addition only
                      ScoreCase{190, 0, {10}, 200, 200, 1},       // exactly 200 counts
                      ScoreCase{180, 0, {10}, 190, 0, 0},
                      ScoreCase{0, 0, {450}, 450, 200, 1},        // one bonus a call...
                      ScoreCase{0, 0, {450, 10}, 460, 400, 2},    // ...the next call catches up
                      ScoreCase{390, 200, {10}, 400, 400, 1}),
    [](const ::testing::TestParamInfo<ScoreCase>& info) {
      return "Points" + std::to_string(info.param.points) + "Base" + std::to_string(info.param.bonusBase) +
             Additions(info.param.additions);
    });

// A wrong delivery's penalty of 10 takes credit 10 exactly to 0, which plays on with the Fail
// sample; the second penalty would go below 0 and ends the game at step 3.
TEST_F(WorkingDayTest, AWrongDeliveryAtCreditTenPlaysOnAndTheNextPenaltyEndsTheGame) {
  play.StartDay(0);
  data.Credit = 10;
  Frame(kFrame);

  DeliverWrongly(play);
  Frame(kFrame);
  EXPECT_EQ(data.Credit, 0);
  EXPECT_FALSE(state.GameOverFlag);
  EXPECT_EQ(state.Step, 1);
  EXPECT_EQ(sounds.played, std::vector<TSample>{TSample::Fail});

  DeliverWrongly(play);
  Frame(kFrame);
  EXPECT_TRUE(state.GameOverFlag);
  EXPECT_EQ(state.Step, 3);
  EXPECT_EQ(data.Credit, 0);
  // After the game ends the credit line still reads "b 0" followed by the "\n\r" break.
  EXPECT_EQ(scene.Score2.Text.substr(0, 5), "b 0\n\r");
}

struct CountersCase {
  int credit;
  int burgersLeft;
  std::string expected;
};

class CountersTest : public testing::PlayFixture, public ::testing::WithParamInterface<CountersCase> {};

// Score shows the points as plain digits; Score2 shows "b " and the credit, then one "a" per
// burger left, four to a row.
TEST_P(CountersTest, CreditLineThenTheBurgersToComeFourToARow) {
  const CountersCase& c = GetParam();
  play.StartDay(0);
  data.Credit = c.credit;
  data.Points = 1234;
  data.BurgersLeft = c.burgersLeft;
  Frame(kFrame);
  EXPECT_EQ(scene.Score.Text, "1234");
  EXPECT_EQ(scene.Score2.Text, c.expected);
}

// A full row always ends with "\n\r", also the last one: 4 burgers give "aaaa\n\r", 6 give
// "aaaa\n\raa", and 0 leave only the credit line.
INSTANTIATE_TEST_SUITE_P(
    Cases, CountersTest,
    ::testing::Values(CountersCase{40, 6, "b 40\n\raaaa\n\raa"},
                      CountersCase{40, 0, "b 40\n\r"},
                      CountersCase{7, 1, "b 7\n\ra"},
                      CountersCase{40, 4, "b 40\n\raaaa\n\r"},
                      CountersCase{40, 12, "b 40\n\raaaa\n\raaaa\n\raaaa\n\r"},
                      CountersCase{0, 11, "b 0\n\raaaa\n\raaaa\n\raaa"}),
    [](const ::testing::TestParamInfo<CountersCase>& info) {
      return "Credit" + std::to_string(info.param.credit) + "Burgers" + std::to_string(info.param.burgersLeft);
    });

// The credit display after a penalty: the colour it had for a quarter
// second, then red, white, red and white in half-second steps.
TEST_F(WorkingDayTest, APenaltyFlashesTheCreditDisplay) {
  play.StartDay(0);
  constexpr double kStep = 0.05;
  DeliverWrongly(play);
  // The delivery itself sets the 2 s flash, before any frame runs.
  EXPECT_FLOAT_EQ(data.PenaltyFlash, 2.0f);

  // Each check falls inside a phase: 0.1 before the 0.25 s hold ends, 0.4 in red (0.25 to 0.75),
  // 0.9 in white, 1.4 in red, 1.9 in the last white, 2.5 after the flash.
  const std::vector<std::pair<double, engine::Color>> expected = {
      {0.1, engine::kColorWhite}, {0.4, kRed}, {0.9, engine::kColorWhite},
      {1.4, kRed},                {1.9, engine::kColorWhite}, {2.5, engine::kColorWhite}};
  double elapsed = 0;
  for (const auto& [at, color] : expected) {
    // The 1e-9 margin keeps a sum of 0.05 steps that lands just short of the check time from
    // running one frame too many.
    while (elapsed < at - 1e-9) {
      Frame(kStep);
      elapsed += kStep;
    }
    EXPECT_EQ(scene.Score2.ModulateColor, color) << "at " << at << " s";
  }
  // The timer ends at exactly zero rather than below it.
  EXPECT_EQ(data.PenaltyFlash, 0.0f);
}

TEST_F(WorkingDayTest, APenaltyDuringTheFlashStartsItAgain) {
  play.StartDay(0);
  DeliverWrongly(play);
  for (int i = 0; i < 30; ++i) Frame(0.05);  // 1.5 s: the second red
  ASSERT_EQ(scene.Score2.ModulateColor, kRed);

  // A second penalty while red puts the timer back to 2 s and starts the phases from the
  // beginning.
  DeliverWrongly(play);
  EXPECT_FLOAT_EQ(data.PenaltyFlash, 2.0f);
  for (int i = 0; i < 4; ++i) Frame(0.05);  // red is kept for the first quarter second
  EXPECT_EQ(scene.Score2.ModulateColor, kRed);
  for (int i = 0; i < 14; ++i) Frame(0.05);  // 0.9 s: white
  EXPECT_EQ(scene.Score2.ModulateColor, engine::kColorWhite);
}

// With software rendering the day's end and the game's end leave the fade hidden; otherwise they
// show it.
struct DayEndCase {
  bool softwareRendering;
  bool expectedFadeVisible;
};

class DayEndTest : public testing::PlayFixture, public ::testing::WithParamInterface<DayEndCase> {};

TEST_P(DayEndTest, TheDayEndsWhenNoBurgerIsLeftAndNothingIsInPlay) {
  state.SoftwareRendering = GetParam().softwareRendering;
  play.StartDay(0);
  // The fade starts opposite to the expected value, so the check proves the frame set it.
  scene.Fade.Visible = !GetParam().expectedFadeVisible;
  data.BurgersLeft = 0;
  // An ingredient in the player's hands, both in the list and as the current one.
  TActiveIngredient& carried = AddIngredient(scene.PlayerEye, data, stCarried);
  data.CurrentIngredient = &carried;

  Frame(kFrame);
  EXPECT_EQ(state.Step, 1) << "an ingredient in the hands keeps the day going";

  data.CurrentIngredient = nullptr;
  data.Ingredients.clear();
  // The pointer, the list entry and the scene child all go, so nothing of the ingredient stays in
  // play.
  scene.PlayerEye.Remove(carried, false);
  Frame(kFrame);
  // With nothing left in play the day ends at step 2 in this very frame.
  EXPECT_EQ(state.Step, 2);
  EXPECT_EQ(scene.Fade.Visible, GetParam().expectedFadeVisible);
  EXPECT_EQ(state.DayIndex, 0) << "the frame loop counts the days";
}

TEST_P(DayEndTest, GameOverFadesOut) {
  state.SoftwareRendering = GetParam().softwareRendering;
  play.StartDay(0);
  scene.Fade.Visible = !GetParam().expectedFadeVisible;
  // Escape ends the game at once; the fade follows the rendering switch as at a day's end.
  Frame(kFrame, {.Escape = true});
  EXPECT_EQ(state.Step, 3);
  EXPECT_EQ(scene.Fade.Visible, GetParam().expectedFadeVisible);
}

INSTANTIATE_TEST_SUITE_P(Rendering, DayEndTest,
                         ::testing::Values(DayEndCase{false, true}, DayEndCase{true, false}),
                         [](const ::testing::TestParamInfo<DayEndCase>& info) {
                           return info.param.softwareRendering ? "SoftwareRendering" : "HardwareRendering";
                         });

TEST_F(WorkingDayTest, TheDayDoesNotEndDuringTheFades) {
  play.StartDay(0);
  data.BurgersLeft = 0;
  // Game over at step 0, and steps 2 and 3: with no burger left a frame still changes none of
  // them.
  for (int step : {0, 2, 3}) {
    state.Step = step;
    state.GameOverFlag = step == 0;
    Frame(kFrame);
    EXPECT_EQ(state.Step, step);
  }
}

TEST_F(WorkingDayTest, UnfinishedBurgersKeepTheDayGoing) {
  play.StartDay(0);
  data.BurgersLeft = 0;
  // A registered burger on the scene root, with no burger left to come, holds the day at step 1.
  AddBurger(scene.Scene.Objects(), data);
  Frame(kFrame);
  EXPECT_EQ(state.Step, 1);
}

}  // namespace
}  // namespace pp::play
