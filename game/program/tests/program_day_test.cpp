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
#include <optional>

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

// How the screen looks and moves: the colours of a photograph and the share
// of the window that changed since the one before.
struct Screen {
  int colors = 0;
  double changed = 0;
};

// Photographs the screen about once a second until the last picture is the
// wanted one, and answers it; the last picture is `<name>-last.png`. The
// program's pace depends on the machine (a sanitizer build draws a few
// frames a second), so the states are waited for, not timed.
template <class Wanted>
std::optional<Screen> WaitForScreen(const std::string& name, std::chrono::seconds limit, Wanted wanted) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  const std::string last = name + "-last", before = name + "-before";
  Photograph(last);
  while (std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(1s);
    fs::rename(Shot(last), Shot(before));
    Screen screen;
    screen.colors = Photograph(last);
    screen.changed = PixelsChanged(before, last) / kWindowPixels;
    if (wanted(screen)) return screen;
  }
  return std::nullopt;
}

// The menu's camera flies through the hall on its own.
bool Flying(const Screen& screen) { return screen.colors > 1000 && screen.changed > 0.05; }

TEST(ProgramDay, APlayersKeysMoveTheViewUntilTheGameIsLostAndTheMenuEndsIt) {
  Installation game;
  Running program(game, false);
  ASSERT_TRUE(GameWindowShown()) << program.Output();
  ASSERT_TRUE(WaitForScreen("day-menu", 60s, Flying)) << program.Output();
  Focus("--name '^Patty Panic$'");  // the keys held below go to the focused window
  std::this_thread::sleep_for(2s);  // the menu takes ENTER once it has faded in

  Key("Return");
  // The day's caption on black, then the hall where the player stands.
  const std::optional<Screen> standing = WaitForScreen(
      "day-start", 60s, [](const Screen& s) { return s.colors > 1000 && s.changed < 0.05; });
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

  Key("Escape");  // gives up: the game is lost
  // A second's fade, then the caption for four seconds (over the hall on a
  // software rasteriser), when the walking keys move nothing; before it
  // they still walk, after it the menu's camera flies.
  std::this_thread::sleep_for(1200ms);
  bool keysIgnored = false;
  for (int attempt = 0; attempt < 8 && !keysIgnored; ++attempt) {
    Photograph("day-game-over");
    Hold("Up", 600ms);
    Photograph("day-game-over-walking");
    keysIgnored = PixelsChanged("day-game-over", "day-game-over-walking") < 0.05 * kWindowPixels;
  }
  EXPECT_TRUE(keysIgnored);
  ASSERT_TRUE(StillPlaying(program)) << program.Output();

  EXPECT_TRUE(WaitForScreen("day-menu-again", 60s, Flying));
  // ESC ends the program only in the menu (or the intro).
  Key("Escape");
  EXPECT_EQ(program.WaitForExit(), 0) << program.Output();
}

}  // namespace
}  // namespace pp::program
