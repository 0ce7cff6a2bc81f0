/*
 * Tests how a burger reaches the player's hands, how it is delivered to one of three delivery
 * points, and how it takes ketchup and mustard at the dispensers. It also tests that game over and
 * random play keep the lists and the scene tree in step. DeliveryTest wraps the food fixture with
 * helpers: some put a closed tomato burger in the hands or fill order slot 0, and others read back
 * the burger's stacked children, condiments and delivered position. Cases place the eye with Stand
 * and press keys through Frame's input. They then check the burger's parent, data's orders, points
 * and credit, and the samples played.
 */
#include <array>

#include "food_fixture.h"
#include "pp/world/hall_plan.h"

namespace pp::play {
namespace {

using testing::FoodFixture;
using testing::Place;

constexpr auto kDelivery = world::kDeliveryPoints;
constexpr glm::vec3 kKetchup = world::kKetchupDispenser;
constexpr glm::vec3 kMustard = world::kMustardDispenser;
// At the front wall looking along +Z, the walking rules tilt the view 45
// degrees down.
constexpr float kTowardFront = 180.0f;
constexpr float kFrontWallPitch = -45.0f;

class DeliveryTest : public FoodFixture {
 protected:
  // A closed burger in the hands: tomato, then the top bread.
  TBurguer& CarryBurger() { return AddBurger({}, Place::Carried, {igTomato, igTopBread}); }

  // Slot 0 asks for a tomato burger of meat 0 on `belt`; slots 1 and 2 for
  // something else.
  void OrderTomatoBurgerOn(int belt) {
    // Only slot 0 is written. Slots 1 and 2 keep whatever the fixture gave them.
    data.Orders[0] = {.Active = true, .Recipe = {igTomato}, .MeatKind = 0, .Belt = belt};
  }

  bool Stacked(const TBurguer& burger, bool visible) const {
    // Child 0 is the meat, so only the stacked ingredients from child 1 on are checked. A burger
    // with nothing stacked passes either way.
    for (int i = 1; i < burger.Count(); ++i) {
      if (burger.Children(i).Visible != visible) return false;
    }
    return true;
  }

  // Put down exactly on the point, then carried along its belt for the rest
  // of that frame.
  static void ExpectDeliveredAt(const TBurguer& burger, glm::vec3 point, double frame) {
    EXPECT_EQ(burger.Position.x, point.x);
    EXPECT_EQ(burger.Position.y, point.y);
    // The delivery belt moves the burger along z at twice the main belt's 8.904, times the day-0
    // factor 0.2. For a 0.01 s frame that is 2 × 8.904 × 0.2 × 0.01 ≈ 0.0356.
    EXPECT_NEAR(burger.Position.z, point.z + 2 * 8.904 * 0.2 * frame, 1e-5);
  }

  int Condiments(const TBurguer& burger, const engine::Actor& master) const {
    // Condiments hang as proxies under the meat (child 0), and each one whose master is the given
    // model counts once.
    const engine::SceneObject& meat = burger.Children(0);
    int count = 0;
    for (int i = 0; i < meat.Count(); ++i) {
      count += dynamic_cast<const engine::ProxyObject&>(meat.Children(i)).MasterObject == &master;
    }
    return count;
  }
};

TEST_F(DeliveryTest, AClosedBurgerLeavesTheBeltForTheHands) {
  TBurguer& burger = AddBurger({10, -6.15f, -28.5f}, Place::OnBelt, {igTomato, igTopBread});
  OrderTomatoBurgerOn(2);

  Frame(0.01);

  // Taking needs no Control. A closed burger at this spot on the belt moves under the eye to the
  // held offset and loses its movement.
  EXPECT_EQ(burger.Parent(), &scene.PlayerEye);
  EXPECT_EQ(burger.Position, testing::kHeld);
  EXPECT_EQ(burger.GetMovement(), nullptr);
  // The rules then hold on to its first stacked ingredient, the tomato at child 1.
  EXPECT_EQ(data.CurrentIngredient, &burger.Children(1));
  EXPECT_TRUE(data.Orders[0].Highlight[0]) << "the boards show the orders it would fill";
  EXPECT_FALSE(data.Orders[1].Highlight[0]);

  // The feed timer has run out and a burger is on the belt, so only the carried burger can keep
  // the feed from playing its sound.
  data.IngredientTimer = 0;
  AddBurger({0, -6.15f, -20}, Place::OnBelt);
  Frame(0.01);
  EXPECT_EQ(Played(TSample::Ingredient), 0) << "no feed while a burger is carried";
}

// Which delivery point takes the burger. The real points are too far apart
// for the eye to stand at equal distance within reach, so the tie cases move
// them (the rule reads them from the scene).
struct ChoiceCase {
  const char* name;
  std::array<glm::vec3, 3> points;
  glm::vec3 eye;
  int belt;
};

class DeliveryChoiceTest : public DeliveryTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(DeliveryChoiceTest, TheNearestPointTakesTheBurgerTiesToTheLaterOfZeroAndOne) {
  const ChoiceCase& c = GetParam();
  scene.DeliveryPoints = c.points;
  TBurguer& burger = CarryBurger();
  OrderTomatoBurgerOn(c.belt);
  // The other slots are highlighted so that the loop below sees delivery clear every one of them.
  data.Orders[1].MeatHighlight = true;
  data.Orders[2].Highlight.fill(true);
  Stand(c.eye, kTowardFront, kFrontWallPitch);
  const int points = data.Points;

