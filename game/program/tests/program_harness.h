// Running the real program as a player does, for the tests: a folder of
// its own with the data file and the settings tool beside it, started from
// another working folder, driven with xdotool and photographed with
// ImageMagick under an X server.
#pragma once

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

#include "pp/settings/settings_schema.h"
#include "quillstack/quillstack.h"
#include "quillstack/scramble.h"

namespace pp::program::testing {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

inline std::string Slurp(const fs::path& path) {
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
    for (;;) {
      int status = 0;
      if (::waitpid(pid_, &status, WNOHANG) == pid_) {
        exited_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      }
      if (std::chrono::steady_clock::now() >= deadline) return -1;
      std::this_thread::sleep_for(50ms);
    }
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

inline std::string Shell(const std::string& command) {
  std::string text;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe)) text += buffer;
    ::pclose(pipe);
  }
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  return text;
}

// Waits for the game's window to appear; false when it does not.
inline bool GameWindowShown() {
  return !Shell("timeout 30 xdotool search --sync --name '^Patty Panic$' | head -n1").empty();
}

// Sends a key to the game's window, found by its caption at that moment.
// A key that ends the game can close the window between its press and its
// release; the release then fails and the server keeps the key down, and
// the next game would start with it held. So the key is always let go.
inline void Key(const char* key) {
  EXPECT_EQ(std::system((std::string("xdotool search --name '^Patty Panic$' key --window %1 ") + key).c_str()), 0);
  std::system((std::string("xdotool keyup ") + key).c_str());
}

// Gives the keyboard focus to a window found by a search, as a click would.
inline void Focus(const std::string& search) {
  EXPECT_EQ(std::system(("xdotool search " + search + " windowfocus %1").c_str()), 0);
}

// Saves the whole screen's picture and answers how many colours it shows.
// xwd reads it without grabbing the server, which import does and which
// can stall behind a busy software-rendered client.
inline int Photograph(const std::string& name) {
  const fs::path shots = PP_PROGRAM_SCREENSHOT_DIR;
  fs::create_directories(shots);
  const fs::path file = shots / (name + ".png");
  // xwd now and then fails on a server busy with other tests' windows; a
  // second try a moment later gets the picture.
  for (int attempt = 0; attempt < 3; ++attempt) {
    if (std::system(("timeout 30 xwd -silent -root | convert xwd:- " + file.string()).c_str()) == 0) {
      const std::string colors = Shell("identify -format '%k' " + file.string());
      if (!colors.empty()) return std::stoi(colors);
    }
    std::this_thread::sleep_for(200ms);
  }
  ADD_FAILURE() << "no picture of the screen for " << name;
  return 0;
}

// Photographs the screen until it shows more than `colours` colours, or
// the limit passes; answers the last count. For a test that waits for what
// the screen shows rather than for a time that a busy machine stretches.
inline int PhotographShowing(const std::string& name, int colours, std::chrono::seconds limit = 30s) {
  const auto end = std::chrono::steady_clock::now() + limit;
  int shown = Photograph(name);
  while (shown <= colours && std::chrono::steady_clock::now() < end) {
    std::this_thread::sleep_for(250ms);
    shown = Photograph(name);
  }
  return shown;
}

}  // namespace pp::program::testing
