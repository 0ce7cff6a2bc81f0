// The program in full screen on an X server that really changes display
// modes (Xorg with the dummy driver, desktop 1024 x 768).
#include "program_harness.h"

namespace pp::program {
namespace {

using namespace testing;
using namespace std::chrono_literals;

std::string ScreenSize() { return Shell("xdpyinfo | awk '/dimensions:/ {print $2}'"); }

TEST(ProgramFullScreen, TakesTheConfiguredModeAndGivesTheDesktopBackOnEscape) {
  const std::string desktop = ScreenSize();
  ASSERT_EQ(desktop, "1024x768");
  Installation game;
  game.WriteSettings({"E", false, "800x600x24", true, true, false});
  Running program(game, false);
  ASSERT_TRUE(GameWindowShown(program)) << program.Report();
  const auto deadline = std::chrono::steady_clock::now() + 60s;
  while (ScreenSize() != "800x600" && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(200ms);
  EXPECT_EQ(ScreenSize(), "800x600");
  EXPECT_TRUE(WaitForScreen("fullscreen-logo", 60s, Drawn)) << program.Output();
  Key("Escape");  // in the intro: leaves
  EXPECT_EQ(program.WaitForExit(), 0) << program.Output();
  EXPECT_EQ(ScreenSize(), desktop);
}

}  // namespace
}  // namespace pp::program
