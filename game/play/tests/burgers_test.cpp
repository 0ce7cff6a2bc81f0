/*
 * Tests the burger's life on the main belt through the shared food fixture: starting, cooking in
 * the oven, the daily gaps between burgers, leaving at the path end, the recycler sensor, the belt
 * texture and the oven light. Each case sets up the scene with AddBurger, AddIngredient, Stand or
 * Hold, or writes fields of data directly. It then steps the game with Frame and checks data, the
 * scene tree and the samples played. Frame's argument is the game time in seconds, so the expected
 * timings are sums of frame lengths. The parameterised suites each read a small case struct and
 * name their instances after its name field.
 */
#include <set>

#include "food_fixture.h"
#include "pp/engine/inertia.h"

namespace pp::play {
namespace {

using testing::FoodFixture;
using testing::Place;

// The main belt has 45 nodes, so a burger placed here at node 13 has 45 − 13 = 32 nodes left to
// travel, which the start test checks against its path.
constexpr glm::vec3 kOvenNode{30.0f, -6.15f, -39.9f};  // node 13 of the main belt
constexpr glm::vec3 kBreadSource{-40.0f, 1.0f, -39.9f};
constexpr int kBeltNodes = 45;

// --- burger start ------------------------------------------------------------

struct StartCase {
  const char* name;
  bool anotherInPlay;
  // Read only when anotherInPlay is set; startsInOven is the outcome the case expects.
  Place another;
  bool startsInOven;
};

class BurgerStartTest : public FoodFixture, public ::testing::WithParamInterface<StartCase> {};

TEST_P(BurgerStartTest, OnlyABurgerAloneInPlayStartsInTheOvenAndCooksAtOnce) {
  const StartCase& c = GetParam();
  // A second, closed burger at the given place. Any such burger, even one that is carried or
  // delivered, keeps the new one from starting in the oven.
  if (c.anotherInPlay) AddBurger({0, 0, 40}, c.another, {igTomato, igTopBread});
  // One burger left and one second on the timer: the first half-second frame leaves it waiting,
  // and the second brings the timer to zero and starts the burger.
  data.BurgersLeft = 1;
  data.BurgerTimer = 1.0;

  Frame(0.5);
  EXPECT_EQ(data.BurgersLeft, 1) << "half a second early";
  Frame(0.5);

  ASSERT_EQ(data.BurgersLeft, 0);
  TBurguer& burger = *data.Burgers.back();
  EXPECT_EQ(burger.Parent(), &scene.Scene.Objects());
  EXPECT_EQ(burger.MasterObject, &scene.BreadMatrix);
  ASSERT_NE(burger.GetMovement(), nullptr);
  const engine::MovementPath& path = burger.GetMovement()->Paths(0);
  EXPECT_TRUE(path.InTravel());
  // Child 0 of a burger is its meat, a proxy whose master selects the raw or cooked model.
  auto& meat = dynamic_cast<engine::ProxyObject&>(burger.Children(0));
  engine::Actor* const cookedMeat[] = {&scene.Meat0Matrix, &scene.Meat1Matrix, &scene.Meat2Matrix};
  if (c.startsInOven) {
    EXPECT_EQ(path.NodeCount(), kBeltNodes - 13);
    EXPECT_EQ(burger.Position, kOvenNode);
    EXPECT_TRUE(burger.Cooked);
    // The cooked model is picked by MeatKind, so kind 2 shows Meat2Matrix.
    EXPECT_EQ(meat.MasterObject, cookedMeat[burger.MeatKind]);
  } else {
    EXPECT_EQ(path.NodeCount(), kBeltNodes);
    EXPECT_EQ(burger.Position, kBreadSource);
    EXPECT_FALSE(burger.Cooked);
    EXPECT_EQ(meat.MasterObject, &scene.Meat0Matrix);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, BurgerStartTest,
                         ::testing::Values(StartCase{"Alone", false, Place::OnBelt, true},
                                           StartCase{"AnotherCarried", true, Place::Carried, false},
                                           StartCase{"AnotherDelivered", true, Place::Delivered, false},
                                           StartCase{"AnotherOnTheBelt", true, Place::OnBelt, false}),
                         [](const auto& info) { return std::string(info.param.name); });

using BurgerTest = FoodFixture;

TEST_F(BurgerTest, MeatCooksOnlyInsideTheOven) {
  struct Case {
    glm::vec3 position;
    bool cooked;
  } cases[] = {{{5, -6.15f, -39.9f}, true}, {{-5, -6.15f, -39.9f}, false}, {{5, -6.15f, -34}, false}};
  for (const Case& c : cases) {
    TBurguer& burger = AddBurger(c.position, Place::OnBelt);
    // Each case forces a raw burger of kind 2 so that cooking changes its model. Burgers from
    // earlier cases stay in play.
    burger.Cooked = false;
    burger.MeatKind = 2;
    Frame(0.01);
    EXPECT_EQ(burger.Cooked, c.cooked) << c.position.x << ", " << c.position.z;
    EXPECT_EQ(dynamic_cast<engine::ProxyObject&>(burger.Children(0)).MasterObject,
              c.cooked ? &scene.Meat2Matrix : &scene.Meat0Matrix);
  }
}

TEST_F(BurgerTest, DayZeroGapsAreTheWholeSecondsFromEightToFourteen) {
  play.StartDay(0);
  data.BurgersLeft = 1000;
  data.Credit = 1000000;  // lost burgers and ingredients must not end the game
  constexpr double kStep = 0.25;
  std::set<int> gaps;
  int lastStart = -1;
  int firstStart = -1;
  // Frames last 0.25 s. The loop ends once all seven gap lengths have been seen, or after 20000
  // frames (5000 s) if they never are.
  for (int frame = 0; gaps.size() < 7 && frame < 20000; ++frame) {
    const int left = data.BurgersLeft;
    Frame(kStep);
    if (data.BurgersLeft == left) continue;
    if (lastStart < 0) {
      firstStart = frame;
    } else {
      // A start on frame 40 after one on frame 8 gives (40 − 8) × 0.25 = 8 s.
      const double gap = (frame - lastStart) * kStep;
      EXPECT_EQ(gap, static_cast<int>(gap)) << "gaps are whole seconds";
      gaps.insert(static_cast<int>(gap));
    }
    lastStart = frame;
  }
  // Frame 3 is the fourth frame, which ends at 4 × 0.25 = 1 s.
  EXPECT_EQ(firstStart, 3) << "the first burger starts one second into the day";
  EXPECT_EQ(gaps, (std::set<int>{8, 9, 10, 11, 12, 13, 14}));
}

// --- end of the belt -----------------------------------------------------------

struct EndCase {
  const char* name;
  bool pathHasNodes;  // false: the removal mark of a delivered burger
  // Credit the removal is expected to take.
  int creditLost;
};

class BeltEndTest : public FoodFixture, public ::testing::WithParamInterface<EndCase> {};

TEST_P(BeltEndTest, BurgerAtItsPathEndGoesWithItsIngredients) {
  const EndCase& c = GetParam();
  TActiveIngredient& onLane = AddIngredient(igOnion, stOnFeedBelt, {50, -2, 15});
  data.CurrentIngredient = &onLane;
  TBurguer& burger = AddBurger({-37, -6.15f, 42}, Place::OnBelt, {igTomato, igCheese});
  engine::Movement& movement = *burger.GetMovement();
  if (c.pathHasNodes) {
    // A stopped travel stands for a burger that rode its whole path.
    movement.StopPathTravel();
  } else {
    movement.ClearPaths();
    movement.AddPath();
  }
  const int credit = data.Credit;

  Frame(0.01);

  EXPECT_TRUE(data.Burgers.empty());
  // The burger's tomato and cheese leave the ingredient list with it. The onion on the feed lane,
  // which the rules hold as current, stays.
  EXPECT_EQ(data.Ingredients, std::vector<TActiveIngredient*>{&onLane});
  EXPECT_EQ(data.CurrentIngredient, &onLane);
  EXPECT_EQ(data.Credit, credit - c.creditLost);
  EXPECT_EQ(Played(TSample::Fail), c.creditLost > 0 ? 1 : 0);
  EXPECT_EQ(data.PenaltyFlash > 0, c.creditLost > 0);

  // A second frame must not charge the credit again.
  Frame(0.01);
  EXPECT_EQ(data.Credit, credit - c.creditLost) << "penalised once";
}

INSTANTIATE_TEST_SUITE_P(Cases, BeltEndTest,
                         ::testing::Values(EndCase{"RodeToTheRecycler", true, 10},
                                           EndCase{"RanOutAfterDelivery", false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// A top bread put on a burger in the frame its path ends: the player takes
// the burger before the end of the belt is looked at. (The belt's real end
// is out of the player's reach; a short path ends in front of them.)
class ClosedAtPathEndTest : public FoodFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(ClosedAtPathEndTest, BurgerClosedInTheFrameItsPathEndsIsTakenNotLost) {
  const bool closed = GetParam();
  TBurguer& burger = AddBurger({0, -6.15f, 5}, Place::OnBelt, {igTomato});
  // At 2 per second the remaining metre takes 0.5 s. It is still travelling after the 0.25 s
  // frame, and the 0.3 s frame carries it past the end.
  HoldOnBelt(burger, {0, -6.15f, 5}, 2.0);  // the last metre: half a second
  Stand({0, 2, 0}, 180);
  if (closed) Hold(igTopBread);
  const int credit = data.Credit;

  Frame(0.25);
  ASSERT_TRUE(burger.GetMovement()->Paths(0).InTravel());
  // In this frame Control closes the burger with the held top bread and takes it, ahead of the
  // path-end removal.
  Frame(0.3, {.Control = true});

  if (closed) {
    ASSERT_EQ(data.Burgers.size(), 1u);
    EXPECT_EQ(burger.Parent(), &scene.PlayerEye);
    EXPECT_EQ(data.Credit, credit);
    EXPECT_EQ(Played(TSample::Fail), 0);
  } else {
    EXPECT_TRUE(data.Burgers.empty());
    // Left alone, it is lost at the path end and costs 10 credit, like the recycler case of
    // BeltEndTest.
    EXPECT_EQ(data.Credit, credit - 10);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, ClosedAtPathEndTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Closed" : "LeftAlone"; });

// --- recycler, belt and oven ---------------------------------------------------

struct RecyclerCase {
  const char* name;
  bool ingredient;  // else a burger
  Place place;
  float z;
  bool busy;
};

class RecyclerTest : public FoodFixture, public ::testing::WithParamInterface<RecyclerCase> {};

TEST_P(RecyclerTest, SensorLampAndSoundReactToWhatIsBeyondZ32) {
  const RecyclerCase& c = GetParam();
  engine::Color& lamp = scene.SensorMaterial->Material.FrontProperties.Diffuse;
  Frame(0.02);
  // Checked after a first frame, so the rules have already set the idle dark grey.
  ASSERT_EQ(lamp.AsWinColor(), 0x222222u);
  ASSERT_FALSE(data.RecyclerBusy);

  if (c.ingredient) {
    if (c.place == Place::Carried) {
      // Held positions are relative to the eye, which stands by the recycler.
      Stand({-30, 2, c.z}, 0);
      Hold(igTomato);
    } else {
      AddIngredient(igTomato, stLoose, {-37, -6.15f, c.z});
    }
  } else {
    AddBurger({-37, -6.15f, c.z}, c.place, {igTomato});
  }
  Frame(0.02);

  EXPECT_EQ(data.RecyclerBusy, c.busy);
  // A busy sensor sets the lamp to 0xFF, which the message below calls red.
  EXPECT_EQ(lamp.AsWinColor(), c.busy ? 0xFFu : 0x222222u);
  EXPECT_EQ(Played(TSample::Recycler), c.busy ? 1 : 0);
  // When busy, the turn speed is −1000 scaled by the 0.02 s frame, −20; when idle it is 0.
  EXPECT_EQ(scene.Recycler.GetInertia()->TurnSpeed, c.busy ? -1000 * 0.02 : 0.0);

  // A second busy frame must not play the sound again.
  Frame(0.02);
  EXPECT_EQ(Played(TSample::Recycler), c.busy ? 1 : 0) << "the sound plays when the lamp turns red";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RecyclerTest,
    ::testing::Values(RecyclerCase{"LooseIngredientBeyond", true, Place::OnBelt, 33, true},
                      RecyclerCase{"LooseIngredientShort", true, Place::OnBelt, 31, false},
                      RecyclerCase{"CarriedIngredient", true, Place::Carried, 35, false},
                      RecyclerCase{"BurgerOnTheBelt", false, Place::OnBelt, 33, true},
                      RecyclerCase{"BurgerShort", false, Place::OnBelt, 31, false},
                      RecyclerCase{"DeliveredBurger", false, Place::Delivered, 42, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BurgerTest, BeltTextureScrollsAndWraps) {
  struct Case {
    float offset, after;
  } cases[] = {{0.0f, -0.02f}, {-0.5f, -0.52f}, {-0.99f, 0.0f}};
  for (const Case& c : cases) {
    scene.ConveyorBeltMaterial->TextureOffset.x = c.offset;
    Frame(0.1);  // day 0: factor 0.2
    EXPECT_NEAR(scene.ConveyorBeltMaterial->TextureOffset.x, c.after, 1e-6) << c.offset;
  }
}

TEST_F(BurgerTest, OvenLightFlickersInHundredthsFromPointTwo) {
  std::set<int> levels;
  // 400 frames of 0.02 s cover 8 s of flicker.
  for (int i = 0; i < 400; ++i) {
    Frame(0.02);
    const double red = scene.OvenInsideMaterial->Material.FrontProperties.Diffuse.r;
    const int hundredths = static_cast<int>(std::lround(red * 100));
    // The red level must always be a whole number of hundredths.
    EXPECT_NEAR(red * 100, hundredths, 1e-4);
    levels.insert(hundredths);
  }
  // Levels run from 0.20 to 0.99, 80 possible values, and more than 70 of them must appear within
  // the 8 s.
  EXPECT_EQ(*levels.begin(), 20);
  EXPECT_EQ(*levels.rbegin(), 99);
  EXPECT_GT(levels.size(), 70u);
}

}  // namespace
}  // namespace pp::play
