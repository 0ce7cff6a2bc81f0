// Program start to the first drawn frame: the game against a bare SDL + GL
// program (bare_first_frame.cpp) that shows one frame, in the same run.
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
// Both sides run on llvmpipe offscreen (SDL_VIDEODRIVER=offscreen) with the
// dummy sound driver, each in two ways: with an empty Mesa shader cache (a
// player's first start: every shader compiled, and written to the cache)
// and with a cache one earlier start of each filled (every later start).
//
// Aim: the game's first frame within 400 ms.
//
//   build/bin/pp_bench_game_start [path/to/gamedata.dts [rounds]]
#include <epoxy/gl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "game_shell.h"
#include "pp/bench/timing.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using pp::bench::Median;

constexpr const char* kChildOption = "--game-child";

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

struct Start {
  double seconds = 0;     // spawn to "drawn"
  double cpuSeconds = 0;  // the child's processor time, all threads
};

double Seconds(const timeval& time) {
  return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) * 1e-6;
}

// Runs `command` with standard output on a pipe and times it to its line
// "drawn".
Start TimeStart(const std::vector<std::string>& command) {
  int out[2];
  if (pipe(out) != 0) throw std::runtime_error("no pipe");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  std::vector<char*> argv;
  for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);

  const auto begin = std::chrono::steady_clock::now();
  pid_t child = 0;
  const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  if (spawned != 0) {
    close(out[0]);
    throw std::runtime_error("cannot start " + command[0]);
  }
  std::string said;
  char buffer[256];
  ssize_t got = 0;
  while (said.find("drawn\n") == std::string::npos &&
         (got = read(out[0], buffer, sizeof buffer)) > 0) {
    said.append(buffer, static_cast<std::size_t>(got));
  }
  const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - begin;
  close(out[0]);

  int status = 0;
  rusage usage{};
  wait4(child, &status, 0, &usage);
  if (said.find("drawn\n") == std::string::npos || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    throw std::runtime_error(command[0] + " did not draw its first frame");
  }
  return {seconds.count(), Seconds(usage.ru_utime) + Seconds(usage.ru_stime)};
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
}

void PrintRow(const char* label, const Arm& game, const Arm& bare) {
  const double gameSeconds = Median(game.seconds), bareSeconds = Median(bare.seconds);
  std::printf("%-28s %8.0f ms %8.0f ms %7.2f   %8.0f ms %8.0f ms\n", label, gameSeconds * 1e3,
              bareSeconds * 1e3, gameSeconds / bareSeconds, Median(game.cpuSeconds) * 1e3,
              Median(bare.cpuSeconds) * 1e3);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == kChildOption) return StartGame(argv[2]);
  const fs::path dataFile = fs::absolute(argc > 1 ? argv[1] : PP_DEFAULT_GAMEDATA);
  const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 10;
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
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const std::string self = fs::read_symlink("/proc/self/exe").string();

    std::printf("start to first frame, median of %d starts each (CPU: all threads)\n", rounds);
    std::printf("%-28s %11s %11s %7s   %11s %11s\n", "Mesa shader cache", "game", "bare", "ratio",
                "game CPU", "bare CPU");
    const std::vector<std::string> game = {self, kChildOption, folder.string()};
    const std::vector<std::string> bare = {PP_BARE_FIRST_FRAME};
    std::vector<Arm> arms = {{game, true, {}, {}}, {bare, true, {}, {}},
                             {game, false, {}, {}}, {bare, false, {}, {}}};
    Measure(arms, work, rounds);
    PrintRow("empty (first start)", arms[0], arms[1]);
    PrintRow("filled (later starts)", arms[2], arms[3]);
    std::printf("aim: the game's first frame within 400 ms\n");
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "pp_bench_game_start: %s\n", failure.what());
    result = 1;
  }
  fs::remove_all(work);
  return result;
}
