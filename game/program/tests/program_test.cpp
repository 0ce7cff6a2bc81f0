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
// Each state is waited for on the screen, never timed.
TEST(ProgramWindow, PlaysTheCycleAndLeavesOnEscape) {
  Installation game;
  Running program(game, false);
  ASSERT_TRUE(GameWindowShown()) << program.Output();
  EXPECT_TRUE(WaitForScreen("logo", 60s, Drawn)) << program.Output();
  ASSERT_TRUE(WaitForScreen("menu-english", 60s, Flying)) << program.Output();
  Focus("--name '^Patty Panic$'");
  ASSERT_TRUE(StartTheDay("menu-left")) << program.Output();
  Photograph("day-caption");
  EXPECT_TRUE(WaitForScreen("play", 60s, Standing)) << program.Output();
  Key("Escape");  // loses the game; the program goes on
  Photograph("game-over");
  EXPECT_TRUE(WaitForScreen("menu-again", 60s, Flying)) << program.Output();
  ASSERT_EQ(program.WaitForExit(0s), -1) << program.Output();
  Key("Escape");  // in the menu: leaves
  EXPECT_EQ(program.WaitForExit(), 0) << program.Output();
}

// A game whose window loses the focus pauses and sleeps; it wakes when the
// focus comes back. Both are waited for in the processor time it uses.
TEST(ProgramWindow, PortugueseMenuAndAPausedGameUsesNoProcessor) {
  Installation game;
  game.WriteSettings({"P", true, "640x480x16", true, true, false});
  Running program(game, false);
  ASSERT_TRUE(GameWindowShown()) << program.Output();
  ASSERT_TRUE(WaitForScreen("menu-portuguese", 60s, Flying)) << program.Output();

  // Another window takes the focus: the game pauses and sleeps.
  Helper clock({"xclock", "-geometry", "100x100+0+0"});
  // Each test has an X server of its own: the one clock window there is this one.
  ASSERT_FALSE(Shell("timeout 60 xdotool search --sync --class xclock | head -n1").empty());
  Focus("--name '^Patty Panic$'");
  EXPECT_TRUE(program.UsesProcessor(0.2));
  Focus("--class xclock");
  EXPECT_LT(program.SleepsWithin(0.1), 0.1);
  // Paused, the game reads no keys: it must have the focus back first.
  Focus("--name '^Patty Panic$'");
  EXPECT_TRUE(program.UsesProcessor(0.2));
  Key("Escape");
  EXPECT_EQ(program.WaitForExit(), 0) << program.Output();
}

}  // namespace
}  // namespace pp::program
