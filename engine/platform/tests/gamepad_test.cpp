#include "pp/platform/gamepad.h"

#include <gtest/gtest.h>

namespace pp::platform {
namespace {

TEST(GamepadTest, ButtonsPressTheGamesKeys) {
  struct Case {
    PadButton button;
    std::vector<Key> keys;
  };
  const Case cases[] = {
      {PadButton::DpadUp, {Key::Up}},
      {PadButton::DpadLeft, {Key::Left}},
      {PadButton::LeftShoulder, {Key::Shift}},
      {PadButton::RightShoulder, {Key::Shift}},
      {PadButton::A, {Key::Control}},
      {PadButton::Start, {Key::Enter, Key::Pause}},
      {PadButton::Back, {Key::Escape}},
      {PadButton::Y, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(KeysOfPadButton(c.button), c.keys);
}

// Start starts a game from the menu and pauses one in play: both keys go
// down and up with it, and the press is told at once.
TEST(GamepadTest, StartPressesEnterAndPause) {
  Keyboard keys;
  std::vector<Key> told;
  keys.OnPress = [&](Key key) { told.push_back(key); };
  Gamepad pad;
  pad.ButtonDown(PadButton::Start, keys);
  EXPECT_TRUE(keys.IsDown(Key::Enter));
  EXPECT_TRUE(keys.IsDown(Key::Pause));
  EXPECT_EQ(told, (std::vector<Key>{Key::Enter, Key::Pause}));
  pad.ButtonUp(PadButton::Start, keys);
  EXPECT_FALSE(keys.IsDown(Key::Enter));
  EXPECT_FALSE(keys.IsDown(Key::Pause));
}

TEST(GamepadTest, PadAndKeyboardHoldTheSameKeyTogether) {
  Keyboard keys;
  Gamepad pad;
  keys.Press(Key::Control);
  pad.ButtonDown(PadButton::A, keys);
  keys.Release(Key::Control);
  EXPECT_TRUE(keys.IsDown(Key::Control));  // the pad still holds it
  pad.ButtonUp(PadButton::A, keys);
  EXPECT_FALSE(keys.IsDown(Key::Control));
  pad.ButtonUp(PadButton::A, keys);  // a release it never pressed
  keys.Press(Key::Control);
  pad.ButtonUp(PadButton::A, keys);
  EXPECT_TRUE(keys.IsDown(Key::Control));
}

TEST(GamepadTest, StickPressesArrowsWithHysteresis) {
  Keyboard keys;
  Gamepad pad;
  pad.StickMoved(0, -20000, keys);
  EXPECT_TRUE(keys.IsDown(Key::Left));
  pad.StickMoved(0, -10000, keys);  // between the thresholds: still held
  EXPECT_TRUE(keys.IsDown(Key::Left));
  pad.StickMoved(0, 30000, keys);  // straight across
  EXPECT_FALSE(keys.IsDown(Key::Left));
  EXPECT_TRUE(keys.IsDown(Key::Right));
  pad.StickMoved(1, -32768, keys);
  EXPECT_TRUE(keys.IsDown(Key::Up));
  pad.StickMoved(0, 0, keys);
  EXPECT_FALSE(keys.IsDown(Key::Right));
}

TEST(GamepadTest, UnpluggingReleasesWhatThePadHeld) {
  Keyboard keys;
  Gamepad pad;
  keys.Press(Key::Up);
  pad.StickMoved(1, -32768, keys);
  pad.ButtonDown(PadButton::LeftShoulder, keys);
  pad.ReleaseAll(keys);
  EXPECT_FALSE(keys.IsDown(Key::Shift));
  EXPECT_TRUE(keys.IsDown(Key::Up));  // the keyboard still holds it
}

}  // namespace
}  // namespace pp::platform
