/*
 * Tests that StateHash of a kitchen changes whenever any single field of its state changes, and
 * agrees for two kitchens built alike. The fixture builds a TKitchen on a headless host and a
 * manual clock, each Change row mutates one thing, and Data reaches the rules' private state
 * through TPlayDataAccess. The PlayFields rows use their labels as test names, so those labels
 * have no spaces. A size check sends anyone who adds a field to the rows and to StateHash.
 */
#include "pp/frame/state_hash.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "play_data_access.h"
#include "pp/playtest/headless_host.h"

namespace pp::frame {
namespace {

// A data module with nothing loaded: the fingerprint covers the declared
// scene and the fields all the same.
class StateHashTest : public testing::Test {
 protected:
  // Members are initialised in declaration order, so host and clock must be declared before the
  // kitchen that is built from them.
  playtest::HeadlessHost host;
  engine::ManualClock clock;
  TKitchen kitchen{host, clock, 5};
};

// A label that is printed for the parameter, and the single mutation to apply to a fresh kitchen.
struct Change {
  const char* what;
  std::function<void(TKitchen&)> apply;
};

void PrintTo(const Change& change, std::ostream* os) { *os << change.what; }

// The rules' state is not reachable from TKitchen's public members; this goes through the access
// class.
play::TPlayData& Data(TKitchen& k) { return play::TPlayDataAccess::Of(k.Play); }

class StateHashSees : public StateHashTest, public testing::WithParamInterface<Change> {};

// The hash is taken on the fixture's untouched kitchen, then after one change, and the two must
// differ.
TEST_P(StateHashSees, AChangeToOneField) {
  const std::uint64_t before = StateHash(kitchen);
  GetParam().apply(kitchen);
  EXPECT_NE(StateHash(kitchen), before);
}

// These rows reach beyond the rules' state: scene objects, captions, camera, materials and the
// random generator. "zero's sign" needs the hash to tell -0.0f from 0.0f, although == treats them
// as equal. "turn speed" sets a value as small as 1e-9, which must still change the hash.
INSTANTIATE_TEST_SUITE_P(
    Fields, StateHashSees,
    testing::Values(
        Change{"step", [](TKitchen& k) { k.State.Step = 1; }},
        Change{"state timer", [](TKitchen& k) { k.State.StateTimer = 0.5; }},
        Change{"credit", [](TKitchen& k) { Data(k).Credit += 1; }},
        Change{"turn speed", [](TKitchen& k) { Data(k).TurnSpeed = 1e-9; }},
        Change{"an order's belt", [](TKitchen& k) { Data(k).Orders[2].Belt = 1; }},
        Change{"a burger on the belt",
               [](TKitchen& k) { k.Objects.Scene.Objects().AddNewChild<play::TBurguer>(); }},
        Change{"zero's sign", [](TKitchen& k) { k.Objects.PlayerEye.Position.x = -0.0f; }},
        Change{"a turn", [](TKitchen& k) { k.Objects.Recycler.Turn(1); }},
        Change{"visibility", [](TKitchen& k) { k.Objects.Fade.Visible = !k.Objects.Fade.Visible; }},
        Change{"a HUD text", [](TKitchen& k) { k.Objects.Score.Text = "1"; }},
        Change{"a caption's colour", [](TKitchen& k) { k.Objects.Day.ModulateColor.a = 0.5f; }},
        Change{"the fade", [](TKitchen& k) { k.Objects.Fade.Material.FrontProperties.Diffuse.a = 0.5f; }},
        Change{"the camera's target",
               [](TKitchen& k) { k.Objects.Camera.TargetObject = &k.Objects.IntroTarget; }},
        Change{"the navigator", [](TKitchen& k) { k.Objects.Navigator.TurnHorizontal(1); }},
        Change{"a material", [](TKitchen& k) { k.Objects.Materials.GetOrAdd("M.test"); }},
        Change{"a movement", [](TKitchen& k) { k.Objects.IntroTarget.GetOrCreateMovement().AddPath(); }},
        Change{"a draw from the generator", [](TKitchen& k) { k.Random.Random(10); }}));

// Every field of the rules' state, one change each: StateHash lists them by
// hand, so a field it leaves out fails here.
INSTANTIATE_TEST_SUITE_P(
    PlayFields, StateHashSees,
    testing::Values(
        Change{"Ingredients", [](TKitchen& k) { Data(k).Ingredients.push_back(nullptr); }},
        Change{"Burgers", [](TKitchen& k) { Data(k).Burgers.push_back(nullptr); }},
        Change{"CurrentIngredient",
               [](TKitchen& k) {
                 // The child is added only to obtain a pointer the fresh kitchen never held; it is
                 // taken out of the scene again on the next line.
                 Data(k).CurrentIngredient = &k.Objects.Scene.Objects().AddNewChild<play::TActiveIngredient>();
                 k.Objects.Scene.Objects().Remove(*Data(k).CurrentIngredient, true);  // only the pointer differs
               }},
        Change{"IngredientTimer", [](TKitchen& k) { Data(k).IngredientTimer = 1; }},
        Change{"BurgerTimer", [](TKitchen& k) { Data(k).BurgerTimer = 1; }},
        Change{"OrdersLeft", [](TKitchen& k) { Data(k).OrdersLeft = 1; }},
        Change{"RecyclerBusy", [](TKitchen& k) { Data(k).RecyclerBusy = true; }},
        Change{"BeltSpeedFactor", [](TKitchen& k) { Data(k).BeltSpeedFactor = 1; }},
        Change{"PlainOrderOdds", [](TKitchen& k) { Data(k).PlainOrderOdds = 1; }},
        Change{"OrderDraws", [](TKitchen& k) { Data(k).OrderDraws = 1; }},
        Change{"WantedOdds", [](TKitchen& k) { Data(k).WantedOdds = 1; }},
        Change{"FeedSpeed", [](TKitchen& k) { Data(k).FeedSpeed = 1; }},
        Change{"BurgerIntervalMin", [](TKitchen& k) { Data(k).BurgerIntervalMin = 1; }},
        Change{"BurgerIntervalMax", [](TKitchen& k) { Data(k).BurgerIntervalMax = 1; }},
        Change{"BurgersLeft", [](TKitchen& k) { Data(k).BurgersLeft = 1; }},
        Change{"OrderActive", [](TKitchen& k) { Data(k).Orders[0].Active = true; }},
        Change{"OrderMeatHighlight", [](TKitchen& k) { Data(k).Orders[0].MeatHighlight = true; }},
        Change{"OrderHighlight", [](TKitchen& k) { Data(k).Orders[0].Highlight[5] = true; }},
        Change{"OrderRecipe", [](TKitchen& k) { Data(k).Orders[0].Recipe = {play::igOnion}; }},
        Change{"OrderMeatKind", [](TKitchen& k) { Data(k).Orders[0].MeatKind = 1; }},
        Change{"OrderCooldown", [](TKitchen& k) { Data(k).OrderCooldown = 1; }},
        Change{"OrderPending", [](TKitchen& k) { Data(k).OrderPending = true; }},
        Change{"BlinkTimer", [](TKitchen& k) { Data(k).BlinkTimer = 1; }},
        Change{"BlinkOn", [](TKitchen& k) { Data(k).BlinkOn = true; }},
        Change{"Points", [](TKitchen& k) { Data(k).Points = 1; }},
        Change{"BonusBase", [](TKitchen& k) { Data(k).BonusBase = 1; }},
        Change{"PenaltyFlash", [](TKitchen& k) { Data(k).PenaltyFlash = 1; }},
        Change{"ForwardSpeed", [](TKitchen& k) { Data(k).ForwardSpeed = 1; }},
        Change{"StrafeSpeed", [](TKitchen& k) { Data(k).StrafeSpeed = 1; }},
        Change{"BobPhase", [](TKitchen& k) { Data(k).BobPhase = 1; }},
        Change{"GameState", [](TKitchen& k) { k.State.GameState = play::gsPlay; }},
        Change{"FpsTimer", [](TKitchen& k) { k.State.FpsTimer = 1; }},
        Change{"DayIndex", [](TKitchen& k) { k.State.DayIndex = 1; }},
        Change{"GameOverFlag", [](TKitchen& k) { k.State.GameOverFlag = true; }},
        Change{"SoftwareRendering", [](TKitchen& k) { k.State.SoftwareRendering = true; }}),
    [](const testing::TestParamInfo<Change>& info) { return std::string(info.param.what); });

// The table above has a row for every field the rules' state had when it
// was written; a new field makes the classes larger and sends its author
// to StateHash and the table. (A bool that fits into padding slips by: the
// trade-off for a check that needs no list of its own. The sizes are those
// of a 64-bit build.)
TEST(StateHashFields, TheRulesHaveNoFieldTheTableLacks) {
  // The expected sizes hold for 64-bit pointers; on other builds the check compiles away.
  if constexpr (sizeof(void*) == 8) {
    EXPECT_EQ(sizeof(play::TKitchenPlay), 296u) << "a field was added: hash it in StateHash, add a row above";
    EXPECT_EQ(sizeof(play::TStateMachine), 32u) << "a field was added: hash it in StateHash, add a row above";
  }
}

// A second kitchen with its own host and clock, built from the same arguments, must hash the same.
TEST_F(StateHashTest, IsTheSameForTheSameState) {
  playtest::HeadlessHost otherHost;
  engine::ManualClock otherClock;
  TKitchen other(otherHost, otherClock, 5);
  EXPECT_EQ(StateHash(kitchen), StateHash(other));
  // This reuses the other host and clock, so only the third argument differs, and that alone must
  // change the hash.
  TKitchen otherSeed(otherHost, otherClock, 6);
  EXPECT_NE(StateHash(kitchen), StateHash(otherSeed));
}

}  // namespace
}  // namespace pp::frame
