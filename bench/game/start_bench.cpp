// Program start to the first drawn frame: the game against a bare SDL + GL
// program (bare_first_frame.cpp) that shows one frame, in the same run; then
// the game's frames through the logo and the first two seconds of the menu,
// the worst against the median.
//
// Each start is a new process, since most of the cost is paid once per
// process (loading the GL driver, LLVM, compiling shaders). The game's side
// is this program run again as a child that starts the game through the
// program's own GameShell::Start (settings, display, data file, sound,
// scene, drawing, show, the first frame), in a folder holding only the data
// file, so the settings are the defaults: a 640 x 480 window. The clock runs
// from spawning the child to its "drawn" line, written once the frame is
// presented and finished; CPU is the child's processor time, all threads.
//
// Both sides run on llvmpipe with the dummy sound driver, on the
// environment's SDL_VIDEODRIVER (offscreen when unset; under xvfb-run with
// SDL_VIDEODRIVER=x11 for a real window), each in two ways: with an empty
// Mesa shader cache (a player's first start: every shader compiled, and
// written to the cache) and with a cache one earlier start of each filled
// (every later start).
//
// The frames: a child starts the game the same way (filled cache), opens
// its sound as GameShell::Run does and goes on through GameShell::Frame, each frame presented and finished, until the
// menu has run two seconds. A frame is the time from one frame's end to the
// next's. A frame slower than twice the median is a hitch the player sees;
// the logo's are listed apart, since the logo stands still while the hall
// is made ready behind it.
//
// Aims: the game's first frame within 1.2 times the bare program's; no menu
// frame slower than twice the menu's median.
//
//   build/bin/pp_bench_game_start [path/to/gamedata.dts [rounds [frame rounds]]]
#include <epoxy/gl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "pp/program/game_shell.h"
#include "pp/bench/child_process.h"
#include "pp/bench/timing.h"

namespace {

namespace fs = std::filesystem;
using pp::bench::Child;
using pp::bench::Median;
using pp::bench::ReadUntil;
using pp::bench::Reap;
using pp::bench::Seconds;
using pp::bench::Spawn;

constexpr const char* kStartChildOption = "--game-child";
constexpr const char* kFramesChildOption = "--frames-child";
constexpr double kMenuSeconds = 2;

// The child: the game's start-up and first frame, then out at once.
int StartGame(const fs::path& folder) {
  try {
    pp::program::GameShell shell(folder);
    shell.Start();
    glFinish();
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "pp_bench_game_start: %s\n", failure.what());
    return 1;
  }
  std::fputs("drawn\n", stdout);
  std::fflush(stdout);
  _exit(0);  // a player waits for the frame, not for the tear-down
}

// The child of the frames: one line a frame after the first, "logo" or
// "menu" with its wall and processor milliseconds, until the menu has run
// kMenuSeconds.
int PlayFrames(const fs::path& folder) {
  using Clock = std::chrono::steady_clock;
  using pp::bench::ProcessSeconds;
  try {
    pp::program::GameShell shell(folder);
    shell.Start();
    shell.StartSound();
    glFinish();
    auto frameEnd = Clock::now();
    double cpuEnd = ProcessSeconds();
    double menuSeconds = 0;
    while (menuSeconds < kMenuSeconds) {
      shell.Frame();
      glFinish();
      const auto now = Clock::now();
      const double seconds = std::chrono::duration<double>(now - frameEnd).count();
      const double cpuNow = ProcessSeconds();
      const double cpuSeconds = cpuNow - cpuEnd;
      frameEnd = now;
      cpuEnd = cpuNow;
      const pp::play::TGameState state = shell.Kitchen().State.GameState;
      if (state != pp::play::gsIntro && state != pp::play::gsMenu) {
        throw std::runtime_error("the game left the menu by itself");
      }
      if (state == pp::play::gsMenu) menuSeconds += seconds;
      std::printf("%s %.3f %.3f\n", state == pp::play::gsMenu ? "menu" : "logo", seconds * 1e3,
                  cpuSeconds * 1e3);
    }
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "pp_bench_game_start: %s\n", failure.what());
    return 1;
  }
  std::fflush(stdout);
  _exit(0);
}

struct Start {
  double seconds = 0;     // spawn to "drawn"
  double cpuSeconds = 0;  // the child's processor time, all threads
};

// Runs `command` and times it to its line "drawn".
Start TimeStart(const std::vector<std::string>& command) {
  const auto begin = std::chrono::steady_clock::now();
  const Child child = Spawn(command);
  const std::string said = ReadUntil(child, "drawn\n");
  const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - begin;
  const rusage used = Reap(child, command[0]);
  const double cpuSeconds = Seconds(used.ru_utime) + Seconds(used.ru_stime);
  if (said.find("drawn\n") == std::string::npos) {
    throw std::runtime_error(command[0] + " did not draw its first frame");
  }
  return {seconds.count(), cpuSeconds};
}

void UseShaderCache(const fs::path& directory) {
  fs::create_directories(directory);
  setenv("MESA_SHADER_CACHE_DIR", directory.c_str(), 1);
}

// One way of starting: a program with an empty or a filled shader cache.
struct Arm {
  std::vector<std::string> command;
  bool emptyCache;
  std::vector<double> seconds, cpuSeconds;
};