  Frame(0.01, {.Control = true});

  ASSERT_EQ(burger.Parent(), &scene.Scene.Objects());
  ExpectDeliveredAt(burger, c.points[static_cast<std::size_t>(c.belt)], 0.01);
  EXPECT_EQ(data.CurrentIngredient, nullptr);
  for (const TOrder& order : data.Orders) {
    EXPECT_FALSE(order.MeatHighlight);
    EXPECT_EQ(order.Highlight, (std::array<bool, kLamps>{}));
  }
  // The credit ends at 40 after a right delivery, where the wrong-delivery test leaves 30.
  EXPECT_EQ(data.Points, points + 150) << "scored on the belt it was put on, meat 0 as asked";
  EXPECT_EQ(data.Credit, 40);
}

constexpr glm::vec3 kFarAway{100.0f, -5.6f, 42.0f};
constexpr glm::vec3 kRightOfEye{5.0f, -5.6f, 42.0f};
constexpr glm::vec3 kLeftOfEye{-5.0f, -5.6f, 42.0f};
constexpr glm::vec3 kMidFront{0.0f, 2.0f, 35.0f};

INSTANTIATE_TEST_SUITE_P(
    Cases, DeliveryChoiceTest,
    ::testing::Values(ChoiceCase{"Belt0", kDelivery, {11.8f, 2, 35}, 0},
                      ChoiceCase{"Belt1", kDelivery, {-3.45f, 2, 35}, 1},
                      ChoiceCase{"Belt2", kDelivery, {-18.2f, 2, 35}, 2},
                      ChoiceCase{"Tie0And1", {{kRightOfEye, kLeftOfEye, kFarAway}}, kMidFront, 1},
                      ChoiceCase{"Tie1And2", {{kFarAway, kRightOfEye, kLeftOfEye}}, kMidFront, 1},
                      ChoiceCase{"Tie0And2", {{kRightOfEye, kFarAway, kLeftOfEye}}, kMidFront, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Delivery needs Control, the point within 12 and within about 41 degrees
// of straight ahead or straight behind.
struct ReachCase {
  const char* name;
  glm::vec3 eye;
  float heading;  // < 0: straight away from belt 1's point
  float pitch;
  bool control;
  bool delivered;
};

class DeliveryReachTest : public DeliveryTest, public ::testing::WithParamInterface<ReachCase> {};

TEST_P(DeliveryReachTest, DeliveryNeedsControlReachAndTheLineOfSight) {
  const ReachCase& c = GetParam();
  TBurguer& burger = CarryBurger();
  // A negative heading turns the eye 180 degrees from belt 1's point, so the point lies straight
  // behind it.
  const float heading = c.heading < 0 ? HeadingToward(c.eye, kDelivery[1]) + 180 : c.heading;
  Stand(c.eye, heading, c.pitch);
  if (c.heading < 0) {
    // The case only holds if the point behind still passes the 0.75 facing bound.
    ASSERT_GT(Facing(kDelivery[1]), 0.75f);
  }

  Frame(0.01, {.Control = c.control});

  EXPECT_EQ(burger.Parent() == &scene.Scene.Objects(), c.delivered);
  if (c.delivered) ExpectDeliveredAt(burger, kDelivery[1], 0.01);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DeliveryReachTest,
    ::testing::Values(ReachCase{"FacingIt", {-3.45f, 2, 35}, kTowardFront, kFrontWallPitch, true, true},
                      ReachCase{"WithoutControl", {-3.45f, 2, 35}, kTowardFront, kFrontWallPitch, false, false},
                      ReachCase{"FacingAway", {2.15f, 2, 35}, -1, 0, true, true},
                      ReachCase{"Sideways", {-3.45f, 2, 35}, 90, 0, true, false},
                      ReachCase{"TooFar", {-3.45f, 2, 30}, kTowardFront, -22.5f, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DeliveryTest, ClosingWithControlHeldAtADeliveryPointDeliversInTheSameFrame) {
  // A burger riding within reach of both the eye and belt 1's point.
  TBurguer& burger = AddBurger({-3.45f, -4, 40}, Place::OnBelt, {igTomato});
  Hold(igTopBread);
  OrderTomatoBurgerOn(1);
  Stand({-3.45f, 2, 35}, kTowardFront, kFrontWallPitch);
  const int points = data.Points;

  // One Control press closes the riding burger with the held top bread and, now that it is closed
  // and in reach, delivers it in the same frame.
  Frame(0.01, {.Control = true});

  EXPECT_EQ(burger.Parent(), &scene.Scene.Objects());
  ExpectDeliveredAt(burger, kDelivery[1], 0.01);
  EXPECT_EQ(data.CurrentIngredient, nullptr);
  // 10 points for closing it plus 150 for the order on belt 1.
  EXPECT_EQ(data.Points, points + 10 + 150);
}

TEST_F(DeliveryTest, AWrongDeliveryIsPenalisedOnceAndStillRidesAway) {
  TBurguer& burger = CarryBurger();
  // The order asks for belt 0, but the eye stands at belt 1's point.
  OrderTomatoBurgerOn(0);
  Stand({-3.45f, 2, 35}, kTowardFront, kFrontWallPitch);

  Frame(0.01, {.Control = true});
  ASSERT_EQ(burger.Parent(), &scene.Scene.Objects());
  EXPECT_EQ(data.Credit, 30);
  EXPECT_EQ(Played(TSample::Fail), 1);
  EXPECT_GT(data.PenaltyFlash, 1.9f);
  // The unfilled order stays active.
  EXPECT_TRUE(data.Orders[0].Active);

  const float z = burger.Position.z;
  Frame(0.5);
  EXPECT_NEAR(burger.Position.z - z, 2 * 8.904 * 0.2 * 0.5, 1e-4) << "twice the main belt's speed";

  // At 0.05 s a frame the burger moves 2 × 8.904 × 0.2 × 0.05 ≈ 0.178 along z, so it can overshoot
  // z 70 by less than the 0.2 allowed. The 200 frames give it 10 s to go.
  for (int frame = 0; !data.Burgers.empty() && frame < 200; ++frame) {
    EXPECT_LE(burger.Position.z, 70.0f + 0.2f) << "removed once past Z 70";
    Frame(0.05);
  }
  EXPECT_TRUE(data.Burgers.empty());
  EXPECT_TRUE(data.Ingredients.empty()) << "its tomato and top bread went with it";
  // The removal costs nothing more: the credit stays at 30 and the fail sound has played only
  // once.
  EXPECT_EQ(data.Credit, 30);
  EXPECT_EQ(Played(TSample::Fail), 1);
}

// --- condiments -----------------------------------------------------------------

TEST_F(DeliveryTest, KetchupOnceMustardOnceFacingEachDispenser) {
  TBurguer& burger = CarryBurger();
  Stand({kKetchup.x, 2, 35}, kTowardFront, kFrontWallPitch);

  // Just facing a dispenser hides the stacked ingredients. The meat stays visible so that
  // condiments can show on it.
  Frame(0.01);
  EXPECT_TRUE(Stacked(burger, false)) << "at the dispenser the stacked ingredients vanish";
  EXPECT_TRUE(burger.Children(0).Visible);
  EXPECT_EQ(Condiments(burger, scene.KetchupMatrix), 0) << "not without Control";

  // Three frames with Control add ketchup only once.
  for (int i = 0; i < 3; ++i) Frame(0.01, {.Control = true});
  EXPECT_EQ(Condiments(burger, scene.KetchupMatrix), 1);
  EXPECT_EQ(Condiments(burger, scene.MustardMatrix), 0);
  EXPECT_EQ(burger.Contents, (TIngredientSet{igTomato, igTopBread, igketchup}));

  Stand({kMustard.x, 2, 35}, kTowardFront, kFrontWallPitch);
  for (int i = 0; i < 3; ++i) Frame(0.01, {.Control = true});
  EXPECT_EQ(Condiments(burger, scene.KetchupMatrix), 1);
  EXPECT_EQ(Condiments(burger, scene.MustardMatrix), 1);
  EXPECT_TRUE(burger.Contents.Contains(igMustard));
  EXPECT_EQ(burger.Parent(), &scene.PlayerEye);

  // Five units back and looking less steeply down, neither dispenser is faced.
  Stand({kMustard.x, 2, 30}, kTowardFront, -22.5f);
  Frame(0.01);
  EXPECT_TRUE(Stacked(burger, true)) << "away from the dispensers they show again";
}

TEST_F(DeliveryTest, LookingExactlyBetweenTheDispensersAddsNothing) {
  TBurguer& burger = CarryBurger();
  const float between = (kKetchup.x + kMustard.x) / 2;
  // The midpoint must be exact in float, or the two distances would differ.
  ASSERT_EQ(between - kKetchup.x, kMustard.x - between);
  Stand({between, 2, 35}, kTowardFront, kFrontWallPitch);
  scene.PlayerEye.SetDirection({0, -1, 1});  // no rounding left from turning
  ASSERT_EQ(Facing(kKetchup), Facing(kMustard));

  for (int i = 0; i < 3; ++i) Frame(0.01, {.Control = true});

  EXPECT_TRUE(Stacked(burger, false));
  // The meat has no condiment children at all.
  EXPECT_EQ(burger.Children(0).Count(), 0);
  EXPECT_EQ(burger.Contents, (TIngredientSet{igTomato, igTopBread}));
}

TEST_F(DeliveryTest, ControlAtTheDispensersNeverDelivers) {
  // Belt 2's point is within reach and in view from here.
  TBurguer& burger = CarryBurger();
  // At x −24.1 the eye is near the mustard dispenser, and by the asserts it is within reach and
  // view of belt 2's point.
  const glm::vec3 eye{-24.1f, 2, 35};
  Stand(eye, kTowardFront, kFrontWallPitch);
  ASSERT_LT(glm::distance(eye, kDelivery[2]), 12.0f);
  ASSERT_GT(std::abs(Facing(kDelivery[2])), 0.75f);

  Frame(0.01);
  for (int i = 0; i < 3; ++i) Frame(0.01, {.Control = true});

  // Control serves mustard and the burger stays in the hands.
  EXPECT_EQ(burger.Parent(), &scene.PlayerEye);
  EXPECT_EQ(Condiments(burger, scene.MustardMatrix), 1) << "the nearer dispenser serves instead";
}

// --- ownership --------------------------------------------------------------------

// Game over wherever the food is: burgers with stacked ingredients on the
// belt and on a delivery belt, a closed burger with ketchup in the player's
// hands, loose and falling ingredients. Everything goes exactly once
// (AddressSanitizer watches the frees), and no burger is left to come.
TEST_F(DeliveryTest, GameOverDestroysEveryBurgerAndIngredientOnce) {
  // Baseline child counts of the scene root and the eye; after game over both must be back to
  // these.
  const int objects = scene.Scene.Objects().Count();
  const int eyeChildren = scene.PlayerEye.Count();
  AddBurger({-20, -6.15f, -28.5f}, Place::OnBelt, {igTomato, igCheese});
  AddBurger({-3.45f, -5.6f, 50}, Place::Delivered, {igOnion, igTopBread});
  // A ketchup proxy is put under the carried burger's meat directly, so a condiment child must be
  // freed too.
  CarryBurger().Children(0).AddNewChild<engine::ProxyObject>().MasterObject = &scene.KetchupMatrix;
  AddIngredient(igLettuce, stLoose, {-37, -6.15f, 10});
  AddIngredient(igCheese, stFalling, {-38, -3, 15});
  // Burgers still due must be zeroed by game over.
  data.BurgersLeft = 3;

  Frame(0.01, {.Escape = true});

  // Escape ends the game in this frame, leaving Step at 3.
  EXPECT_EQ(state.Step, 3);
  EXPECT_TRUE(data.Burgers.empty());
  EXPECT_TRUE(data.Ingredients.empty());
  EXPECT_EQ(data.CurrentIngredient, nullptr);
  EXPECT_EQ(data.BurgersLeft, 0);
  EXPECT_EQ(scene.Scene.Objects().Count(), objects);
  EXPECT_EQ(scene.PlayerEye.Count(), eyeChildren);
}

// Days played with random keys: whatever happens, the lists index exactly
// the burgers and ingredients in the tree, and the ingredient the rules hold
// on to is one of them.
TEST_F(DeliveryTest, RandomPlayKeepsTheListsAndTheTreeInStep) {
  // Seed 7 makes the key sequence the same on every run.
  engine::RandomGenerator keys{7};
  InputSnapshot input;
  int taken = 0;
  int games = 0;
  for (int frame = 0; frame < 40000; ++frame) {
    // Keys change every 10 frames, or 0.5 s. Each key has its own odds, for example Up one in
    // three and Down one in eight.
    if (frame % 10 == 0) {
      input = {.Up = keys.Random(3) == 0, .Down = keys.Random(8) == 0, .Left = keys.Random(4) == 0,
               .Right = keys.Random(4) == 0, .Shift = keys.Random(6) == 0, .Control = keys.Random(3) == 0};
    }
    // 40000 frames of 0.05 s make 2000 s of play.
    Frame(0.05, input);
    games += state.Step == 3;
    // Step 2 moves on to the next day, and Step 3 starts over at day 0. Both set Step back to 1 so
    // that play goes on.
    if (state.Step == 2 || state.Step == 3) {
      play.StartDay(state.Step == 2 ? state.DayIndex + 1 : 0);
      state.GameOverFlag = false;
      state.Step = 1;
    }

    // Every listed burger is in the tree and appears in the list only once.
    for (const TBurguer* burger : data.Burgers) {
      ASSERT_NE(burger->Parent(), nullptr);
      ASSERT_EQ(std::count(data.Burgers.begin(), data.Burgers.end(), burger), 1);
    }
    int stacked = 0;
    for (const TActiveIngredient* ingredient : data.Ingredients) {
      const engine::SceneObject* parent = ingredient->Parent();
      ASSERT_NE(parent, nullptr);
      // An ingredient hangs under the scene root, under the eye, or under exactly one listed
      // burger.
      ASSERT_TRUE(parent == &scene.Scene.Objects() || parent == &scene.PlayerEye ||
                  std::count(data.Burgers.begin(), data.Burgers.end(), parent) == 1);
      stacked += parent != &scene.Scene.Objects() && parent != &scene.PlayerEye;
      taken += ingredient->State == stCarried;
    }
    int stackedOnBurgers = 0;
    // A burger's children are its meat plus its stacked ingredients, so Count() − 1 per burger
    // must add up to the ingredients found under burgers.
    for (const TBurguer* burger : data.Burgers) stackedOnBurgers += burger->Count() - 1;
    ASSERT_EQ(stacked, stackedOnBurgers);
    // The ingredient the rules hold must be in the list, and only once.
    if (data.CurrentIngredient != nullptr) {
      ASSERT_EQ(std::count(data.Ingredients.begin(), data.Ingredients.end(), data.CurrentIngredient), 1);
    }
  }
  // taken adds up the carried ingredients over every frame, so a single frame of carrying is
  // enough.
  EXPECT_GT(taken, 0) << "the keys took an ingredient at least once";
  EXPECT_GT(games, 1) << "games were lost and begun again";
}

}  // namespace
}  // namespace pp::play
