// A working day played in the real program's window, under Xvfb, with the
// keys a player presses sent by xdotool: walking, turning, walking sideways
// with Shift, Control held and tapped at the lanes and at the belt. The
// game seeds itself from the clock, so nothing here may depend on where the
// food is: the checks are that the view follows the keys, that the program
// keeps playing, that the lost game returns to the menu, and that ESC
// there ends the program. Every state is waited for on the screen.
//
// A day left to itself runs two minutes or more (its burgers ride the
// belt to the recycler), so after half a minute of play the player gives
// up with ESC, which loses the game as a credit run out does.
#include <optional>

#include "program_harness.h"

namespace pp::program {
namespace {

using namespace testing;
using namespace std::chrono_literals;

bool StillPlaying(Running& program) { return program.WaitForExit(0s) == -1; }

TEST(ProgramDay, APlayersKeysMoveTheViewUntilTheGameIsLostAndTheMenuEndsIt) {
  Installation game;
  Running program(game, false);
  ASSERT_TRUE(GameWindowShown(program)) << program.Report();
  ASSERT_TRUE(WaitForScreen("day-menu", 60s, Flying)) << program.Output();
  Focus("--name '^Patty Panic$'");  // the keys held below go to the focused window

  ASSERT_TRUE(StartTheDay("day-menu-left")) << program.Output();
  // The day's caption on black, then the hall where the player stands.
  const std::optional<Screen> standing = WaitForScreen("day-start", 60s, Standing);
  ASSERT_TRUE(standing) << program.Output();

  Hold("Up", 1200ms);
  Photograph("day-walked");
  const double walked = PixelsChanged("day-start-last", "day-walked") / kWindowPixels;
  EXPECT_GT(walked, 0.3) << "standing still changed " << standing->changed;
  EXPECT_GT(walked, 3 * standing->changed);

  Hold("Left", 800ms);
  Photograph("day-turned");
  EXPECT_GT(PixelsChanged("day-walked", "day-turned"), 0.3 * kWindowPixels);

  Hold("Shift_L Right", 1000ms);
  Photograph("day-strafed");
  EXPECT_GT(PixelsChanged("day-turned", "day-strafed"), 0.3 * kWindowPixels);

  // Toward the lanes and back to the belt, Control held (sending food back)
  // and tapped (taking it, putting it down), whatever happens to be there.
  Hold("Right", 1600ms);
  Hold("Up", 1500ms);
  Hold("Control_L", 3000ms);
  for (int i = 0; i < 4; ++i) {
    Key("Control_L");
    std::this_thread::sleep_for(1s);
  }
  Hold("Down", 1500ms);
  Hold("Left", 1600ms);
  Hold("Up", 1000ms);
  for (int i = 0; i < 3; ++i) {
    Key("Control_L");
    std::this_thread::sleep_for(700ms);
  }
  ASSERT_TRUE(StillPlaying(program)) << program.Output();
  EXPECT_GT(Photograph("day-played"), 1000);

  // Gives up: the game is lost, its caption shows for four seconds of the
  // game's time and the menu comes back. That the caption ignores the keys
  // is a rule of play, checked headless: on a loaded machine one photograph
  // here can take longer than the caption lasts.
  Key("Escape");
  Photograph("day-game-over");
  ASSERT_TRUE(StillPlaying(program)) << program.Output();

  // The menu again: the flight moves and its text panel darkens the middle
  // band. The game-over caption over the hall moves too, but is bright there.
  EXPECT_TRUE(WaitForScreen("day-menu-again", 60s, [](const Screen& screen) {
    return Flying(screen) && MiddleBrightness("day-menu-again-last") < 0.3;
  }));
  // ESC ends the program only in the menu (or the intro).
  Key("Escape");
  EXPECT_EQ(program.WaitForExit(), 0) << program.Output();
}

}  // namespace
}  // namespace pp::program
