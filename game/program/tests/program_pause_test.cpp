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

fs::path Shot(const std::string& name) { return fs::path(PP_PROGRAM_SCREENSHOT_DIR) / (name + ".png"); }

// Pixels that differ between two photographs by more than a tenth of the
// colour range, in the whole screen or in a part of it ("WxH+X+Y").
double PixelsChanged(const std::string& a, const std::string& b, const std::string& crop = "") {
  fs::path first = Shot(a), second = Shot(b);
  if (!crop.empty()) {
    first = Shot(a + "-part");
    second = Shot(b + "-part");
    Shell("convert " + Shot(a).string() + " -crop " + crop + " +repage " + first.string());
    Shell("convert " + Shot(b).string() + " -crop " + crop + " +repage " + second.string());
  }
  const std::string count =
      Shell("compare -metric AE -fuzz 10% " + first.string() + " " + second.string() + " null: 2>&1");
  try {
    return std::stod(count);
  } catch (const std::exception&) {
    ADD_FAILURE() << "compare said: " << count;
    return 0;
  }
}

constexpr double kWindowPixels = 640.0 * 480.0;

// Photographs about once a second until two pictures in a row are as
// wanted; the last one is `<name>-last.png`.
template <class Wanted>
bool WaitForScreen(const std::string& name, std::chrono::seconds limit, Wanted wanted) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  const std::string last = name + "-last", before = name + "-before";
  Photograph(last);
  while (std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(1s);
    fs::rename(Shot(last), Shot(before));
    const int colors = Photograph(last);
    if (wanted(colors, PixelsChanged(before, last) / kWindowPixels)) return true;
  }
  return false;
}

void Hold(const std::string& keys, std::chrono::milliseconds time) {
  EXPECT_EQ(std::system(("xdotool keydown " + keys).c_str()), 0);
  std::this_thread::sleep_for(time);
  std::system(("xdotool keyup " + keys).c_str());
}

// Another program's window over the whole screen, for as long as it lives.
class CoveringWindow {
 public:
  CoveringWindow() {
    pid_ = ::fork();
    if (pid_ == 0) {
      ::execlp("xclock", "xclock", "-geometry", "1024x768+0+0", static_cast<char*>(nullptr));
      ::_exit(127);
    }
  }
  ~CoveringWindow() {
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
  }

 private:
  pid_t pid_ = -1;
};

TEST(ProgramPause, PShowsTheCaptionOverAStillFrameThatSurvivesBeingCovered) {
  Installation game;
  Running program(game, false);
  ASSERT_TRUE(GameWindowShown()) << program.Output();
  ASSERT_TRUE(WaitForScreen("pause-menu", 60s, [](int colors, double changed) {
    return colors > 1000 && changed > 0.05;  // the menu's flight
  })) << program.Output();
  Focus("--name '^Patty Panic$'");
  std::this_thread::sleep_for(2s);
  Key("Return");
  ASSERT_TRUE(WaitForScreen("pause-standing", 60s, [](int colors, double changed) {
    return colors > 1000 && changed < 0.05;  // standing in the hall
  })) << program.Output();

  Key("p");
  // Paused: nothing moves at all, the frame-rate text included.
  ASSERT_TRUE(WaitForScreen("pause-paused", 30s, [](int, double changed) { return changed == 0; }))
      << program.Output();
  // The caption stands in the middle of the window, which is centred on
  // the 1024 x 768 screen.
  EXPECT_GT(PixelsChanged("pause-standing-last", "pause-paused-last", "240x60+392+354"), 500);

  Hold("Up", 1000ms);
  Photograph("pause-walk-ignored");
  EXPECT_EQ(PixelsChanged("pause-paused-last", "pause-walk-ignored"), 0);

  {
    CoveringWindow cover;
    ASSERT_FALSE(Shell("timeout 30 xdotool search --sync --class xclock | head -n1").empty());
    std::this_thread::sleep_for(1s);
    Photograph("pause-covered");
    EXPECT_GT(PixelsChanged("pause-paused-last", "pause-covered"), 0.3 * kWindowPixels);
  }
  ASSERT_TRUE(WaitForScreen("pause-uncovered", 30s, [](int, double changed) { return changed == 0; }));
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
