// The real program, as a player starts it: from its own folder, with the
// data file and the settings tool beside it, from another working folder.
// Under Xvfb it is driven with xdotool and photographed; the start-up
// failures run without any display, where the message boxes cannot open and
// their texts are read from the standard error stream.
#include <algorithm>
#include <cstring>
#include <functional>
#include <utility>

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

// The loudest sample SDL's disk driver has written so far.
int LoudestSample(const fs::path& sound) {
  const std::string bytes = Slurp(sound);
  int loudest = 0;
  for (std::size_t i = 0; i + 2 <= bytes.size(); i += 2) {
    std::int16_t sample = 0;
    std::memcpy(&sample, bytes.data() + i, 2);
    loudest = std::max(loudest, std::abs(static_cast<int>(sample)));
  }
  return loudest;
}

std::uintmax_t BytesWritten(const fs::path& sound) {
  std::error_code error;
  const std::uintmax_t size = fs::file_size(sound, error);
  return error ? 0 : size;
}

// The volumes chosen in the settings tool reach the sound device: the
// music that starts with the logo sounds at 100 % and is silent at 0 %.
// The device writes from the moment the sound starts, before the scene
// loads, so the music begins some seconds into the file on a busy
// machine: the loud game is waited for until it sounds, and the silent
// one is heard for ten times as long as the loud one needed (twenty to a
// hundred seconds of sound).
TEST(ProgramSound, TheGamePlaysAtTheChosenVolume) {
  constexpr std::uintmax_t kBytesPerSecond = 44100 * 4;
  auto play = [](int volume, const std::function<bool(const fs::path&)>& heardEnough) {
    Installation game;
    settings::TConfigRecord record = settings::DefaultRecord();
    record.MusicVolume = volume;
    record.SoundVolume = volume;
    game.WriteSettings(record);
    const fs::path sound = game.Folder() / "sound.raw";
    Running program(game, true, {{"SDL_AUDIODRIVER", "disk"}, {"SDL_DISKAUDIOFILE", sound.string()}});
    for (int waited = 0; waited < 2400 && !heardEnough(sound); ++waited) std::this_thread::sleep_for(50ms);
    EXPECT_TRUE(heardEnough(sound)) << program.Output();
    return std::pair{LoudestSample(sound), BytesWritten(sound)};
  };
  const auto [loud, loudBytes] = play(100, [](const fs::path& sound) { return LoudestSample(sound) > 1000; });
  const std::uintmax_t silentBytes =
      std::clamp<std::uintmax_t>(10 * loudBytes, 20 * kBytesPerSecond, 100 * kBytesPerSecond);
  const auto [silent, silentWritten] =
      play(0, [&](const fs::path& sound) { return BytesWritten(sound) >= silentBytes; });
  EXPECT_GT(loud, 1000);
  EXPECT_EQ(silent, 0) << silentWritten << " bytes";
}

// A damaged data file: the record store's own report reaches the player,
// naming the file, before the fatal box for what could not be loaded.
TEST(ProgramStartUp, RecordStoreReportsNameTheDataFile) {
  struct Case {
    const char* what;
    void (*damage)(const fs::path& file);
    const char* report;
  };
  const Case cases[] = {
      {"empty", [](const fs::path& file) { std::ofstream(file, std::ios::trunc); },
       "gamedata.dts: <DATABASE>:Open:"},
      {"wrong header", [](const fs::path& file) { std::ofstream(file) << "not what it should be"; },
       "gamedata.dts: <DATABASE>:Open:"},
      {"cut short", [](const fs::path& file) { fs::resize_file(file, 3000); },
       "gamedata.dts: <DATABASE>:Load:"},
      {"a folder",
       [](const fs::path& file) {
         fs::remove(file);
         fs::create_directory(file);
       },
       "gamedata.dts: <DATABASE>:Load:"},
  };
  for (const Case& c : cases) {
    Installation game;
    c.damage(game.Folder() / "gamedata.dts");
    Running program(game, true);
    EXPECT_EQ(program.WaitForExit(), 1) << c.what;
    const std::string output = program.Output();
    EXPECT_NE(output.find(std::string("Patty Panic: ") + c.report), std::string::npos) << c.what << ": " << output;
    EXPECT_NE(output.find("Fatal error: gamedata.dts: "), std::string::npos) << c.what << ": " << output;
  }
}

// The boxes on a small screen with no window manager and no core fonts,
// where SDL's own box cannot open: each is drawn by the game, lies wholly
// on the screen and answers Enter; the program then ends with its status.
class SmallScreenBoxes : public ::testing::Test {
 protected:
  SmallScreenBoxes() : server_("800x600x24") {}

