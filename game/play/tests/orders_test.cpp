// Orders: issuing them over the day, the order boards with their blinking,
// and what a delivered burger earns.
#include <stdexcept>
#include <vector>

#include "play_fixture.h"

namespace pp::play {
namespace {

// The icon a cell shows when it has nothing to show: an inactive order, or a new order whose
// cooldown has not run out.
constexpr int kBlank = 6;

class OrdersTest : public testing::PlayFixture {
 protected:
  OrdersTest() { play.StartDay(0); }

  // The icon a board cell shows now, or -1 when it shows none of them.
  int IconOf(int cell, int board) const {
    // Meshes are laid out three per cell, one per board, so cell c of board b is at 3 * c + b.
    const auto& mesh = scene.CellMeshes[static_cast<std::size_t>(3 * cell + board)];
    // The icon is found by comparing all four texture corners against each entry of CellTexQuads;
    // the first full match wins.
    for (std::size_t icon = 0; icon < scene.CellTexQuads.size(); ++icon) {
      bool same = true;
      for (std::size_t corner = 0; corner < 4; ++corner) {
        same = same && mesh->TexCoord(corner) == scene.CellTexQuads[icon][corner];
      }
      if (same) return static_cast<int>(icon);
    }
    return -1;
  }

  std::vector<int> Board(int board) const {
    std::vector<int> icons;
    // Seven cells per board: cell 0 shows the meat, and cells 1 to 6 are the six lamps matching
    // Highlight's six entries.
    for (int cell = 0; cell < 7; ++cell) icons.push_back(IconOf(cell, board));
    return icons;
  }

  std::uint64_t BoardVersions() const {
    std::uint64_t sum = 0;
    // Summing every mesh's version means any texture-coordinate change anywhere raises the total,
    // so equal sums mean no redraw.
    for (const auto& mesh : scene.CellMeshes) sum += mesh->TexCoordsVersion();
    return sum;
  }

  void FillSlots(const TOrder& a, const TOrder& b, const TOrder& c) {
    data.Orders = {a, b, c};
    // Clearing OrderPending keeps a cooldown from StartDay from refilling or shifting the slots
    // mid-test.
    data.OrderPending = false;
  }

  // A finished burger as the delivery step hands it over.
  const TBurguer& Burger(TIngredientSet contents, int meatKind = 0) {
    // One member burger is reused, so the returned reference stays valid for the fixture's
    // lifetime.
    burger_.Contents = contents;
    burger_.MeatKind = meatKind;
    return burger_;
  }

