// The real program, as a player starts it: from its own folder, with the
// data file and the settings tool beside it, from another working folder.
// Under Xvfb it is driven with xdotool and photographed with ImageMagick;
// the start-up failures run without any display, where the message boxes
// cannot open and their texts are read from the standard error stream.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "pp/settings/settings_schema.h"
#include "quillstack/quillstack.h"
#include "quillstack/scramble.h"

namespace pp::program {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

const fs::path kShots = PP_PROGRAM_SCREENSHOT_DIR;

std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A game installed in a folder of its own: the program, the data file and
// a file standing for the settings tool.
class Installation {
 public:
  explicit Installation(bool withData = true, bool withConfigTool = true)
      : folder_(fs::temp_directory_path() /
                ("pp_game_" + std::to_string(::getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    fs::copy_file(PP_GAME_PROGRAM, folder_ / "PattyPanic");
    if (withData) fs::copy_file(PP_GAME_DATA, folder_ / "gamedata.dts");
    if (withConfigTool) std::ofstream(folder_ / "config") << "#!/bin/sh\n";
  }
  ~Installation() { fs::remove_all(folder_); }

  const fs::path& Folder() const { return folder_; }

  void WriteSettings(const settings::TConfigRecord& record) const {
    qs::ScrambleOn = true;
    qs::TQuillstack database;
    qs::TQuillstackTable* table = database.CreateTable("Config");
    table->AddField("Language(001)", qs::qftText);
    table->AddField("ScreenMode", qs::qftBoolean);
    table->AddField("Resolution(010)", qs::qftText);
    table->AddField("Texture", qs::qftBoolean);
    table->AddField("TextureFilter", qs::qftBoolean);
    table->AddField("Flat", qs::qftBoolean);
    table->New();
    settings::WriteRecord(*table, record);
    database.Save(settings::SettingsFilePath(folder_).string());
  }
  void Damage(const char* file) const { std::ofstream(folder_ / file) << "not what it should be"; }

 private:
  fs::path folder_;
};

// The program started from the root folder, its output in a file.
class Running {
 public:
  Running(const Installation& game, bool headless) : output_(game.Folder() / "output.txt") {
    pid_ = ::fork();
    if (pid_ == 0) {
      if (::chdir("/") != 0) ::_exit(127);
      if (headless) {
        ::unsetenv("DISPLAY");
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
      }
      ::setenv("SDL_AUDIODRIVER", "dummy", 1);
      ::setenv("ASAN_OPTIONS", "detect_leaks=0", 1);  // Mesa's generated code
      const std::string out = output_.string();
      if (!std::freopen(out.c_str(), "w", stdout) || !std::freopen(out.c_str(), "a", stderr)) ::_exit(127);
      const std::string program = (game.Folder() / "PattyPanic").string();
      ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
  }
  ~Running() {
    if (pid_ > 0 && !exited_) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
  }

  // The exit code, or -1 when it has not ended within the time.
  int WaitForExit(std::chrono::seconds limit = 20s) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
      int status = 0;
      if (::waitpid(pid_, &status, WNOHANG) == pid_) {
        exited_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      }
      std::this_thread::sleep_for(50ms);
    }
    return -1;
  }

  // Processor seconds the program has used so far.
  double CpuSeconds() const {
    std::istringstream stat(Slurp("/proc/" + std::to_string(pid_) + "/stat"));
    std::string field;
    for (int i = 1; i <= 13; ++i) stat >> field;  // past the command's name, no spaces in it
    long user = 0, system = 0;
    stat >> user >> system;
    return static_cast<double>(user + system) / static_cast<double>(::sysconf(_SC_CLK_TCK));
  }

  std::string Output() const { return Slurp(output_); }

 private:
  fs::path output_;
  pid_t pid_ = -1;
  bool exited_ = false;
};

std::string Shell(const std::string& command) {
  std::string text;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe)) text += buffer;
    ::pclose(pipe);
  }
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  return text;
}

std::string GameWindow() { return Shell("timeout 30 xdotool search --sync --name '^Patty Panic$' | head -n1"); }

void Key(const std::string& window, const char* key) {
  EXPECT_EQ(std::system(("xdotool key --window " + window + " " + key).c_str()), 0);
}

// Saves the window's picture and answers how many colours it shows.
int Photograph(const std::string& window, const std::string& name) {
  fs::create_directories(kShots);
  const fs::path file = kShots / (name + ".png");
  EXPECT_EQ(std::system(("timeout 20 import -window " + window + " " + file.string()).c_str()), 0);
  const std::string colours = Shell("identify -format '%k' " + file.string());
  return colours.empty() ? 0 : std::stoi(colours);
}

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
  const std::string window = GameWindow();
  ASSERT_FALSE(window.empty()) << program.Output();
  std::this_thread::sleep_for(4s);
  EXPECT_GT(Photograph(window, "logo"), 16);
  std::this_thread::sleep_for(8s);
  EXPECT_GT(Photograph(window, "menu-english"), 1000);
  Key(window, "Return");
  std::this_thread::sleep_for(2500ms);
  Photograph(window, "day-caption");
  std::this_thread::sleep_for(3s);
  EXPECT_GT(Photograph(window, "play"), 1000);
  Key(window, "Escape");  // loses the game; the program goes on
  std::this_thread::sleep_for(3s);
  Photograph(window, "game-over");
  EXPECT_EQ(program.WaitForExit(5s), -1);
  std::this_thread::sleep_for(2s);
  Key(window, "Escape");  // in the menu: leaves
  EXPECT_EQ(program.WaitForExit(), 0) << program.Output();
}

TEST(ProgramWindow, PortugueseMenuAndAPausedGameUsesNoProcessor) {
  Installation game;
  game.WriteSettings({"P", true, "640x480x16", true, true, false});
  Running program(game, false);
  const std::string window = GameWindow();
  ASSERT_FALSE(window.empty()) << program.Output();
  std::this_thread::sleep_for(10s);
  ASSERT_EQ(program.WaitForExit(0s), -1) << program.Output();
  EXPECT_GT(Photograph(window, "menu-portuguese"), 1000);

  // Another window takes the focus: the game pauses and sleeps.
  ASSERT_EQ(std::system("xclock -geometry 100x100+0+0 & sleep 1"), 0);
  const std::string other = Shell("timeout 10 xdotool search --sync --class xclock | head -n1");
  ASSERT_EQ(std::system(("xdotool windowfocus --sync " + window).c_str()), 0);
  std::this_thread::sleep_for(1s);
  double before = program.CpuSeconds();
  std::this_thread::sleep_for(2s);
  const double running = program.CpuSeconds() - before;
  ASSERT_EQ(std::system(("xdotool windowfocus --sync " + other).c_str()), 0);
  std::this_thread::sleep_for(1s);
  before = program.CpuSeconds();
  std::this_thread::sleep_for(2s);
  const double paused = program.CpuSeconds() - before;
  EXPECT_LT(paused, 0.1) << "running: " << running;
  EXPECT_GT(running, 0.2);
  std::system("pkill -x xclock");
  // Paused, the game reads no keys: it must have the focus back first.
  ASSERT_EQ(std::system(("xdotool windowfocus --sync " + window).c_str()), 0);
  std::this_thread::sleep_for(1s);
  Key(window, "Escape");
  EXPECT_EQ(program.WaitForExit(), 0) << program.Output();
}

}  // namespace
}  // namespace pp::program
