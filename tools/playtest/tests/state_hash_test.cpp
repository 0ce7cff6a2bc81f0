#include "pp/game/state_hash.h"

#include <gtest/gtest.h>

#include <functional>

#include "pp/playtest/headless_host.h"

namespace pp::game {
namespace {

// A data module with nothing loaded: the fingerprint covers the declared
// scene and the fields all the same.
class StateHashTest : public testing::Test {
 protected:
  playtest::HeadlessHost host;
  engine::ManualClock clock;
  TKitchen kitchen{host, clock, 5};
};

struct Change {
  const char* what;
  std::function<void(TKitchen&)> apply;
};

void PrintTo(const Change& change, std::ostream* os) { *os << change.what; }

class StateHashSees : public StateHashTest, public testing::WithParamInterface<Change> {};

TEST_P(StateHashSees, AChangeToOneField) {
  const std::uint64_t before = StateHash(kitchen);
  GetParam().apply(kitchen);
  EXPECT_NE(StateHash(kitchen), before);
}

INSTANTIATE_TEST_SUITE_P(
    Fields, StateHashSees,
    testing::Values(
        Change{"step", [](TKitchen& k) { k.State.Step = 1; }},
        Change{"state timer", [](TKitchen& k) { k.State.StateTimer = 0.5; }},
        Change{"credit", [](TKitchen& k) { k.Play.Credit += 1; }},
        Change{"turn speed", [](TKitchen& k) { k.Play.TurnSpeed = 1e-9; }},
        Change{"an order's belt", [](TKitchen& k) { k.Play.Orders[2].Belt = 1; }},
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

TEST_F(StateHashTest, IsTheSameForTheSameState) {
  playtest::HeadlessHost otherHost;
  engine::ManualClock otherClock;
  TKitchen other(otherHost, otherClock, 5);
  EXPECT_EQ(StateHash(kitchen), StateHash(other));
  TKitchen otherSeed(otherHost, otherClock, 6);
  EXPECT_NE(StateHash(kitchen), StateHash(otherSeed));
}

}  // namespace
}  // namespace pp::game
