// Pausing the real program in its window, under Xvfb (a desktop without a
// compositor): P shows the paused caption over a frame that no longer
// moves, the walking keys move nothing, a window laid over the paused game
// and taken away leaves the game's picture as it was, and P again plays on.
#include <optional>

#include "program_harness.h"

namespace pp::program {
namespace {

using namespace testing;
using namespace std::chrono_literals;

// Nothing moves at all, the frame-rate text included.
bool Still(const Screen& screen) { return screen.changed == 0; }

TEST(ProgramPause, PShowsTheCaptionOverAStillFrameThatSurvivesBeingCovered) {
  Installation game;
  Running program(game, false);
  ASSERT_TRUE(GameWindowShown(program)) << program.Report();
  ASSERT_TRUE(WaitForScreen("pause-menu", 60s, Flying)) << program.Output();
  Focus("--name '^Patty Panic$'");
  ASSERT_TRUE(StartTheDay("pause-start")) << program.Output();
  ASSERT_TRUE(WaitForScreen("pause-standing", 60s, Standing)) << program.Output();

  Key("p");
  // Paused: nothing moves at all, the frame-rate text included.
  ASSERT_TRUE(WaitForScreen("pause-paused", 30s, Still))
      << program.Output();
  // The caption stands in the middle of the window, which is centred on
  // the 1024 x 768 screen.
  EXPECT_GT(PixelsChanged("pause-standing-last", "pause-paused-last", "240x60+392+354"), 500);

  Hold("Up", 1000ms);
  Photograph("pause-walk-ignored");
  EXPECT_EQ(PixelsChanged("pause-paused-last", "pause-walk-ignored"), 0);

  {
    // Another program's window over the whole screen, for as long as it lives.
    Helper cover({"xclock", "-geometry", "1024x768+0+0"});
    ASSERT_FALSE(Shell("timeout 30 xdotool search --sync --class xclock | head -n1").empty());
    std::this_thread::sleep_for(1s);
    Photograph("pause-covered");
    EXPECT_GT(PixelsChanged("pause-paused-last", "pause-covered"), 0.3 * kWindowPixels);
  }
  ASSERT_TRUE(WaitForScreen("pause-uncovered", 30s, Still));
  EXPECT_LT(PixelsChanged("pause-paused-last", "pause-uncovered-last"), 0.001 * kWindowPixels);

  Focus("--name '^Patty Panic$'");
  Key("p");
  Hold("Up", 1200ms);
  Photograph("pause-resumed-walked");
  EXPECT_GT(PixelsChanged("pause-uncovered-last", "pause-resumed-walked"), 0.3 * kWindowPixels);
  ASSERT_TRUE(program.WaitForExit(0s) == -1) << program.Output();
}

}  // namespace
}  // namespace pp::program
