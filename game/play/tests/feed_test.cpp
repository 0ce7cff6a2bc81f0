/*
 * Checks the play rules' ingredient feed. It covers when a new ingredient is sent onto the feed
 * lanes, which kind is chosen, how an untaken one falls to the main belt and costs a credit at the
 * recycler, and how the player takes, sends back or places it. Each test puts burgers and
 * ingredients straight into data and the scene through FoodFixture, stands the eye with Stand,
 * then drives Frame with chosen time steps and Control input. It then reads back states, parents,
 * positions, credit, points and played sounds. The constants give a back-wall pose with one
 * main-belt node nearly straight ahead, which the placing and advantage tests share.
 */
#include <array>
#include <map>
#include <set>

#include "food_fixture.h"

namespace pp::play {
namespace {

using testing::FoodFixture;
using testing::Place;

// Looking along -Z from the back wall's edge, the view tilted 45 degrees
// down (what the walking rules give there): node 23 of the main belt,
// (0, -6.15, -28.5), is nearly straight ahead.
constexpr glm::vec3 kBackWallEye{0.0f, 2.0f, -22.0f};
// Matches the tilt the walking rules give at this eye, so the pose set by Stand survives each
// frame instead of being re-tilted.
constexpr float kBackWallPitch = -45.0f;
// Index into the main belt's nodes: a drop here yields a path of 45 - 23 = 22 nodes, and the
// last-node test trims the belt to 24 nodes so this one becomes the last.
constexpr int kNodeAhead = 23;
constexpr glm::vec3 kNodeAheadPosition{0.0f, -6.15f, -28.5f};

// --- feed conditions -------------------------------------------------------------

struct FeedCase {
  // Appended to the test name by the instantiation's name generator.
  const char* name;
  // AddBurger appends to data.Burgers in call order, so listing order decides which burger counts
  // as the oldest.
  std::vector<std::pair<glm::vec3, Place>> burgers;  // oldest first
  // Whether a feed is expected in the single frame the test runs.
  bool fed;
};

class FeedConditionTest : public FoodFixture, public ::testing::WithParamInterface<FeedCase> {};

// One 0.1 s frame against a 0.05 s wait means the wait runs out within the frame if it runs at
// all, so a feed happens exactly when the burger condition holds.
TEST_P(FeedConditionTest, FeedNeedsTheOldestBurgerOnTheBeltPastZMinus29) {
  // Each burger gets a tomato so it is not empty; those tomatoes also land in data.Ingredients.
  for (const auto& [position, place] : GetParam().burgers) AddBurger(position, place, {igTomato});
  data.IngredientTimer = 0.05;
  // Taken after the burgers' tomatoes are added, so only a fed ingredient can raise the count.
  const std::size_t stacked = data.Ingredients.size();

  Frame(0.1);

  EXPECT_EQ(data.Ingredients.size(), stacked + (GetParam().fed ? 1 : 0));
  EXPECT_EQ(data.CurrentIngredient != nullptr, GetParam().fed);
  EXPECT_EQ(Played(TSample::Ingredient), GetParam().fed ? 1 : 0);
  if (GetParam().fed) {
    // A feed restarts the wait; the test accepts either 0 or 1 as the restarted value.
    EXPECT_TRUE(data.IngredientTimer == 0 || data.IngredientTimer == 1) << data.IngredientTimer;
  } else {
    EXPECT_EQ(data.IngredientTimer, 0.05) << "the wait only runs while the feed may run";
  }
}

// Belts carry things toward +Z, so Z -30 has not yet passed -29 and -28 has. OldestShortOfTheLine
// shows that a newer burger past the line does not help. OldestDelivered shows that an oldest
// burger off the main belt blocks the feed, even with a newer one past the line.
INSTANTIATE_TEST_SUITE_P(
    Cases, FeedConditionTest,
    ::testing::Values(FeedCase{"NoBurger", {}, false},
                      FeedCase{"OldestShortOfTheLine", {{{0, -6.15f, -30}, Place::OnBelt}, {{0, -6.15f, -20}, Place::OnBelt}}, false},
                      FeedCase{"OldestPastTheLine", {{{0, -6.15f, -28}, Place::OnBelt}}, true},
                      FeedCase{"OldestDelivered", {{{0, -5.6f, 42}, Place::Delivered}, {{0, -6.15f, -20}, Place::OnBelt}}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// --- what is fed -----------------------------------------------------------------

struct KindCase {
  const char* name;
  TIngredientSet onBurger;
  std::array<TIngredientSet, 3> recipes;
  // Out of ten: with 9 the wanted cheese is chosen nine feeds in ten, and the rest fall to the
  // ordinary draw.
  int wantedOdds;
  TIngredient kind;
  // Expected fraction of the 1000 feeds with `kind`, checked to within 0.05.
  double share;  // of all feeds
};

class FeedKindTest : public FoodFixture, public ::testing::WithParamInterface<KindCase> {};

TEST_P(FeedKindTest, FeedFavoursWhatTheOrdersStillNeed) {
  const KindCase& c = GetParam();
  // Z -20 is past the -29 line, so every feed in the loop is allowed.
  TBurguer& burger = AddBurger({0, -6.15f, -20}, Place::OnBelt);
  burger.Contents = c.onBurger;
  // Replaces the fixture's onion-and-lettuce recipes; the slots stay Active as the fixture set
  // them.
  for (std::size_t i = 0; i < 3; ++i) data.Orders[i].Recipe = c.recipes[i];
  data.WantedOdds = c.wantedOdds;

  constexpr int kFeeds = 1000;
  std::map<TIngredient, int> kinds;
  std::set<float> lanes;
  for (int i = 0; i < kFeeds; ++i) {
    // A zero wait makes the next frame feed at once.
    data.IngredientTimer = 0;
    Frame(0.01);
    ASSERT_NE(data.CurrentIngredient, nullptr);
    TActiveIngredient& fed = *data.CurrentIngredient;
    ++kinds[fed.Kind];
    lanes.insert(fed.Position.z);
    // Fed in at X 60 and moved along -X at 10 units/s: 60 - 10 * 0.01 = 59.9 after one frame.
    EXPECT_FLOAT_EQ(fed.Position.x, 60 - 10 * 0.01f) << "in at X 60, then a frame along the lane";
    EXPECT_EQ(fed.Position.y, -2.0f);
    // Both spin rates are expected in 60..119.
    EXPECT_TRUE(fed.TurnRate >= 60 && fed.TurnRate <= 119 && fed.PitchRate >= 60 && fed.PitchRate <= 119);
    EXPECT_EQ(fed.State, stOnFeedBelt);
    // Sent back off the lanes at once so the next one can come.
    fed.State = stDiscarded;
    // A long wait keeps this clearing frame from feeding again, so CurrentIngredient must come
    // back null.
    data.IngredientTimer = 100;
    Frame(0.01);
    ASSERT_EQ(data.CurrentIngredient, nullptr);
  }
  EXPECT_EQ(Played(TSample::Ingredient), kFeeds);
  // Over 1000 feeds every one of the four lanes, at Z -15, 0, 15 and 30, should be used.
  EXPECT_EQ(lanes, (std::set<float>{-15, 0, 15, 30}));
  EXPECT_NEAR(static_cast<double>(kinds[c.kind]) / kFeeds, c.share, 0.05) << c.name;
}

// Only the first order wants anything a tomato burger lacks (cheese); lettuce and onion are main
// ingredients the burger does not hold.
constexpr std::array<TIngredientSet, 3> kTomatoCheeseOrder{
    {{igTomato, igCheese}, {igLettuce}, {igOnion}}};

// WantedOddsZero leaves cheese only its quarter of the ordinary draw. In the top-bread cases the
// order's non-condiment ingredients are all on the burger, so the wanted odds play no part. In
// TopBreadForAPlainOrder, for example, the mustard-only order matches an empty burger, and top
// bread still comes half the time with odds 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, FeedKindTest,
    ::testing::Values(
        // The burger has tomato, an order wants tomato and cheese: cheese
        // nine times in ten, and a quarter of the tenth.
        KindCase{"WantedCheese", {igTomato}, kTomatoCheeseOrder, 9, igCheese, 0.9 + 0.1 / 4},
        KindCase{"WantedOddsZero", {igTomato}, kTomatoCheeseOrder, 0, igCheese, 0.25},
        // Orders whose main ingredients the burger does not hold all of
        // (lettuce, onion) want nothing from it.
        KindCase{"NothingWanted", {igTomato, igLettuce}, kTomatoCheeseOrder, 9, igCheese, 0.25},
        // A burger that matches an order, condiments aside, gets a top bread
        // half the time.
        KindCase{"TopBreadForAFullBurger", {igTomato, igCheese},
                 {{{igTomato, igCheese, igketchup}, {igLettuce}, {igOnion}}}, 9, igTopBread, 0.5},
        KindCase{"TopBreadForAPlainOrder", {}, {{{igMustard}, {igLettuce}, {igOnion}}}, 0, igTopBread, 0.5}),
    [](const auto& info) { return std::string(info.param.name); });

// --- lane, fall and recycler ----------------------------------------------------------

using FeedTest = FoodFixture;

// The tomato starts at the end of lane Z 30, so one 0.01 s frame is enough to start its fall and
// free the lanes.
TEST_F(FeedTest, AnUntakenIngredientFallsRidesAndCostsACreditAtTheRecycler) {
  TActiveIngredient& tomato = AddIngredient(igTomato, stOnFeedBelt, {-40.95f, -2, 30});
  data.CurrentIngredient = &tomato;

  Frame(0.01);
  EXPECT_EQ(tomato.State, stFalling);
  EXPECT_EQ(data.CurrentIngredient, nullptr) << "the lanes are free for the next one";

  int frames = 0;
  while (tomato.State == stFalling && ++frames < 200) Frame(0.05);
  ASSERT_EQ(tomato.State, stLoose);
  EXPECT_EQ(tomato.GetMovement(), nullptr);
  // Lands at X -37, Y -6.05 on the main belt, with no movement path of its own.
  EXPECT_NEAR(tomato.Position.x, -37, 1e-4);
  EXPECT_NEAR(tomato.Position.y, -6.05, 1e-4);
  EXPECT_NEAR(std::abs(tomato.Direction().y), 1, 1e-3) << "it lands lying flat";

  const float z = tomato.Position.z;
  Frame(1.0);
  // Over one 1 s frame Z advances 8.904 * 0.2 = 1.7808 units.
  EXPECT_NEAR(tomato.Position.z - z, 8.904 * 0.2, 1e-4) << "it rides at the main belt's speed";

  while (!data.Ingredients.empty() && ++frames < 1000) Frame(0.1);
  EXPECT_TRUE(data.Ingredients.empty());
  // The fixture's day starts at 40 credits, as the send-back test shows, so the recycler took
  // exactly one.
  EXPECT_EQ(data.Credit, 39);
  EXPECT_EQ(Played(TSample::Fail), 1);
  EXPECT_EQ(Played(TSample::Recycler), 1);
}

// --- taking and sending back --------------------------------------------------------

struct TakeCase {
  const char* name;
  // Where Stand puts the eye; the lettuce waits at (10, -2, 0).
  glm::vec3 eye;
  float heading;
  // Control held in the frame: sends the ingredient back where it would otherwise be taken.
  bool control;
  TIngredientState state;
};

class TakeTest : public FoodFixture, public ::testing::WithParamInterface<TakeCase> {};

// A 0.001 s frame moves the lettuce only 0.01 along the lane, so its distance from the eye is what
// the case set up.
TEST_P(TakeTest, AnIngredientIsTakenOrSentBackOnlyCloseAndAhead) {
  const TakeCase& c = GetParam();
  TActiveIngredient& lettuce = AddIngredient(igLettuce, stOnFeedBelt, {10, -2, 0});
  data.CurrentIngredient = &lettuce;
  Stand(c.eye, c.heading);

  Frame(0.001, {.Control = c.control});

  EXPECT_EQ(lettuce.State, c.state);
  // The lettuce stays the current ingredient whether it is taken, sent back or left on the lane.
  EXPECT_EQ(data.CurrentIngredient, &lettuce);
  if (c.state == stCarried) {
    EXPECT_EQ(lettuce.Parent(), &scene.PlayerEye);
    // A carried ingredient hangs at kHeld in the eye's frame, facing +Z there.
    EXPECT_EQ(lettuce.Position, testing::kHeld);
    EXPECT_EQ(lettuce.Direction(), glm::vec3(0, 0, 1));
  } else {
    EXPECT_EQ(lettuce.Parent(), &scene.Scene.Objects());
  }
}

// TooFarAlongZ sits 5.5 back instead of 4.5. TooFarAlongX stands 5.5 to the side, turned 45
// degrees toward the lettuce. TooFarOffAhead is closer, but the lettuce, 4 units lower, is then
// too far below the line of sight. LookingAway faces +Z with Control held and still changes
// nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, TakeTest,
    ::testing::Values(TakeCase{"Take", {10, 2, 4.5f}, 0, false, stCarried},
                      TakeCase{"SendBack", {10, 2, 4.5f}, 0, true, stRejected},
                      TakeCase{"TooFarAlongZ", {10, 2, 5.5f}, 0, false, stOnFeedBelt},
                      TakeCase{"TooFarAlongX", {15.5f, 2, 2}, 45, false, stOnFeedBelt},
                      TakeCase{"TooFarOffAhead", {10, 2, 2.5f}, 0, false, stOnFeedBelt},
                      TakeCase{"LookingAway", {10, 2, 4.5f}, 180, true, stOnFeedBelt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FeedTest, ControlHeldSendsTheIngredientBackAndTheNextComesAfterItLeaves) {
  AddBurger({0, -6.15f, -20}, Place::OnBelt);
  TActiveIngredient& onion = AddIngredient(igOnion, stOnFeedBelt, {10, -2, 0});
  data.CurrentIngredient = &onion;
  // A long wait keeps a new feed from starting in the reject frame.
  data.IngredientTimer = 100;
  Stand({10, 2, 4.5f}, 0);
  Frame(0.02, {.Control = true});
  ASSERT_EQ(onion.State, stRejected);

  data.IngredientTimer = 0;  // the wait runs out while the lane is taken
  const float x = onion.Position.x;
  Frame(0.1, {.Control = true});
  const float back = onion.Position.x;
  // Sent back along +X at 30 units/s: 3 units in 0.1 s.
  EXPECT_NEAR(back - x, 3 * 10 * 0.1, 1e-4) << "three times the lane's speed";

  double seconds = 0;
  while (!data.Ingredients.empty() && seconds < 5) {
    // While the rejected onion still holds the lanes, the expired wait must not feed another.
    ASSERT_EQ(data.Ingredients.size(), 1u) << "nothing new while it goes back";
    Frame(0.1, {.Control = true});
    seconds += 0.1;
  }
  // At 30 units/s the onion needs (60 - back) / 30 seconds to pass X 60 and be removed.
  EXPECT_NEAR(seconds, (60 - back) / 30, 0.1) << "gone past X 60";
  EXPECT_EQ(data.CurrentIngredient, nullptr);
  EXPECT_EQ(data.Credit, 40) << "sending back costs nothing";

  seconds = 0;
  // With the lanes free and the burger still past the line, the zero wait lets a feed come within
  // the next frames.
  while (data.Ingredients.empty() && seconds < 3) {
    Frame(0.1);
    seconds += 0.1;
  }
  EXPECT_LE(seconds, 1.1) << "the next one comes within about a second";
  EXPECT_EQ(data.Ingredients.size(), 1u);
}

// --- placing and dropping ------------------------------------------------------------

TEST_F(FeedTest, AKindAlreadyOnTheBurgerIsNotPlacedAnotherBurgerTakesIt) {
  // Meat plus the stacked tomato: Count() starts at 2.
  TBurguer& withTomato = AddBurger(kNodeAheadPosition, Place::OnBelt, {igTomato});
  // Eight units to +X on the same row, out of line with the back-wall pose until the eye moves.
  TBurguer& bare = AddBurger({8, -6.15f, -28.5f}, Place::OnBelt);
  TActiveIngredient& tomato = Hold(igTomato);
  Stand(kBackWallEye, 0, kBackWallPitch);
  const int points = data.Points;

  Frame(0.01, {.Control = true});
  // A second frame confirms the refusal holds and does not merely take effect one frame late.
  Frame(0.01, {.Control = true});
  EXPECT_EQ(tomato.State, stCarried) << "still in the hands";
  EXPECT_EQ(withTomato.Count(), 2);
  EXPECT_EQ(data.Points, points);

  // Moving 8 along X puts the bare burger straight ahead with the same tilt.
  Stand({8, 2, -22}, 0, kBackWallPitch);
  Frame(0.01, {.Control = true});
  EXPECT_EQ(tomato.State, stOnBurger);
  EXPECT_EQ(tomato.Parent(), &bare);
  EXPECT_EQ(bare.Contents, TIngredientSet{igTomato});
  // Height is 0.85 plus 0.3 per child once the tomato is added: meat and tomato make 2, giving
  // 1.45.
  EXPECT_EQ(tomato.Position, glm::vec3(0, 0, 0.85f + 0.3f * 2)) << "meat and tomato: two children";
  EXPECT_EQ(data.CurrentIngredient, nullptr);
  // Each placed ingredient adds 10 points.
  EXPECT_EQ(data.Points, points + 10);
}

TEST_F(FeedTest, ATopBreadSitsHigherAndClosesTheBurger) {
  TBurguer& burger = AddBurger(kNodeAheadPosition, Place::OnBelt, {igTomato, igOnion});
  TActiveIngredient& top = Hold(igTopBread);
  Stand(kBackWallEye, 0, kBackWallPitch);

  Frame(0.01, {.Control = true});

  EXPECT_EQ(top.Parent(), &burger);
  // A top bread starts from 1.2 instead of 0.85: with meat, tomato, onion and itself, 4 children
  // give 1.2 + 1.2 = 2.4.
  EXPECT_EQ(top.Position, glm::vec3(0, 0, 1.2f + 0.3f * 4));
  EXPECT_EQ(burger.Parent(), &scene.PlayerEye) << "closed: into the hands in the same frame";
  // The closed burger is carried, and its first stacked ingredient, child 1 after the meat,
  // becomes the current one.
  EXPECT_EQ(data.CurrentIngredient, &burger.Children(1));
}

// A burger beats a belt node unless the node is nearer straight ahead by
// more than 0.05.
struct AdvantageCase {
  const char* name;
  float nodeLeadsBy;
  bool onBurger;
};

class AdvantageTest : public FoodFixture, public ::testing::WithParamInterface<AdvantageCase> {};

TEST_P(AdvantageTest, BurgersWinCloseCallsAgainstBeltNodes) {
  Stand(kBackWallEye, 0, kBackWallPitch);
  const float nodeFacing = Facing(kNodeAheadPosition);
  // Node 23 must be almost straight ahead for the margins below to mean anything.
  ASSERT_LT(nodeFacing, -0.99f);
  // Slide the burger sideways until it is the case's margin less ahead.
  float low = 0, high = 5;
  // Sixty halvings of [0, 5] pin the X where the burger's facing equals the node's plus the
  // margin, to far below float precision.
  for (int i = 0; i < 60; ++i) {
    const float mid = (low + high) / 2;
    (Facing({mid, -6.15f, -28.5f}) < nodeFacing + GetParam().nodeLeadsBy ? low : high) = mid;
  }
  TBurguer& burger = AddBurger({low, -6.15f, -28.5f}, Place::OnBelt);
  // The burger stays well within reach, so only the facing margin decides.
  ASSERT_LT(scene.PlayerEye.DistanceTo(burger.Position), 12);
  TActiveIngredient& cheese = Hold(igCheese);

  Frame(0.01, {.Control = true});

  EXPECT_EQ(data.CurrentIngredient, nullptr);
  if (GetParam().onBurger) {
    EXPECT_EQ(cheese.Parent(), &burger);
    EXPECT_EQ(cheese.State, stOnBurger);
  } else {
    EXPECT_EQ(cheese.Parent(), &scene.Scene.Objects());
    EXPECT_EQ(cheese.State, stLoose);
    ASSERT_NE(cheese.GetMovement(), nullptr);
    const engine::MovementPath& path = cheese.GetMovement()->Paths(0);
    // A belt drop gets a path from the chosen node to the last of the belt's 45 nodes.
    EXPECT_EQ(path.NodeCount(), 45 - kNodeAhead) << "the path starts at the chosen node";
    EXPECT_TRUE(path.InTravel());
    EXPECT_EQ(cheese.Position, kNodeAheadPosition);
    // The dropped ingredient keeps its own orientation instead of turning with the path.
    EXPECT_FALSE(cheese.GetMovement()->InterpolateDirectionUp);
  }
}

// The two margins straddle the 0.05 advantage given to burgers.
INSTANTIATE_TEST_SUITE_P(Cases, AdvantageTest,
                         ::testing::Values(AdvantageCase{"NodeLeadsBy004", 0.04f, true},
                                           AdvantageCase{"NodeLeadsBy006", 0.06f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FeedTest, ABurgerOnADeliveryBeltWithinReachTakesAnIngredientToo) {
  // A delivered burger already closed with a top bread, on a delivery belt at Z 42.
  TBurguer& delivered = AddBurger({-3.45f, -5.6f, 42}, Place::Delivered, {igOnion, igTopBread});
  TActiveIngredient& tomato = Hold(igTomato);
  // Heading 180 faces +Z, toward the front wall and the delivery belt beyond it.
  Stand({-3.45f, 2, 35}, 180, -45);  // the front wall's tilt

  Frame(0.01, {.Control = true});

  EXPECT_EQ(tomato.Parent(), &delivered);
  EXPECT_TRUE(delivered.Contents.Contains(igTomato));
  // Placing on it reopens the burger, but it is not lifted into the hands.
  EXPECT_EQ(delivered.Parent(), &scene.Scene.Objects()) << "no longer closed, it still rides away";
}

TEST_F(FeedTest, NothingWithinReachKeepsTheIngredientInTheHands) {
  TActiveIngredient& onion = Hold(igOnion);
  // The middle of the hall, level, with no burger or belt node close enough.
  Stand({0, 2, 0}, 0);
  Frame(0.01, {.Control = true});
  EXPECT_EQ(onion.State, stCarried);
  EXPECT_EQ(onion.Parent(), &scene.PlayerEye);
  EXPECT_EQ(data.CurrentIngredient, &onion);
}

// The belt's real last node is out of the player's reach; cutting the route
// short after the node ahead makes that node the last.
TEST_F(FeedTest, AnIngredientDroppedOnTheLastNodeCostsACreditInTheNextFrame) {
  engine::MovementPath& belt = scene.BeltPath();
  while (belt.NodeCount() > kNodeAhead + 1) belt.DeleteNode(belt.NodeCount() - 1);
  TActiveIngredient& lettuce = Hold(igLettuce);
  Stand(kBackWallEye, 0, kBackWallPitch);

  Frame(0.01, {.Control = true});
  EXPECT_EQ(lettuce.State, stLoose);
  // Dropped on the last node, the path has one node and is not travelling.
  EXPECT_FALSE(lettuce.GetMovement()->Paths(0).InTravel()) << "a one-node path ends at once";
  EXPECT_EQ(data.Credit, 40);

  // The recycler charge comes in the following frame, not in the drop frame.
  Frame(0.01);
  EXPECT_TRUE(data.Ingredients.empty());
  EXPECT_EQ(data.Credit, 39);
  EXPECT_EQ(Played(TSample::Fail), 1);
}

}  // namespace
}  // namespace pp::play
