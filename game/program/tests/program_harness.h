// Running the real program as a player does, for the tests: a folder of
// its own with the data file and the settings tool beside it, started from
// another working folder, driven with xdotool and photographed with
// ImageMagick under an X server.
#pragma once

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "pp/settings/settings_schema.h"
#include "settings_file_writer.h"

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
    fs::copy_file(fs::path(PP_GAME_DATA).parent_path() / "DejaVuSans.ttf", folder_ / "DejaVuSans.ttf");
    if (withConfigTool) std::ofstream(folder_ / "config") << "#!/bin/sh\n";
  }
  ~Installation() { fs::remove_all(folder_); }

  const fs::path& Folder() const { return folder_; }

  void WriteSettings(const settings::TConfigRecord& record) const {
    settings::testing::WriteSettingsFile(folder_, record);
  }
  void Damage(const char* file) const { std::ofstream(folder_ / file) << "not what it should be"; }

 private:
  fs::path folder_;
};

std::string Shell(const std::string& command);

// Variables set for the program only, on top of the tests' environment.
using Environment = std::vector<std::pair<std::string, std::string>>;

// The program started from the root folder, its output in a file.
class Running {
 public:
  Running(const Installation& game, bool headless, const Environment& environment = {})
      : output_(game.Folder() / "output.txt") {
    pid_ = ::fork();
    if (pid_ == 0) {
      if (::chdir("/") != 0) ::_exit(127);
      if (headless) {
        ::unsetenv("DISPLAY");
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
      }
      ::setenv("SDL_AUDIODRIVER", "dummy", 1);
      // The table of best games stays in the installation, not in the
      // account that runs the tests.
      ::setenv("XDG_DATA_HOME", (game.Folder() / "data").c_str(), 1);
      for (const auto& [name, value] : environment) ::setenv(name.c_str(), value.c_str(), 1);
      const std::string out = output_.string();
      if (!std::freopen(out.c_str(), "w", stdout) || !std::freopen(out.c_str(), "a", stderr)) ::_exit(127);
      const std::string program = (game.Folder() / "PattyPanic").string();
      ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
      std::perror(("cannot start " + program).c_str());
      ::_exit(127);
    }
  }
  ~Running() {
    if (pid_ > 0 && !exited_) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
  }

  // The exit code, or -1 when it has not ended within the time. The limit
  // is generous: it only bounds a program that hangs.
  int WaitForExit(std::chrono::seconds limit = 60s) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!Ended()) {
      if (std::chrono::steady_clock::now() >= deadline) return -1;
      std::this_thread::sleep_for(50ms);
    }
    return exitCode_;
  }

  // Whether the program has ended (its exit code then kept for WaitForExit).
  bool Ended() {
    int status = 0;
    if (!exited_ && ::waitpid(pid_, &status, WNOHANG) == pid_) {
      exited_ = true;
      exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    return exited_;
  }

  // What a failed wait needs to say: the program's output, and how it ended
  // or, while it still runs, where each of its threads is.
  std::string Report() {
    std::string report = "output:\n" + Output();
    if (Ended()) return report + "\nended with status " + std::to_string(exitCode_);
    return report + "\nstill running; its threads:\n" +
           Shell("timeout 60 gdb -p " + std::to_string(pid_) +
                 " -batch -ex 'thread apply all bt' 2>&1 | grep -E '^(Thread|#)'");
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
  void Terminate() const { ::kill(pid_, SIGTERM); }

  // Waits until the program has used `amount` more processor seconds: it
  // runs. False when it has not within the limit.
  bool UsesProcessor(double amount, std::chrono::seconds limit = 60s) const {
    const double start = CpuSeconds();
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
      if (CpuSeconds() - start >= amount) return true;
      std::this_thread::sleep_for(100ms);
    }
    return false;
  }

  // Waits until the program uses less than `amount` processor seconds in
  // two seconds: it sleeps. Answers the last two seconds' use, which is
  // `amount` or more when it never slept within the limit.
  double SleepsWithin(double amount, std::chrono::seconds limit = 60s) const {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    double used = 0;
    do {
      const double before = CpuSeconds();
      std::this_thread::sleep_for(2s);
      used = CpuSeconds() - before;
    } while (used >= amount && std::chrono::steady_clock::now() < deadline);
    return used;
  }

 private:
  fs::path output_;
  pid_t pid_ = -1;
  bool exited_ = false;
  int exitCode_ = -1;
};