// The arms take turns, so that a change in the machine's load during the
// run slows all of them alike; the median start counts.
void Measure(std::vector<Arm>& arms, const fs::path& work, int rounds) {
  const fs::path filledCache = work / "filled-cache", emptyCache = work / "empty-cache";
  UseShaderCache(filledCache);
  for (const Arm& arm : arms) TimeStart(arm.command);  // fills the cache
  for (int round = 0; round < rounds; ++round) {
    for (Arm& arm : arms) {
      if (arm.emptyCache) fs::remove_all(emptyCache);
      UseShaderCache(arm.emptyCache ? emptyCache : filledCache);
      const Start start = TimeStart(arm.command);
      arm.seconds.push_back(start.seconds);
      arm.cpuSeconds.push_back(start.cpuSeconds);
    }
  }
  UseShaderCache(filledCache);
}

void PrintRow(const char* label, const Arm& game, const Arm& bare) {
  const double gameSeconds = Median(game.seconds), bareSeconds = Median(bare.seconds);
  std::printf("%-28s %8.0f ms %8.0f ms %7.2f   %8.0f ms %8.0f ms\n", label, gameSeconds * 1e3,
              bareSeconds * 1e3, gameSeconds / bareSeconds, Median(game.cpuSeconds) * 1e3,
              Median(bare.cpuSeconds) * 1e3);
}

// One phase's frames, in milliseconds.
struct Frames {
  std::vector<double> wall, cpu;
};

void ReadFrames(const std::string& said, Frames& logo, Frames& menu) {
  std::istringstream lines(said);
  std::string phase;
  double wall = 0, cpu = 0;
  while (lines >> phase >> wall >> cpu) {
    Frames& frames = phase == "menu" ? menu : logo;
    frames.wall.push_back(wall);
    frames.cpu.push_back(cpu);
  }
}

struct Spread {
  double median, worst;
  std::ptrdiff_t overTwice;  // frames over twice the median
};

Spread SpreadOf(const std::vector<double>& milliseconds) {
  const double median = Median(milliseconds);
  return {median, *std::max_element(milliseconds.begin(), milliseconds.end()),
          std::count_if(milliseconds.begin(), milliseconds.end(),
                        [&](double frame) { return frame > 2 * median; })};
}

void PrintFrames(const char* label, const Frames& frames) {
  if (frames.wall.empty()) throw std::runtime_error(std::string("no frames of the ") + label);
  const Spread wall = SpreadOf(frames.wall), cpu = SpreadOf(frames.cpu);
  std::printf("%-5s %6zu | %7.2f %8.2f %7.2f %5td | %7.2f %8.2f %7.2f %5td\n", label,
              frames.wall.size(), wall.median, wall.worst, wall.worst / wall.median,
              wall.overTwice, cpu.median, cpu.worst, cpu.worst / cpu.median, cpu.overTwice);
}

// Each start's frames through the logo and the menu's first seconds. On a
// busy machine a frame's wall time also holds the time others had the
// processor; its processor time (all threads) does not, and still holds
// every shader the driver builds.
void MeasureFrames(const std::vector<std::string>& command, int rounds) {
  std::printf("\nframes through the logo and %.0f s of the menu, %d starts (filled cache), ms\n",
              kMenuSeconds, rounds);
  std::printf("%-5s %6s | %7s %8s %7s %5s | %7s %8s %7s %5s\n", "", "frames", "median", "worst",
              "ratio", ">2x", "CPU med", "worst", "ratio", ">2x");
  for (int round = 0; round < rounds; ++round) {
    const Child child = Spawn(command);
    const std::string said = ReadUntil(child, "");
    Reap(child, command[0]);
    Frames logo, menu;
    ReadFrames(said, logo, menu);
    PrintFrames("logo", logo);
    PrintFrames("menu", menu);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == kStartChildOption) return StartGame(argv[2]);
  if (argc == 3 && std::string(argv[1]) == kFramesChildOption) return PlayFrames(argv[2]);
  const fs::path dataFile = fs::absolute(argc > 1 ? argv[1] : PP_DEFAULT_GAMEDATA);
  const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 10;
  const int frameRounds = argc > 3 ? std::max(1, std::atoi(argv[3])) : 3;
  char pattern[] = "/tmp/pp_bench_game_start.XXXXXX";
  if (!mkdtemp(pattern)) {
    std::perror("pp_bench_game_start");
    return 1;
  }
  const fs::path work = pattern;
  int result = 0;
  try {
    // The game's folder: the data file and no settings (the defaults).
    const fs::path folder = work / "game";
    fs::create_directories(folder);
    fs::create_symlink(dataFile, folder / "gamedata.dts");
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const std::string self = fs::read_symlink("/proc/self/exe").string();

    std::printf("start to first frame (%s), median of %d starts each (CPU: all threads)\n",
                std::getenv("SDL_VIDEODRIVER"), rounds);
    std::printf("%-28s %11s %11s %7s   %11s %11s\n", "Mesa shader cache", "game", "bare", "ratio",
                "game CPU", "bare CPU");
    const std::vector<std::string> game = {self, kStartChildOption, folder.string()};
    const std::vector<std::string> bare = {PP_BARE_FIRST_FRAME};
    std::vector<Arm> arms = {{game, true, {}, {}}, {bare, true, {}, {}},
                             {game, false, {}, {}}, {bare, false, {}, {}}};
    Measure(arms, work, rounds);
    PrintRow("empty (first start)", arms[0], arms[1]);
    PrintRow("filled (later starts)", arms[2], arms[3]);
    std::printf("aim: the game's first frame within 1.2 times the bare program's\n");
    MeasureFrames({self, kFramesChildOption, folder.string()}, frameRounds);
    std::printf("aim: no menu frame over twice the median (ratio <= 2)\n");
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "pp_bench_game_start: %s\n", failure.what());
    result = 1;
  }
  fs::remove_all(work);
  return result;
}