  // The box's window, once it is on the screen, other than `previous`.
  std::string WaitForBox(const std::string& previous = "") const {
    for (int attempt = 0; attempt < 300; ++attempt) {
      const std::string id =
          server_.Run("timeout 30 xdotool search --sync --onlyvisible --name '^Patty Panic$' | head -n1");
      if (!id.empty() && id != previous) return id;
      std::this_thread::sleep_for(100ms);
    }
    return "";
  }
  void ExpectOnScreen(const std::string& id, const std::string& what) const {
    int x = -1, y = -1, width = 0, height = 0;
    std::istringstream geometry(server_.Run("xdotool getwindowgeometry --shell " + id + " | tr '\\n' ' '"));
    for (std::string item; geometry >> item;) {
      const std::size_t equals = item.find('=');
      const std::string name = item.substr(0, equals);
      const int value = std::stoi(item.substr(equals + 1));
      if (name == "X") x = value;
      if (name == "Y") y = value;
      if (name == "WIDTH") width = value;
      if (name == "HEIGHT") height = value;
    }
    EXPECT_GE(x, 0) << what;
    EXPECT_GE(y, 0) << what;
    EXPECT_GT(width, 100) << what;
    EXPECT_LE(x + width, 800) << what;
    EXPECT_LE(y + height, 600) << what;
    server_.Run("xwd -silent -root | convert xwd:- " +
                (fs::path(PP_PROGRAM_SCREENSHOT_DIR) / ("box-" + what + ".png")).string());
  }
  void Answer(const std::string& id) const {
    server_.Run("xdotool windowfocus --sync " + id + " key Return");
  }
  Environment OnServer() const { return {{"DISPLAY", server_.Display()}}; }

  PrivateXServer server_;
};

TEST_F(SmallScreenBoxes, StartUpBoxesAnswerEnter) {
  ASSERT_FALSE(server_.Display().empty());
  fs::create_directories(PP_PROGRAM_SCREENSHOT_DIR);
  for (const bool data : {false, true}) {
    Installation game(data, !data);
    Running program(game, false, OnServer());
    const std::string box = WaitForBox();
    ASSERT_FALSE(box.empty()) << program.Output();
    ExpectOnScreen(box, data ? "missing-config-tool" : "missing-data-file");
    Answer(box);
    EXPECT_EQ(program.WaitForExit(), 1) << program.Output();
  }
}

TEST_F(SmallScreenBoxes, ARecordStoreReportThenTheFatalErrorBox) {
  ASSERT_FALSE(server_.Display().empty());
  fs::create_directories(PP_PROGRAM_SCREENSHOT_DIR);
  Installation game;
  game.Damage("gamedata.dts");
  Running program(game, false, OnServer());
  const std::string report = WaitForBox();
  ASSERT_FALSE(report.empty()) << program.Output();
  ExpectOnScreen(report, "record-store-report");
  Answer(report);
  const std::string fatal = WaitForBox(report);
  ASSERT_FALSE(fatal.empty()) << program.Output();
  ExpectOnScreen(fatal, "fatal-error");
  Answer(fatal);
  EXPECT_EQ(program.WaitForExit(), 1) << program.Output();
}

TEST_F(SmallScreenBoxes, SigtermEndsTheProgramWhileABoxIsOpen) {
  ASSERT_FALSE(server_.Display().empty());
  Installation game(false, true);
  Running program(game, false, OnServer());
  ASSERT_FALSE(WaitForBox().empty()) << program.Output();
  program.Terminate();
  EXPECT_EQ(program.WaitForExit(), 128 + SIGTERM);
}