// An X server of the test's own: Xvfb with one screen of the given size,
// no window manager and only the server's built-in fonts (no core fonts
// from xfonts-base, as on a desktop that lacks them).
class PrivateXServer {
 public:
  explicit PrivateXServer(const std::string& screen) {
    int fds[2];
    if (::pipe(fds) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(fds[0]);
      const std::string fd = std::to_string(fds[1]);
      const int null = ::open("/dev/null", O_WRONLY);
      ::dup2(null, 1);
      ::dup2(null, 2);
      ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-fp", "built-ins",
               "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(fds[1]);
    // The server writes its display's number and a LF once it accepts
    // clients, not necessarily in one piece.
    std::string number;
    char c = 0;
    while (::read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    ::close(fds[0]);
    if (!number.empty()) display_ = ":" + number;
  }
  ~PrivateXServer() {
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  PrivateXServer(const PrivateXServer&) = delete;
  PrivateXServer& operator=(const PrivateXServer&) = delete;

  // ":N", empty when the server did not start.
  const std::string& Display() const { return display_; }
  // A shell command run against this server.
  std::string Run(const std::string& command) const { return Shell("DISPLAY=" + display_ + " " + command); }

 private:
  pid_t pid_ = -1;
  std::string display_;
};

// Another program (a window to take the focus) started for a test and
// ended by its process id when the test is done, never by its name: other
// tests, and the machine's own user, may run the same program.
class Helper {
 public:
  explicit Helper(std::vector<std::string> command) {
    pid_ = ::fork();
    if (pid_ == 0) {
      std::vector<char*> argv;
      for (std::string& word : command) argv.push_back(word.data());
      argv.push_back(nullptr);
      ::execvp(argv[0], argv.data());
      ::_exit(127);
    }
  }
  ~Helper() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
  }
  Helper(const Helper&) = delete;
  Helper& operator=(const Helper&) = delete;

 private:
  pid_t pid_ = -1;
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

// Waits for the game's window to appear; false when the program ends first
// or shows none within a limit meant only for a program that hangs.
inline bool GameWindowShown(Running& program) {
  const auto deadline = std::chrono::steady_clock::now() + 120s;
  while (std::chrono::steady_clock::now() < deadline) {
    if (!Shell("xdotool search --name '^Patty Panic$' | head -n1").empty()) return true;
    if (program.Ended()) return false;
    std::this_thread::sleep_for(200ms);
  }
  return false;
}

// The id of a shown window with the given title, or empty when none shows
// within the limit. xwininfo reads every text type of a title; SDL's own
// message box (which opens where the X server has core fonts) types its
// title in a way xdotool's search by name does not read.
inline std::string ShownWindowTitled(const std::string& title, std::chrono::seconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  do {
    std::istringstream ids(Shell("xwininfo -root -tree | grep -F '\"" + title + "\": ' | awk '{print $1}'"));
    for (std::string id; ids >> id;) {
      if (!Shell("xwininfo -id " + id + " | grep 'Map State: IsViewable'").empty()) return id;
    }
    std::this_thread::sleep_for(100ms);
  } while (std::chrono::steady_clock::now() < deadline);
  return "";
}

// Sends a key to the game's window, found by its caption at that moment.
// A key that ends the game can close the window between its press and its
// release; the release then fails and the server keeps the key down, and
// the next game would start with it held. So the key is always let go.
inline void Key(const char* key) {
  EXPECT_EQ(std::system((std::string("xdotool search --name '^Patty Panic$' key --window %1 ") + key).c_str()), 0);
  // Letting go of a key that is already up fails harmlessly.
  [[maybe_unused]] const int released = std::system((std::string("xdotool keyup ") + key).c_str());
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

// Pressed with XTEST into the focused window, as a keyboard would, held for
// the time given, and let go even when the press failed.
inline void Hold(const std::string& keys, std::chrono::milliseconds time) {
  const std::string down = "xdotool keydown " + keys;
  EXPECT_EQ(std::system(down.c_str()), 0) << down;
  std::this_thread::sleep_for(time);
  [[maybe_unused]] const int released = std::system(("xdotool keyup " + keys).c_str());
}

inline fs::path Shot(const std::string& name) { return fs::path(PP_PROGRAM_SCREENSHOT_DIR) / (name + ".png"); }

// Pixels that differ between two photographs by more than a tenth of the
// colour range (the belts' texture, the oven's flicker and the frame-rate
// text change a little from one moment to the next), in the whole screen
// or in a part of it ("WxH+X+Y").
inline double PixelsChanged(const std::string& a, const std::string& b, const std::string& crop = "") {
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

// The game's window is 640 x 480: a view that follows a walk changes most
// of it, where standing still changes little.
constexpr double kWindowPixels = 640.0 * 480.0;

// How the screen looks and moves: the colours of a photograph and the share
// of the window that changed since the one before.
struct Screen {
  int colors = 0;
  double changed = 0;
};

// Photographs the screen about once a second (and the time a photograph
// takes: seconds on a loaded machine) until the last picture is the wanted one, and answers it; the last picture
// is `<name>-last.png`. At least two pictures are compared, however short
// the limit. The program's pace depends on the machine (a
// sanitizer build draws a few frames a second, a loaded machine fewer), so
// the states are waited for, never timed: the limit only ends the wait for
// a state that never comes.
template <class Wanted>
std::optional<Screen> WaitForScreen(const std::string& name, std::chrono::seconds limit, Wanted wanted) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  const std::string last = name + "-last", before = name + "-before";
  Photograph(last);
  do {
    std::this_thread::sleep_for(1s);
    fs::rename(Shot(last), Shot(before));
    Screen screen;
    screen.colors = Photograph(last);
    screen.changed = PixelsChanged(before, last) / kWindowPixels;
    if (wanted(screen)) return screen;
  } while (std::chrono::steady_clock::now() < deadline);
  return std::nullopt;
}

// The menu's camera flies through the hall on its own.
inline bool Flying(const Screen& screen) { return screen.colors > 1000 && screen.changed > 0.05; }

// A picture, moving or not: the logo, the hall.
inline bool Drawn(const Screen& screen) { return screen.colors > 16; }

// The hall where the player stands: a full picture that hardly moves.
inline bool Standing(const Screen& screen) { return screen.colors > 1000 && screen.changed < 0.05; }

// The mean brightness (0 to 1) of a band across the lower middle of the
// screen, where the game's window lies centred: the menu's text panel
// darkens it (about 0.15), the hall where a day begins is bright there
// (about 0.55), as is the day's caption drawn over it.
inline double MiddleBrightness(const std::string& name) {
  const std::string mean = Shell("convert " + Shot(name).string() +
                                 " -crop 400x100+312+400 -colorspace Gray -format '%[fx:mean]' info:");
  try {
    return std::stod(mean);
  } catch (const std::exception&) {
    ADD_FAILURE() << "convert said: " << mean;
    return 0;
  }
}

// Presses ENTER in the menu until the menu is left and the day's hall
// shows: the menu takes ENTER only once it has faded in, which takes
// longer on a busy machine. The content of the picture decides, not its
// movement: a menu drawn too slowly to move between two pictures stands
// still as the hall does. The picture is named after `name` (tests running
// side by side share the screenshot folder).
inline bool StartTheDay(const std::string& name, std::chrono::seconds limit = 120s) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  do {
    Key("Return");
    Photograph(name);
    if (MiddleBrightness(name) > 0.4) return true;
    std::this_thread::sleep_for(300ms);
  } while (std::chrono::steady_clock::now() < deadline);
  return false;
}

}  // namespace pp::program::testing
