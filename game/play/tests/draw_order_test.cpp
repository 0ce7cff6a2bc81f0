// The order in which one frame draws from the game's one generator. A
// replay depends on it as much as on the keys: a draw moved, added or
// skipped gives every later draw to something else. Each case sets up one
// frame, then replays the draws it should make on a copy of the generator
// and checks each against where the rules put it.
#include <functional>
#include <string>
#include <vector>

#include "food_fixture.h"
#include "pp/world/hall_plan.h"

namespace pp::play {
namespace {

using testing::FoodFixture;
using testing::Place;

class DrawOrderTest;

// One draw: its bound, and where the frame keeps what it drew (nothing for
// a draw that only decides, such as a coin that came up "no").
struct Draw {
  int bound;
  std::function<int(const DrawOrderTest&)> kept;
};

struct DrawCase {
  const char* name;
  std::function<void(DrawOrderTest&)> setUp;
  std::vector<Draw> draws;
};

void PrintTo(const DrawCase& c, std::ostream* os) { *os << c.name; }

class DrawOrderTest : public FoodFixture, public ::testing::WithParamInterface<DrawCase> {
 public:
  using FoodFixture::AddIngredient;
  using FoodFixture::data;

  // A burger past the point where the feed starts, holding what the boards'
  // orders ({onion, lettuce}) need or not.
  void FeedDue(bool burgerFitsAnOrder) {
    AddBurger({-37, -6.15f, 10}, Place::OnBelt,
              burgerFitsAnOrder ? std::initializer_list<TIngredient>{igOnion, igLettuce}
                                : std::initializer_list<TIngredient>{igTomato});
    data.IngredientTimer = 0;
    data.WantedOdds = 0;  // no wanted-ingredient pick: the kind is one plain draw
  }

  // Seeds the generator so that its second draw of two (the feed's coin,
  // after the feed timer) comes up 0: the top bread if a burger can take it.
  void CoinComesUpZero() {
    for (std::uint64_t seed = 1;; ++seed) {
      engine::RandomGenerator probe{seed};
      probe.Random(2);
      if (probe.Random(2) == 0) {
        random.Seed(seed);
        return;
      }
    }
  }

  const TActiveIngredient& Fed() const { return *data.Ingredients.back(); }
  int FedLane() const {
    const float z = Fed().Position.z;
    for (int lane = 0; lane < 4; ++lane) {
      if (world::kFeedLaneZ[static_cast<std::size_t>(lane)] == z) return lane;
    }
    return -1;
  }
};

const Draw kFeedTimer{2, [](const DrawOrderTest& t) { return static_cast<int>(t.data.IngredientTimer); }};
const Draw kCoin{2, nullptr};
const Draw kWantedOdds{10, nullptr};
const Draw kKind{4, [](const DrawOrderTest& t) { return static_cast<int>(t.Fed().Kind); }};
const Draw kLane{4, [](const DrawOrderTest& t) { return t.FedLane(); }};
const Draw kTurnRate{60, [](const DrawOrderTest& t) { return static_cast<int>(t.Fed().TurnRate) - 60; }};
const Draw kPitchRate{60, [](const DrawOrderTest& t) { return static_cast<int>(t.Fed().PitchRate) - 60; }};
const Draw kOvenFlicker{80, nullptr};

TEST_P(DrawOrderTest, TheFrameDrawsInItsOrder) {
  const DrawCase& c = GetParam();
  c.setUp(*this);
  engine::RandomGenerator expected = random;
  Frame(0.01);
  for (std::size_t i = 0; i < c.draws.size(); ++i) {
    const int drawn = expected.Random(c.draws[i].bound);
    if (c.draws[i].kept) {
      EXPECT_EQ(c.draws[i].kept(*this), drawn) << "draw " << i << " of " << c.draws[i].bound;
    }
  }
  EXPECT_TRUE(expected.Engine() == random.Engine()) << "the frame drew more or fewer numbers";
}

INSTANTIATE_TEST_SUITE_P(
    Frames, DrawOrderTest,
    ::testing::Values(
        DrawCase{"FeedAMainIngredient", [](DrawOrderTest& t) { t.FeedDue(false); },
                 {kFeedTimer, kCoin, kWantedOdds, kKind, kLane, kTurnRate, kPitchRate, kOvenFlicker}},
        // The coin is drawn either way, but only a burger that fits an order
        // turns a 0 into a top bread.
        DrawCase{"CoinWithoutAFittingBurger",
                 [](DrawOrderTest& t) {
                   t.FeedDue(false);
                   t.CoinComesUpZero();
                 },
                 {kFeedTimer, kCoin, kWantedOdds, kKind, kLane, kTurnRate, kPitchRate, kOvenFlicker}},
        DrawCase{"CoinWithAFittingBurger",
                 [](DrawOrderTest& t) {
                   t.FeedDue(true);
                   t.CoinComesUpZero();
                 },
                 {kFeedTimer, Draw{2, [](const DrawOrderTest& t) { return t.Fed().Kind == igTopBread ? 0 : 1; }},
                  kLane, kTurnRate, kPitchRate, kOvenFlicker}},
        // The timer runs out and is drawn again while an ingredient is still
        // on a lane; no ingredient comes.
        DrawCase{"FeedTimerWhileTheLaneIsBusy",
                 [](DrawOrderTest& t) {
                   t.FeedDue(false);
                   t.data.CurrentIngredient = &t.AddIngredient(igCheese, stOnFeedBelt, {50, -2, 0});
                 },
                 {kFeedTimer, kOvenFlicker}},
        // A new burger: the gap to the next one, then its meat.
        DrawCase{"StartABurger",
                 [](DrawOrderTest& t) {
                   t.data.BurgersLeft = 2;
                   t.data.BurgerTimer = 0;
                 },
                 {Draw{7, [](const DrawOrderTest& t) { return static_cast<int>(t.data.BurgerTimer) - 8; }},
                  Draw{3, [](const DrawOrderTest& t) { return t.data.Burgers.back()->MeatKind; }},
                  kOvenFlicker}}),
    [](const ::testing::TestParamInfo<DrawCase>& info) { return std::string(info.param.name); });

// Once the game is lost, nothing more is started in its last frame: no
// burger whose gap is due, no ingredient whose feed is due (the frame only
// draws the oven's flicker and plays no feed sound).
using GameLostTest = FoodFixture;

TEST_F(GameLostTest, ItsLastFrameStartsNoBurgerAndFeedsNoIngredient) {
  AddBurger({-37, -6.15f, 10}, Place::OnBelt, {igTomato});
  data.IngredientTimer = 0;
  data.BurgersLeft = 2;
  data.BurgerTimer = 0;
  engine::RandomGenerator expected = random;
  expected.Random(80);

  Frame(0.01, {.Escape = true});

  EXPECT_EQ(state.Step, 3);
  EXPECT_EQ(Played(TSample::Ingredient), 0);
  EXPECT_TRUE(expected.Engine() == random.Engine()) << "a burger or an ingredient was drawn";
}

}  // namespace
}  // namespace pp::play