// The whole cycle in a window: logo, menu, a day's caption, play, ESC
// losing the game, the game-over caption, the menu again, ESC leaving.
// Each state is waited for on the screen, never timed.
TEST(ProgramWindow, PlaysTheCycleAndLeavesOnEscape) {
  Installation game;
  Running program(game, false);
  ASSERT_TRUE(GameWindowShown(program)) << program.Report();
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

// Fonts never stop the game: with a fontconfig that knows no font at all
// the menu is drawn with the face the game ships.
TEST(ProgramWindow, ReachesTheMenuOnAMachineWithoutFonts) {
  Installation game;
  const fs::path fontConfig = game.Folder() / "fonts.conf";
  std::ofstream(fontConfig) << "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n";
  Running program(game, false, {{"FONTCONFIG_FILE", fontConfig.string()}});
  ASSERT_TRUE(GameWindowShown(program)) << program.Report();
  EXPECT_TRUE(WaitForScreen("menu-without-system-fonts", 120s, Flying)) << program.Output();
  ASSERT_EQ(program.WaitForExit(0s), -1) << program.Output();
  Key("Escape");
  EXPECT_EQ(program.WaitForExit(), 0) << program.Output();
}

// A settings file the game cannot read: the record store's report names
// it, then the game runs with the defaults and says so over the menu for a
// few seconds, in its own font (yellow lines above the logo).
TEST(ProgramWindow, UnreadableSettingsStartWithDefaultsAndANotice) {
  Installation game;
  game.Damage("config.dts");
  Running program(game, false);
  const std::string box = ShownWindowTitled("Patty Panic", 30s);
  ASSERT_FALSE(box.empty()) << program.Output();
  ASSERT_EQ(std::system(("xdotool windowfocus --sync " + box + " key Return").c_str()), 0);
  ASSERT_TRUE(GameWindowShown(program)) << program.Report();
  EXPECT_NE(program.Output().find("Patty Panic: config.dts: <DATABASE>:"), std::string::npos) << program.Output();
  // The default window is 640 x 480 in the middle of the 1024 x 768 screen.
  auto noticeShare = [](const std::string& name) {
    Photograph(name);
    return std::stod(Shell("convert " + Shot(name).string() +
                           " -crop 640x44+192+148 +repage -fx '(r>0.9&&g>0.9&&b<0.6)?1:0' -format '%[fx:mean]' info:"));
  };
  // It comes with the menu, after an intro whose length depends on the
  // machine's pace, and goes a few seconds later: both are waited for.
  auto waitFor = [&](const std::string& name, auto wanted) {
    const auto deadline = std::chrono::steady_clock::now() + 120s;
    double share = 0;
    while (!wanted(share = noticeShare(name)) && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(500ms);
    }
    return share;
  };
  EXPECT_GT(waitFor("menu-settings-notice", [](double share) { return share > 0.01; }), 0.01);
  EXPECT_LT(waitFor("menu-settings-notice-gone", [](double share) { return share < 0.001; }), 0.001);
  Key("Escape");
  EXPECT_EQ(program.WaitForExit(), 0) << program.Output();
}

// A game whose window loses the focus pauses and sleeps; it wakes when the
// focus comes back. Both are waited for in the processor time it uses.
TEST(ProgramWindow, PortugueseMenuAndAPausedGameUsesNoProcessor) {
  Installation game;
  game.WriteSettings({"P", true, "640x480x16", true, true, false});
  Running program(game, false);
  ASSERT_TRUE(GameWindowShown(program)) << program.Report();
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

// Full screen on a server with no window manager: losing the focus asks
// for the window to be minimised, which nothing does, so no "restored"
// event ever comes; the focus coming back must resume the game by itself.
TEST(ProgramFullScreenWithoutWindowManager, FocusComingBackResumesTheGame) {
  Installation game;
  game.WriteSettings({"E", false, "640x480x16", true, true, false});
  Running program(game, false);
  ASSERT_TRUE(GameWindowShown(program)) << program.Report();
  ASSERT_TRUE(WaitForScreen("fullscreen-menu", 120s, Flying)) << program.Output();

  Helper clock({"xclock", "-geometry", "100x100+0+0"});
  ASSERT_FALSE(Shell("timeout 60 xdotool search --sync --class xclock | head -n1").empty());
  Focus("--class xclock");
  std::this_thread::sleep_for(1s);
  Focus("--name '^Patty Panic$'");
  std::this_thread::sleep_for(2s);
  EXPECT_GT(Photograph("fullscreen-focus-back"), 1000);
  Key("Escape");  // in the menu: leaves, which a frozen game never reads
  EXPECT_EQ(program.WaitForExit(), 0) << program.Output();
}

// Full screen at 320 x 240 where the display has only a bigger mode and
// nothing resizes the window: the picture is laid out for the window the
// game really got, so the title logo sits in its top third (a picture laid
// out for the display's mode showed only its bottom-left corner there).
TEST(ProgramFullScreenWithoutWindowManager, LaysOutForTheWindowItGot) {
  Installation game;
  game.WriteSettings({"E", false, "320x240x16", true, true, false});
  Running program(game, false);
  ASSERT_TRUE(GameWindowShown(program)) << program.Report();
  ASSERT_TRUE(program.UsesProcessor(1.0)) << program.Output();
  const std::string geometry =
      Shell("xdotool search --onlyvisible --name '^Patty Panic$' getwindowgeometry --shell | "
            "awk -F= '/WIDTH|HEIGHT|^X|^Y/ {printf \"%s \", $2}'");
  int x = 0, y = 0, width = 0, height = 0;
  std::istringstream(geometry) >> x >> y >> width >> height;
  ASSERT_EQ(width, 320) << geometry;
  ASSERT_EQ(height, 240) << geometry;
  // The share of the logo's orange in a third of the window, from the top.
  auto logoShare = [&](int top) {
    Photograph("fullscreen-320x240");
    return std::stod(Shell("convert " + Shot("fullscreen-320x240").string() + " -crop 320x80+" +
                           std::to_string(x) + "+" + std::to_string(y + top) +
                           " +repage -fx '(r>0.8&&b<0.25)?1:0' -format '%[fx:mean]' info:"));
  };
  // The menu comes after the intro, whose length depends on the machine's
  // pace: waited for, the limit only ends a wait for a logo never shown.
  const auto deadline = std::chrono::steady_clock::now() + 120s;
  double top = 0;
  while ((top = logoShare(0)) <= 0.01 && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(1s);
  EXPECT_GT(top, 0.01);
  EXPECT_LT(logoShare(160), 0.001);
  Key("Escape");
  EXPECT_EQ(program.WaitForExit(), 0) << program.Output();
}

}  // namespace
}  // namespace pp::program
