// A working day played in the real program's window, under Xvfb, with the
// keys a player presses sent by xdotool: walking, turning, walking sideways
// with Shift, Control held and tapped at the lanes and at the belt. The
// game seeds itself from the clock, so nothing here may depend on where the
// food is: the checks are that the view follows the keys, that the program
// keeps playing, that the lost game shows its caption and returns to the
// menu, and that ESC there ends the program.
//
// A day left to itself runs two minutes or more (its burgers ride the
// belt to the recycler), so after half a minute of play the player gives
// up with ESC, which loses the game as a credit run out does.
#include "program_harness.h"

namespace pp::program {
namespace {

using namespace testing;
using namespace std::chrono_literals;

// Pressed with XTEST into the focused window, as a keyboard would, held for
// the time given, and let go even when the press failed.
void Hold(const std::string& keys, std::chrono::milliseconds time) {
  const std::string down = "xdotool keydown " + keys;
  EXPECT_EQ(std::system(down.c_str()), 0) << down;
  std::this_thread::sleep_for(time);
  std::system(("xdotool keyup " + keys).c_str());
}

fs::path Shot(const std::string& name) { return fs::path(PP_PROGRAM_SCREENSHOT_DIR) / (name + ".png"); }

// Pixels that differ between two photographs by more than a tenth of the
// colour range (the belts' texture, the oven's flicker and the frame-rate
// text change a little from one moment to the next).
double PixelsChanged(const std::string& a, const std::string& b) {
  const std::string count = Shell("compare -metric AE -fuzz 10% " + Shot(a).string() + " " +
                                  Shot(b).string() + " null: 2>&1");
  try {
    return std::stod(count);
  } catch (const std::exception&) {
    ADD_FAILURE() << "compare said: " << count;
    return 0;
  }
}

// The game's window is 640 x 480: a view that follows a walk changes most
// of it, where standing still changes little.
constexpr double kWindowPixels = 640.0 * 480.0;

bool StillPlaying(Running& program) { return program.WaitForExit(0s) == -1; }

TEST(ProgramDay, APlayersKeysMoveTheViewUntilTheGameIsLostAndTheMenuEndsIt) {
  Installation game;
  Running program(game, false);
  ASSERT_TRUE(GameWindowShown()) << program.Output();
  std::this_thread::sleep_for(9s);  // the logo, then the menu fades in
  EXPECT_GT(Photograph("day-menu"), 1000) << program.Output();
  Focus("--name '^Patty Panic$'");  // the keys held below go to the focused window

  Key("Return");
  std::this_thread::sleep_for(6s);  // the fade, the day's caption, the hall fading in
  EXPECT_GT(Photograph("day-start"), 1000);
  std::this_thread::sleep_for(1s);
  Photograph("day-still");
  const double still = PixelsChanged("day-start", "day-still");

  Hold("Up", 1200ms);
  Photograph("day-walked");
  const double walked = PixelsChanged("day-still", "day-walked");
  EXPECT_GT(walked, 0.3 * kWindowPixels) << "standing still changed " << still;
  EXPECT_GT(walked, 3 * still);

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

  Key("Escape");  // gives up: the game is lost
  // The fade (the hall stays in sight on a software rasteriser), then the
  // caption for four seconds: the walking keys move nothing now.
  std::this_thread::sleep_for(2s);
  Photograph("day-game-over");
  Hold("Up", 1000ms);
  Photograph("day-game-over-walking");
  EXPECT_LT(PixelsChanged("day-game-over", "day-game-over-walking"), 0.05 * kWindowPixels);
  ASSERT_TRUE(StillPlaying(program)) << program.Output();

  // Back in the menu, the camera flies through the hall on its own.
  std::this_thread::sleep_for(4s);
  EXPECT_GT(Photograph("day-menu-again"), 1000);
  std::this_thread::sleep_for(1s);
  Photograph("day-menu-flight");
  EXPECT_GT(PixelsChanged("day-menu-again", "day-menu-flight"), 0.05 * kWindowPixels);
  // ESC ends the program only in the menu (or the intro).
  Key("Escape");
  EXPECT_EQ(program.WaitForExit(), 0) << program.Output();
}

}  // namespace
}  // namespace pp::program