 private:
  TBurguer burger_;
};

TOrder Order(std::initializer_list<TIngredient> recipe, int meatKind = 0, int belt = 0) {
  return {.Active = true, .Recipe = TIngredientSet(recipe), .MeatKind = meatKind, .Belt = belt};
}

// --- issuing orders --------------------------------------------------------

TEST_F(OrdersTest, AtTheStartOfADayTheBoardsFillOnePerSecondFromSlotTwoDown) {
  constexpr double kStep = 0.25;  // exact in binary: the cooldown ends on a frame
  std::vector<int> newOrderFrames;
  int ordersLeft = data.OrdersLeft;
  TOrder first;
  // Sixteen frames of 0.25 s cover four seconds, enough for three issues five frames apart.
  for (int frame = 1; frame <= 16; ++frame) {
    Frame(kStep);
    if (data.OrdersLeft != ordersLeft) {
      ordersLeft = data.OrdersLeft;
      newOrderFrames.push_back(frame);
      // The first order is issued into slot 2; later ones push it down, so by the end it sits in
      // slot 0.
      if (newOrderFrames.size() == 1) first = data.Orders[2];
    }
  }
  // A new order, four frames of cooldown, the refill in the frame after.
  EXPECT_EQ(newOrderFrames, (std::vector<int>{1, 6, 11}));
  EXPECT_EQ(data.OrdersLeft, 1);
  for (const TOrder& order : data.Orders) EXPECT_TRUE(order.Active);
  EXPECT_EQ(data.Orders[0].Recipe, first.Recipe);
  EXPECT_EQ(data.Orders[0].MeatKind, first.MeatKind);
  EXPECT_EQ(data.Orders[0].Belt, first.Belt);
  EXPECT_FALSE(data.OrderPending) << "the last cooldown has run out";
}

TEST_F(OrdersTest, ANewOrderShowsOnItsBoardOnlyAtTheEndOfTheCooldown) {
  constexpr double kStep = 0.25;
  Frame(kStep);
  ASSERT_TRUE(data.Orders[2].Active);
  // The order is active at once, but its board stays blank through the four cooldown frames.
  EXPECT_EQ(Board(2), std::vector<int>(7, kBlank));
  for (int i = 0; i < 3; ++i) Frame(kStep);
  EXPECT_EQ(Board(2), std::vector<int>(7, kBlank));
  Frame(kStep);
  EXPECT_NE(Board(2), std::vector<int>(7, kBlank));
  // The meat cell shows the order's MeatKind as its icon when not highlighted.
  EXPECT_EQ(IconOf(0, 2), data.Orders[2].MeatKind);
}

TEST_F(OrdersTest, WithAllSlotsOpenNoOrderIsIssued) {
  FillSlots(Order({igTomato}), Order({igCheese}), Order({igOnion}));
  const int ordersLeft = data.OrdersLeft;
  // Two seconds of frames with all three slots active must not draw or queue anything.
  for (int i = 0; i < 100; ++i) Frame(0.02);
  EXPECT_EQ(data.OrdersLeft, ordersLeft);
  EXPECT_FALSE(data.OrderPending);
  EXPECT_EQ(data.Orders[0].Recipe, TIngredientSet{igTomato});
  EXPECT_EQ(data.Orders[2].Recipe, TIngredientSet{igOnion});
}

TEST_F(OrdersTest, AFreedSlotZeroWithNoOrdersLeftCompactsTheBoards) {
  FillSlots(Order({igTomato}, 0, 0), Order({igCheese}, 1, 1), Order({igOnion}, 2, 2));
  data.OrdersLeft = 0;
  // A tomato burger with a top bread fills slot 0 exactly and frees it.
  play.EvaluateBurger(Burger(TIngredientSet{igTomato, igTopBread}), 0, true);
  ASSERT_FALSE(data.Orders[0].Active);

  Frame(0.25);
  // With none left to issue, the orders above the freed slot move down one, and slot 2 takes a
  // blank order. This still lowers OrdersLeft, here to -1.
  EXPECT_TRUE(data.Orders[0].Active);
  EXPECT_EQ(data.Orders[0].Recipe, TIngredientSet{igCheese});
  EXPECT_TRUE(data.Orders[1].Active);
  EXPECT_EQ(data.Orders[1].Recipe, TIngredientSet{igOnion});
  EXPECT_FALSE(data.Orders[2].Active);
  EXPECT_EQ(data.OrdersLeft, -1);
  EXPECT_TRUE(data.OrderPending);

  for (int i = 0; i < 4; ++i) Frame(0.25);
  // After the cooldown the boards redraw: the cheese order's meat kind 1 now shows on board 0.
  EXPECT_EQ(IconOf(0, 0), 1) << "the cheese order's meat, now on board 0";
  EXPECT_EQ(IconOf(0, 1), 2);
  EXPECT_EQ(Board(2), std::vector<int>(7, kBlank));

  // The blank slot is refilled with another blank, and OrdersLeft keeps
  // falling.
  Frame(0.25);
  EXPECT_EQ(data.OrdersLeft, -2);
  // The blank refill marks slot 1 active again while OrdersLeft falls to -2.
  EXPECT_TRUE(data.Orders[1].Active);
}

TEST_F(OrdersTest, NewOrderMovesTheOrdersAboveTheHighestFreeSlotDown) {
  const TOrder a = Order({igTomato}), c = Order({igOnion});
  // Slot 1 is free, and slot 2 carries a highlight that must travel with it.
  data.Orders = {a, TOrder{}, c};
  data.Orders[2].Highlight[3] = true;
  data.OrdersLeft = 0;
  // With OrdersLeft 0 this only shifts the slots; no new order is placed in slot 2.
  play.NewOrder();
  EXPECT_EQ(data.Orders[0].Recipe, a.Recipe);
  EXPECT_EQ(data.Orders[1].Recipe, c.Recipe);
  EXPECT_TRUE(data.Orders[1].Highlight[3]) << "highlights move with their order";
  EXPECT_FALSE(data.Orders[2].Active);
}

// An open order is never overwritten, even if NewOrder is called with every
// slot taken.
TEST_F(OrdersTest, NewOrderWithEverySlotOpenChangesNothing) {
  FillSlots(Order({igTomato}), Order({igCheese}), Order({igOnion}));
  const int ordersLeft = data.OrdersLeft;
  play.NewOrder();
  EXPECT_EQ(data.Orders[2].Recipe, TIngredientSet{igOnion});
  EXPECT_EQ(data.OrdersLeft, ordersLeft);
  EXPECT_FALSE(data.OrderPending);
}

// The draws, in order: plain or not, the first ingredient, then for each
// further draw a coin and maybe a main ingredient, ketchup, mustard, meat,
// belt. Replays depend on this order.
TEST_F(OrdersTest, NewOrderDrawsInItsFixedOrder) {
  for (std::uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
    // Each seed starts a fresh day so earlier draws do not affect this one.
    play.StartDay(4);  // OrderDraws 4
    random.Seed(seed);
    engine::RandomGenerator expected{seed};
    play.NewOrder();

    TIngredientSet recipe;
    // One in eight draws a plain order with no main ingredients; otherwise one of six, then three
    // coin flips that may each add one of four.
    if (expected.Random(8) != 0) {
      recipe.Include(static_cast<TIngredient>(expected.Random(6)));
      for (int i = 0; i < 3; ++i) {
        if (expected.Random(2) == 0) recipe.Include(static_cast<TIngredient>(expected.Random(4)));
      }
    }
    // Ketchup and mustard each come with odds of one in three; meat and belt are each drawn from
    // three.
    if (expected.Random(3) == 0) recipe.Include(igketchup);
    if (expected.Random(3) == 0) recipe.Include(igMustard);
    const int meat = expected.Random(3);
    const int belt = expected.Random(3);

    EXPECT_EQ(data.Orders[2].Recipe, recipe) << seed;
    EXPECT_EQ(data.Orders[2].MeatKind, meat) << seed;
    EXPECT_EQ(data.Orders[2].Belt, belt) << seed;
    // Equal engines show NewOrder drew exactly these values and nothing more.
    EXPECT_EQ(random.Engine(), expected.Engine()) << seed;
  }
}

TEST_F(OrdersTest, WithNoOrdersLeftNothingIsDrawn) {
  data.OrdersLeft = 0;
  // Copies the engine state so any draw at all would show up as a difference.
  const std::mt19937 before = random.Engine();
  play.NewOrder();
  EXPECT_EQ(random.Engine(), before);
  EXPECT_FALSE(data.Orders[2].Active);
}

// --- the boards ------------------------------------------------------------

TEST_F(OrdersTest, TheBoardsShowMeatAndLampsInTheIconsOfTheOrdersBelt) {
  // Slot 1 has tomato and mustard with meat 2 on belt 1. Slot 2 is a plain order with meat 0 on
  // belt 2.
  FillSlots(TOrder{}, Order({igTomato, igMustard}, 2, 1), Order({}, 0, 2));
  data.Orders[1].MeatHighlight = true;
  data.Orders[1].Highlight = {true, true, false, false, false, true};

  data.BlinkOn = false;
  play.RefreshOrderBoards();
  EXPECT_EQ(Board(0), std::vector<int>(7, kBlank));
  // Belt 1's lamps are icons 11 (off) and 12 (on).
  EXPECT_EQ(Board(1), (std::vector<int>{2, 12, 11, 11, 11, 11, 12}));
  // Icon 6 on a lamp would read as blank; belt 2's unlit lamps instead show 15 = 7 + 8.
  EXPECT_EQ(Board(2), (std::vector<int>{0, 15, 15, 15, 15, 15, 15}));

  data.BlinkOn = true;
  // With BlinkOn the highlighted meat shows its kind plus 3 (2 becomes 5), and highlighted lamps
  // add 2: cell 2 goes to 13, cells 1 and 6 to 14.
  play.RefreshOrderBoards();
  // Highlighted: meat icons 3 to 5, lamps 13 (off) and 14 (on).
  EXPECT_EQ(Board(1), (std::vector<int>{5, 14, 13, 11, 11, 11, 14}));
}

TEST_F(OrdersTest, TheBlinkClockRunsWithoutHighlightsButNeitherRedrawsNorToggles) {
  FillSlots(Order({igTomato}), Order({igCheese}), Order({igOnion}));
  // Only the first lamp's highlight makes the boards blink.
  data.Orders[0].Highlight[4] = true;
  // The test places highlights on Highlight[4] and on slot 2's meat.
  data.Orders[2].MeatHighlight = true;
  const std::uint64_t versions = BoardVersions();

  // The clock counts up by the frame time and wraps to 0 at 0.5 s.
  Frame(0.25);
  EXPECT_DOUBLE_EQ(data.BlinkTimer, 0.25);
  Frame(0.25);
  EXPECT_EQ(data.BlinkTimer, 0.0);
  Frame(0.25);
  Frame(0.25);
  EXPECT_EQ(data.BlinkTimer, 0.0);
  EXPECT_FALSE(data.BlinkOn);
  // With these highlights BlinkOn never turns on and no board mesh changes over two wraps.
  EXPECT_EQ(BoardVersions(), versions);
}

TEST_F(OrdersTest, AHighlightedOrderBlinksEveryHalfSecond) {
  FillSlots(Order({igTomato}), Order({igCheese}, 1, 0), Order({igOnion}));
  data.Orders[1].Highlight = {true, true, true, true, false, false};
  data.Orders[1].MeatHighlight = true;

  // The boards are drawn before the toggle: the first tick draws them plain.
  std::vector<int> meatIcons;
  std::vector<bool> blinkOn;
  // Each tick is two 0.25 s frames, one full blink period.
  for (int tick = 0; tick < 4; ++tick) {
    Frame(0.25);
    Frame(0.25);
    meatIcons.push_back(IconOf(0, 1));
    blinkOn.push_back(data.BlinkOn);
  }
  // Meat kind 1 shows as 1 plain and 4 highlighted. The reading trails BlinkOn by one tick because
  // the boards are drawn before the toggle.
  EXPECT_EQ(meatIcons, (std::vector<int>{1, 4, 1, 4}));
  EXPECT_EQ(blinkOn, (std::vector<bool>{true, false, true, false}));
  // Belt 0 lamp: 7, plus 2 for highlight, plus 1 for lit.
  EXPECT_EQ(IconOf(3, 1), 7 + 2 + 1) << "the cheese lamp, lit and highlighted";
  EXPECT_EQ(IconOf(1, 1), 7 + 2) << "the tomato lamp, highlighted only";
}

TEST_F(OrdersTest, OutOfRangeIndicesAreRefused) {
  // Each argument of SetBoardCell and SetOrderSlot is range-checked and throws std::out_of_range
  // when out of range.
  EXPECT_THROW(play.SetBoardCell(19, 0, 0), std::out_of_range);
  EXPECT_THROW(play.SetBoardCell(-1, 0, 0), std::out_of_range);
  EXPECT_THROW(play.SetBoardCell(0, 7, 0), std::out_of_range);
  EXPECT_THROW(play.SetBoardCell(0, 0, 3), std::out_of_range);
  EXPECT_THROW(play.SetOrderSlot(3, true, {}, 0, 0), std::out_of_range);
  EXPECT_THROW(play.SetOrderSlot(-1, true, {}, 0, 0), std::out_of_range);
  EXPECT_THROW(play.SetOrderSlot(0, true, {}, 3, 0), std::out_of_range);
  EXPECT_THROW(play.SetOrderSlot(0, true, {}, 0, 3), std::out_of_range);
  EXPECT_FALSE(data.Orders[0].Active) << "a refused slot is left as it was";
}

TEST_F(OrdersTest, ABoardCellTheModelLacksIsSkipped) {
  // Cell 4 of board 1 has no mesh. The refresh must step over it and still draw the other cells,
  // so cell 5 shows 7, an unlit belt 0 lamp.
  scene.CellMeshes[3 * 4 + 1] = nullptr;
  FillSlots(Order({igTomato}), Order({igCheese}), Order({igOnion}));
  play.RefreshOrderBoards();
  EXPECT_EQ(IconOf(5, 1), 7);
}

TEST_F(OrdersTest, SetOrderSlotClearsTheSlotsHighlights) {
  data.Orders[1].MeatHighlight = true;
  data.Orders[1].Highlight.fill(true);
  // Setting a slot replaces recipe, meat and belt, and resets every highlight.
  play.SetOrderSlot(1, true, {igLettuce, igketchup}, 2, 1);
  EXPECT_TRUE(data.Orders[1].Active);
  EXPECT_EQ(data.Orders[1].Recipe, (TIngredientSet{igLettuce, igketchup}));
  EXPECT_EQ(data.Orders[1].MeatKind, 2);
  EXPECT_EQ(data.Orders[1].Belt, 1);
  EXPECT_FALSE(data.Orders[1].MeatHighlight);
  EXPECT_EQ(data.Orders[1].Highlight, (std::array<bool, 6>{}));
}

// --- what a delivery earns -------------------------------------------------

struct DeliveryCase {
  const char* name;
  TOrder order;
  TIngredientSet contents;
  int meatKind;
  int belt;
  // A positive score means the order is filled. A penalty costs 10 credits, sets PenaltyFlash to 2
  // and plays Fail, and leaves the order open.
  int expectedPoints;  // -1: the wrong-delivery penalty
};

class DeliveryTest : public OrdersTest, public ::testing::WithParamInterface<DeliveryCase> {};

TEST_P(DeliveryTest, ScoresTheFirstOpenOrderOfItsIngredientsOnItsBelt) {
  const DeliveryCase& c = GetParam();
  FillSlots(TOrder{}, c.order, TOrder{});
  data.Points = 0;
  data.Credit = 30;
  // Slots 0 and 2 are empty, so only slot 1's order can be matched.
  play.EvaluateBurger(Burger(c.contents, c.meatKind), c.belt, true);
  if (c.expectedPoints < 0) {
    EXPECT_EQ(data.Points, 0);
    EXPECT_EQ(data.Credit, 20);
    EXPECT_EQ(sounds.played, std::vector<TSample>{TSample::Fail});
    EXPECT_FLOAT_EQ(data.PenaltyFlash, 2.0f);
    EXPECT_TRUE(data.Orders[1].Active);
  } else {
    EXPECT_EQ(data.Points, c.expectedPoints);
    EXPECT_TRUE(sounds.played.empty());
    EXPECT_EQ(data.PenaltyFlash, 0.0f);
    EXPECT_FALSE(data.Orders[1].Active);
  }
}

// Scoring is 100 for the right ingredients on the right belt, plus 50 for the right meat, plus 25
// for each asked condiment present. Unasked condiments are ignored. For example,
// AskedCondimentMissing gives 100 + 50 + 25 = 175. Any wrong main ingredient or belt is the
// penalty.
INSTANTIATE_TEST_SUITE_P(
    Cases, DeliveryTest,
    ::testing::Values(
        DeliveryCase{"WrongMeatNoCondimentsScoresExactly100", Order({igTomato, igCheese}, 1, 2),
                     {igCheese, igTomato, igTopBread}, 0, 2, 100},
        DeliveryCase{"EverythingRight", Order({igOnion, igketchup, igMustard}, 2, 0),
                     {igOnion, igTopBread, igketchup, igMustard}, 2, 0, 200},
        DeliveryCase{"AskedCondimentMissingLosesOnlyItsBonus", Order({igLettuce, igketchup, igMustard}, 0, 1),
                     {igLettuce, igTopBread, igMustard}, 0, 1, 175},
        DeliveryCase{"UnaskedCondimentsCostNothing", Order({igLettuce}, 0, 1),
                     {igLettuce, igTopBread, igketchup, igMustard}, 1, 1, 100},
        DeliveryCase{"PlainRecipeWithTopBreadOnly", Order({igketchup}, 0, 0), {igTopBread, igketchup}, 0, 0, 175},
        DeliveryCase{"PlainRecipeRefusesAnIngredient", Order({}, 0, 0), {igTomato, igTopBread}, 0, 0, -1},
        DeliveryCase{"MissingIngredient", Order({igTomato, igCheese}, 0, 0), {igTomato, igTopBread}, 0, 0, -1},
        DeliveryCase{"ExtraIngredient", Order({igTomato}, 0, 0), {igTomato, igOnion, igTopBread}, 0, 0, -1},
        DeliveryCase{"WrongBelt", Order({igTomato}, 0, 1), {igTomato, igTopBread}, 0, 2, -1}),
    [](const ::testing::TestParamInfo<DeliveryCase>& info) { return info.param.name; });

// With no open order at all the delivery is penalised like a mismatch.
TEST_F(OrdersTest, ADeliveryWithNoOpenOrderIsPenalised) {
  FillSlots(TOrder{}, TOrder{}, TOrder{});
  data.Credit = 30;
  play.EvaluateBurger(Burger(TIngredientSet{igTopBread}), 0, true);
  EXPECT_EQ(data.Credit, 20);
  EXPECT_EQ(sounds.played, std::vector<TSample>{TSample::Fail});
}

TEST_F(OrdersTest, OfTwoEqualOrdersTheLowerSlotIsFilledAndItsBonusesCount) {
  FillSlots(Order({igCheese}, 1, 2), Order({igCheese, igketchup}, 0, 2), TOrder{});
  data.Points = 0;
  // Both slots accept cheese on belt 2. Slot 0 is chosen, and since it asked neither meat 0 nor
  // ketchup it pays only the base 100.
  play.EvaluateBurger(Burger(TIngredientSet{igCheese, igketchup, igTopBread}, 0), 2, true);
  EXPECT_EQ(data.Points, 100) << "slot 0 asked for neither the meat nor ketchup";
  EXPECT_FALSE(data.Orders[0].Active);
  EXPECT_TRUE(data.Orders[1].Active);
}

TEST_F(OrdersTest, FromScore195ADeliveryWorth150GivesOneBonusCredit) {
  FillSlots(Order({igOnion}, 1, 0), TOrder{}, TOrder{});
  data.Points = 195;
  data.Credit = 12;
  // Right meat: 100 + 50 = 150, so the points go 195 -> 345, and the test expects one bonus credit
  // with BonusBase set to 200.
  play.EvaluateBurger(Burger(TIngredientSet{igOnion, igTopBread}, 1), 0, true);
  EXPECT_EQ(data.Points, 345);
  EXPECT_EQ(data.BonusBase, 200);
  EXPECT_EQ(data.Credit, 13);
}

TEST_F(OrdersTest, WithoutCommitEachOpenSlotGetsItsRecordAndNothingIsScored) {
  FillSlots(Order({igTomato}, 1, 0), TOrder{}, Order({igTomato, igketchup}, 0, 2));
  std::array<TOrderMatch, 3> matches{};
  // Preset so the test can prove an inactive slot's record is not overwritten.
  matches[1].MeatMatch = true;  // an inactive slot's record is left as it was
  data.Credit = 30;
  // With commit false the match records are filled for each active slot, but nothing is scored,
  // charged, closed or played.
  play.EvaluateBurger(Burger(TIngredientSet{igTomato, igTopBread, igketchup}, 1), 0, false, &matches);

  EXPECT_TRUE(matches[0].IngredientsMatch);
  EXPECT_TRUE(matches[0].BeltMatch);
  EXPECT_TRUE(matches[0].MeatMatch);
  EXPECT_FALSE(matches[0].KetchupBonus);
  EXPECT_TRUE(matches[1].MeatMatch);
  EXPECT_FALSE(matches[1].IngredientsMatch);
  EXPECT_TRUE(matches[2].IngredientsMatch);
  EXPECT_FALSE(matches[2].BeltMatch);
  EXPECT_FALSE(matches[2].MeatMatch);
  EXPECT_TRUE(matches[2].KetchupBonus);
  EXPECT_FALSE(matches[2].MustardBonus);
  EXPECT_EQ(data.Points, 0);
  EXPECT_EQ(data.Credit, 30);
  EXPECT_TRUE(data.Orders[0].Active);
  EXPECT_TRUE(sounds.played.empty());
}

TEST_F(OrdersTest, HighlightsMarkTheOrdersTheBurgerWouldFill) {
  FillSlots(Order({igTomato}), Order({igCheese}), TOrder{});
  data.Orders[1].Highlight[2] = true;
  std::array<TOrderMatch, 3> matches{};
  matches[0] = {.IngredientsMatch = true, .BeltMatch = false, .MeatMatch = true, .KetchupBonus = false,
                .MustardBonus = true};
  // The match is decided by IngredientsMatch; a slot whose ingredients fail keeps the highlights
  // it had.
  matches[1] = {.IngredientsMatch = false, .MeatMatch = true};
  matches[2] = {.IngredientsMatch = true, .MeatMatch = true};
  play.ApplyHighlights(matches);

  EXPECT_TRUE(data.Orders[0].MeatHighlight);
  // A matching slot lights its meat and its first four lamps, plus lamp 4 for KetchupBonus and
  // lamp 5 for MustardBonus. Here ketchup is off, so lamp 4 stays false.
  EXPECT_EQ(data.Orders[0].Highlight, (std::array<bool, 6>{true, true, true, true, false, true}));
  EXPECT_FALSE(data.Orders[1].MeatHighlight) << "a slot that does not match keeps its highlights";
  EXPECT_EQ(data.Orders[1].Highlight, (std::array<bool, 6>{false, false, true, false, false, false}));
  EXPECT_FALSE(data.Orders[2].MeatHighlight) << "an inactive slot is not highlighted";
}

}  // namespace
}  // namespace pp::play
