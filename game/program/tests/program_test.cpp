// The real program, as a player starts it: from its own folder, with the
// data file and the settings tool beside it, from another working folder.
// Under Xvfb it is driven with xdotool and photographed; the start-up
// failures run without any display, where the message boxes cannot open and
// their texts are read from the standard error stream.
#include "program_harness.h"

namespace pp::program {
namespace {

using namespace testing;
using namespace std::chrono_literals;

TEST(ProgramStartUp, MissingFilesAreNamedAndNothingStarts) {
  struct Case {
    bool data, tool;
    const char* expected;
  };
  const Case cases[] = {
      {false, false, "The file gamedata.dts was not found."},
      {false, true, "The file gamedata.dts was not found."},
      {true, false, "The file config was not found."},
  };
  for (const Case& c : cases) {
    Installation game(c.data, c.tool);
    Running program(game, true);
    EXPECT_EQ(program.WaitForExit(), 1);
    const std::string output = program.Output();
    EXPECT_NE(output.find(c.expected), std::string::npos) << output;
    EXPECT_NE(output.find("Por favor refa\xC3\xA7" "a o download"), std::string::npos) << output;
    EXPECT_EQ(output.find("was not found", output.find("was not found") + 1), std::string::npos) << output;
  }
}

TEST(ProgramStartUp, FatalErrorsShowTheTranslatedPrefixAndEndTheGame) {
  struct Case {
    const char* what;
    settings::TConfigRecord settings;
    bool damagedData;
    const char* expected;
  };
  const Case cases[] = {
      // The headless driver has no display modes at all.
      {"full screen", {"E", false, "800x600x24", true, true, false}, false, "Fatal error: Unsupported video mode"},
      {"full screen, Portuguese", {"P", false, "800x600x24", true, true, false}, false,
       "Erro fatal: Unsupported video mode"},
      {"damaged data file", {"E", true, "640x480x16", true, true, false}, true, "Fatal error: gamedata.dts: "},
  };
  for (const Case& c : cases) {
    Installation game;
    game.WriteSettings(c.settings);
    if (c.damagedData) game.Damage("gamedata.dts");
    Running program(game, true);
    EXPECT_EQ(program.WaitForExit(), 1) << c.what;
    EXPECT_NE(program.Output().find(c.expected), std::string::npos) << c.what << ": " << program.Output();
  }
}

// The whole cycle in a window: logo, menu, a day's caption, play, ESC
// losing the game, the game-over caption, the menu again, ESC leaving.
TEST(ProgramWindow, PlaysTheCycleAndLeavesOnEscape) {
  Installation game;
  Running program(game, false);
  ASSERT_TRUE(GameWindowShown()) << program.Output();
  EXPECT_GT(PhotographShowing("logo", 16), 16);
  std::this_thread::sleep_for(9s);
  EXPECT_GT(Photograph("menu-english"), 1000) << program.Output();
  Key("Return");
  std::this_thread::sleep_for(2500ms);
  Photograph("day-caption");
  std::this_thread::sleep_for(3s);
  EXPECT_GT(Photograph("play"), 1000);
  Key("Escape");  // loses the game; the program goes on
  std::this_thread::sleep_for(3s);
  Photograph("game-over");
  EXPECT_EQ(program.WaitForExit(5s), -1);
  std::this_thread::sleep_for(2s);
  Key("Escape");  // in the menu: leaves
  EXPECT_EQ(program.WaitForExit(), 0) << program.Output();
}

TEST(ProgramWindow, PortugueseMenuAndAPausedGameUsesNoProcessor) {
  Installation game;
  game.WriteSettings({"P", true, "640x480x16", true, true, false});
  Running program(game, false);
  ASSERT_TRUE(GameWindowShown()) << program.Output();
  std::this_thread::sleep_for(10s);
  ASSERT_EQ(program.WaitForExit(0s), -1) << program.Output();
  EXPECT_GT(Photograph("menu-portuguese"), 1000) << program.Output();

  // Another window takes the focus: the game pauses and sleeps.
  ASSERT_EQ(std::system("xclock -geometry 100x100+0+0 & sleep 1"), 0);
  ASSERT_FALSE(Shell("timeout 10 xdotool search --sync --class xclock | head -n1").empty());
  Focus("--name '^Patty Panic$'");
  std::this_thread::sleep_for(1s);
  double before = program.CpuSeconds();
  std::this_thread::sleep_for(2s);
  const double running = program.CpuSeconds() - before;
  Focus("--class xclock");
  std::this_thread::sleep_for(1s);
  before = program.CpuSeconds();
  std::this_thread::sleep_for(2s);
  const double paused = program.CpuSeconds() - before;
  EXPECT_LT(paused, 0.1) << "running: " << running;
  EXPECT_GT(running, 0.2);
  std::system("pkill -x xclock");
  // Paused, the game reads no keys: it must have the focus back first.
  Focus("--name '^Patty Panic$'");
  std::this_thread::sleep_for(1s);
  Key("Escape");
  EXPECT_EQ(program.WaitForExit(), 0) << program.Output();
}

}  // namespace
}  // namespace pp::program
