/*
 * Tests how key scripts are read, played back and recorded. A parameterised suite feeds malformed
 * scripts to ParseKeyScript and checks that the thrown KeyScriptError names the expected line and
 * message. Other tests read every key both ways through stray spaces, comments, blank lines and a
 * leading byte order mark. KeyPlayer tests check how events falling between frames show in a
 * frame's read. The KeyRecorder test writes 40 frames as a script and plays it back through the
 * parser and a KeyPlayer, frame for frame.
 */
#include "pp/playtest/key_script.h"

#include <gtest/gtest.h>

#include <sstream>

namespace pp::playtest {
namespace {

// The script, the line the error must name, and a piece of text its message must contain.
struct MalformedCase {
  const char* script;
  int line;
  const char* says;
};

// What the test's name shows.
void PrintTo(const MalformedCase& c, std::ostream* os) { *os << "line " << c.line << ": " << c.says; }

class MalformedKeyScript : public testing::TestWithParam<MalformedCase> {};

// Any exception other than KeyScriptError escapes the catch and fails the test.
TEST_P(MalformedKeyScript, IsRefusedNamingItsLine) {
  std::istringstream in(GetParam().script);
  try {
    ParseKeyScript(in);
    FAIL() << "accepted: " << GetParam().script;
  } catch (const KeyScriptError& error) {
    EXPECT_EQ(error.Line(), GetParam().line);
    const std::string message = error.what();
    EXPECT_NE(message.find("line " + std::to_string(GetParam().line) + ":"), std::string::npos) << message;
    EXPECT_NE(message.find(GetParam().says), std::string::npos) << message;
  }
}

// The cases cover a wrong word count, a time that is not a finite number or is negative, an action
// other than exactly press or release, an unknown or lower-case key, and a time going backwards.
INSTANTIATE_TEST_SUITE_P(
    Lines, MalformedKeyScript,
    testing::Values(MalformedCase{"1 press\n", 1, "found 2 words"},
                    MalformedCase{"1 press UP now\n", 1, "found 4 words"},
                    MalformedCase{"soon press UP\n", 1, "'soon' is not a number"},
                    MalformedCase{"1s press UP\n", 1, "'1s' is not a number"},
                    MalformedCase{"nan press UP\n", 1, "'nan' is not a number"},
                    MalformedCase{"inf press UP\n", 1, "'inf' is not a number"},
                    MalformedCase{"1e999 press UP\n", 1, "'1e999' is not a number"},
                    MalformedCase{"-0.5 press UP\n", 1, "negative"},
                    MalformedCase{"1 push UP\n", 1, "'push' is neither press nor release"},
                    MalformedCase{"1 PRESS UP\n", 1, "neither press nor release"},
                    MalformedCase{"1 press SPACE\n", 1, "unknown key 'SPACE'"},
                    MalformedCase{"1 press up\n", 1, "unknown key 'up'"},
                    // Comments and blank lines count as lines.
                    MalformedCase{"# start\n\n1 press UP\n2 hold UP\n", 4, "'hold'"},
                    MalformedCase{"2 press UP\n1 release UP\n", 2, "earlier than the line before"}));

// Of the 12 lines, the comment and the blank line give no events, leaving 10. Index 3 is the
// padded "1 release ENTER".
TEST(KeyScript, ReadsEveryKeyBothWays) {
  std::istringstream in(
      "0 press ESC\n0.5 release ESC\n1 press ENTER\n  1   release ENTER  \n# note\n\n2 press UP\n"
      "2 press DOWN\n2 press LEFT\n2 press RIGHT\n2 press SHIFT\n2.25 press CONTROL\n");
  const std::vector<KeyEvent> events = ParseKeyScript(in);
  ASSERT_EQ(events.size(), 10u);
  EXPECT_EQ(events[1].Seconds, 0.5);
  EXPECT_FALSE(events[1].Press);
  EXPECT_EQ(events[3].Which, Key::Enter);
  EXPECT_EQ(events[9].Which, Key::Control);
  EXPECT_EQ(events[9].Seconds, 2.25);
}

// The same step as the driver's default, so Read(n * kStep) is the end of frame n.
constexpr double kStep = 1.0 / 60.0;

// As a Windows editor saves it; the mark is no part of the first line.
TEST(KeyScript, AByteOrderMarkBeforeTheFirstLineIsSkipped) {
  // The literal is split in two so that the hex escape cannot swallow the '1' as another hex
  // digit.
  std::istringstream in("\xEF\xBB\xBF" "1 press ENTER\n2 release ENTER\n");
  const std::vector<KeyEvent> events = ParseKeyScript(in);
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].Which, Key::Enter);
  EXPECT_TRUE(events[0].Press);
}

// Press and release both fall between frame 6 (0.1 s) and frame 7 (about 0.117 s). Enter and
// Escape still show once, in frame 7, and no longer in frame 8.
TEST(KeyPlayer, ATapBetweenTwoFramesCountsOnceForEnterAndEscape) {
  KeyPlayer keys({{0.101, true, Key::Enter},
                  {0.102, false, Key::Enter},
                  {0.101, true, Key::Escape},
                  {0.102, false, Key::Escape}});
  EXPECT_FALSE(keys.Read(6 * kStep).Enter);  // 0.1
  const play::InputSnapshot tapped = keys.Read(7 * kStep);
  EXPECT_TRUE(tapped.Enter);
  EXPECT_TRUE(tapped.Escape);
  EXPECT_FALSE(keys.Read(8 * kStep).Enter);
}

// Unlike Enter, a tap of Up between two frames never shows, because it is not down at either
// frame.
TEST(KeyPlayer, HeldKeysCountOnlyWhileDownAtTheFrame) {
  KeyPlayer keys({{0.101, true, Key::Up}, {0.102, false, Key::Up}, {0.2, true, Key::Control}});
  EXPECT_FALSE(keys.Read(7 * kStep).Up);
  EXPECT_FALSE(keys.Read(11 * kStep).Control);
  // 12 steps of 1/60 come to 0.2 only approximately; the event still falls
  // in that frame.
  EXPECT_TRUE(keys.Read(12 * kStep).Control);
  // Control has no release, so it stays down for every later frame.
  EXPECT_TRUE(keys.Read(100 * kStep).Control);
}

// Up is held in frames 3 to 8, Enter in frame 5, Shift and Left in frames 7 to 29, and Escape in
// frame 31. These overlapping keys must come back frame for frame.
TEST(KeyRecorder, WritesAScriptThatPlaysBackTheSameFrames) {
  std::vector<play::InputSnapshot> played(40);
  for (int f = 3; f < 9; ++f) played[f].Up = true;
  played[5].Enter = true;
  for (int f = 7; f < 30; ++f) played[f].Shift = played[f].Left = true;
  played[31].Escape = true;
  std::ostringstream script;
  KeyRecorder recorder(script);
  // Notes each frame at its end time, (f + 1) * kStep, the same times that Read uses below.
  for (int f = 0; f < 40; ++f) recorder.Note((f + 1) * kStep, played[f]);

  std::istringstream in(script.str());
  KeyPlayer keys(ParseKeyScript(in));
  for (int f = 0; f < 40; ++f) EXPECT_EQ(keys.Read((f + 1) * kStep), played[f]) << "frame " << f;
}

}  // namespace
}  // namespace pp::playtest
