#include "pp/frame/initials_entry.h"

#include <gtest/gtest.h>

namespace pp::frame {
namespace {

constexpr double kFrame = 1.0 / 60;

class InitialsEntryTest : public testing::Test {
 protected:
  // Started with nothing held, as after the caption.
  InitialsEntryTest() {
    entry.Start();
    entry.Update(kFrame, {});
  }
  // Presses the keys for one frame and lets them go the next.
  InitialsEntry::Outcome Tap(play::InputSnapshot keys) {
    const InitialsEntry::Outcome outcome = entry.Update(kFrame, keys);
    entry.Update(kFrame, {});
    return outcome;
  }
  InitialsEntry entry;
};

TEST_F(InitialsEntryTest, ArrowsTurnAndMoveTypedLettersTakeThePlace) {
  Tap({.Down = true});  // A turns back to Z
  Tap({.Right = true});
  Tap({.Up = true});
  Tap({.Up = true});
  EXPECT_EQ(entry.Letters(), "ZCA");
  Tap({.Left = true});
  Tap({.Left = true});  // the cursor stays on the first letter
  Tap({.Letter = 'Q'});
  EXPECT_EQ(entry.Letters(), "QCA");
  EXPECT_EQ(entry.Cursor(), 1u);
  Tap({.Letter = 'X'});
  Tap({.Letter = 'Y'});
  Tap({.Letter = 'Z'});  // the cursor stays on the last letter
  EXPECT_EQ(entry.Letters(), "QXZ");
  EXPECT_EQ(Tap({.Enter = true}), InitialsEntry::Outcome::Confirmed);
}

TEST_F(InitialsEntryTest, KeysHeldFromTheGameCountOnlyOnceLetGo) {
  entry.Start();
  const play::InputSnapshot held{.Up = true, .Escape = true};
  EXPECT_EQ(entry.Update(kFrame, held), InitialsEntry::Outcome::Typing);
  EXPECT_EQ(entry.Letters(), "AAA");
  entry.Update(kFrame, {});
  EXPECT_EQ(entry.Update(kFrame, {.Escape = true}), InitialsEntry::Outcome::Skipped);
}

TEST_F(InitialsEntryTest, AHeldArrowRepeatsAfterAPause) {
  for (int frame = 0; frame < 60; ++frame) entry.Update(kFrame, {.Up = true});
  // The press, then from 0.4 s one turn every 0.1 s: 1 + 6 in a second.
  EXPECT_EQ(entry.Letters()[0], 'A' + 7);
}

TEST_F(InitialsEntryTest, FifteenSecondsWithoutAKeySkip) {
  Tap({.Letter = 'B'});
  for (double t = kFrame; t < kInitialsIdleSeconds - 0.1; t += kFrame) {
    ASSERT_EQ(entry.Update(kFrame, {}), InitialsEntry::Outcome::Typing);
  }
  InitialsEntry::Outcome outcome = InitialsEntry::Outcome::Typing;
  for (int frame = 0; frame < 12 && outcome == InitialsEntry::Outcome::Typing; ++frame) {
    outcome = entry.Update(kFrame, {});
  }
  EXPECT_EQ(outcome, InitialsEntry::Outcome::Skipped);
}

}  // namespace
}  // namespace pp::frame
