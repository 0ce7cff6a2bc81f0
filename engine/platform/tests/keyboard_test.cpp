/*
 * Checks the keyboard's two ways of asking about a key: IsDown gives the key's current state,
 * while Read also reports a press made since the last Read, even when the key is already up again,
 * and keeps answering true while the key is held.
 */
#include "pp/platform/keyboard.h"

#include <gtest/gtest.h>

namespace pp::platform {
namespace {

TEST(Keyboard, TapBetweenTwoReadsCountsOnce) {
  Keyboard keys;
  keys.Press(Key::Enter);
  keys.Release(Key::Enter);
  EXPECT_FALSE(keys.IsDown(Key::Enter));
  EXPECT_TRUE(keys.Read(Key::Enter));
  // The first Read used up the tap, and the key is up, so nothing is left to report.
  EXPECT_FALSE(keys.Read(Key::Enter));
}

TEST(Keyboard, HeldKeyCountsOnEveryRead) {
  Keyboard keys;
  keys.Press(Key::Escape);
  EXPECT_TRUE(keys.Read(Key::Escape));
  EXPECT_TRUE(keys.Read(Key::Escape));
  keys.Release(Key::Escape);
  EXPECT_FALSE(keys.Read(Key::Escape));
}

TEST(Keyboard, KeysAreIndependent) {
  Keyboard keys;
  keys.Press(Key::Left);
  keys.Release(Key::Left);
  EXPECT_FALSE(keys.Read(Key::Right));
  EXPECT_FALSE(keys.IsDown(Key::Left));
  EXPECT_TRUE(keys.Read(Key::Left));
}

TEST(Keyboard, StateReadsDoNotConsumeThePress) {
  // Play reads Escape by its state; the frame loop reads it as a press.
  Keyboard keys;
  keys.Press(Key::Escape);
  keys.Release(Key::Escape);
  EXPECT_FALSE(keys.IsDown(Key::Escape));
  EXPECT_TRUE(keys.Read(Key::Escape));
}

TEST(Keyboard, BothShiftKeysMakeOneShift) {
  Keyboard keys;
  keys.Press(Key::Shift);  // left
  keys.Press(Key::Shift);  // right
  keys.Release(Key::Shift);
  EXPECT_TRUE(keys.IsDown(Key::Shift));
  keys.Release(Key::Shift);
  // The key stays down until there have been as many releases as presses.
  EXPECT_FALSE(keys.IsDown(Key::Shift));
}

TEST(Keyboard, StrayReleaseAndFocusLossLeaveNothingHeld) {
  Keyboard keys;
  keys.Release(Key::Control);  // held before the window had the focus
  // The stray release above leaves nothing owing, so a single press is enough to hold the key.
  keys.Press(Key::Control);
  EXPECT_TRUE(keys.IsDown(Key::Control));
  keys.Press(Key::Up);
  keys.ReleaseAll();
  EXPECT_FALSE(keys.IsDown(Key::Control));
  EXPECT_FALSE(keys.IsDown(Key::Up));
  EXPECT_TRUE(keys.Read(Key::Up));  // the press itself still happened
}

}  // namespace
}  // namespace pp::platform
