// Peak memory of the game against a bare SDL + GL program, in the same run.
// The game's own share is its peak resident memory less the bare
// program's: on llvmpipe most of both is the software rasteriser (its
// code, its threads, its tiles), which the bare program has at its first
// frame.
//
// Each figure is a new process, its peak resident memory the kernel's
// (wait4's ru_maxrss):
//   bare  pp_bench_bare_first_frame: a 640 x 480 GL window, one frame;
//   menu  the game (GameShell::Run, in a folder holding only the data file,
//         so the default settings: a 640 x 480 window) through the logo
//         and a few seconds of the menu, then a quit event;
//   day   the same, with Enter pressed in the menu, then a few seconds of
//         the day (the player idle: the belts, the food, the boards run).
// The children are driven by SDL timers; the game's side checks that it
// got where it should (menu, or a day begun). The drivers are the
// environment's SDL_VIDEODRIVER and SDL_AUDIODRIVER; when unset, x11 where
// there is a display (scripts/with-xvfb.sh gives one) and the dummy sound.
// Without a display it runs offscreen, but that figure is not the game's:
// SDL's offscreen driver on Mesa grows by some 30 KB with every frame
// presented (hundreds of MiB over the logo, which runs uncapped there).
//
// Aim: the game's own share, menu and day, at most 40 MiB.
//
//   scripts/with-xvfb.sh build/bin/pp_bench_game_memory [path/to/gamedata.dts [rounds]]
#include <SDL.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "pp/bench/child_process.h"
#include "pp/bench/timing.h"
#include "pp/program/game_shell.h"

namespace {

namespace fs = std::filesystem;
using pp::bench::Median;

constexpr const char* kMenuChildOption = "--menu-child";
constexpr const char* kDayChildOption = "--day-child";
// The logo lasts seven seconds; Enter is pressed now and then from after it
// (in the menu it starts a day, elsewhere it does nothing).
constexpr Uint32 kFirstEnterMs = 8000;
constexpr Uint32 kEnterEveryMs = 500;
constexpr Uint32 kMenuQuitMs = 11000;
constexpr Uint32 kDayQuitMs = 20000;

void Push(SDL_Event event) { SDL_PushEvent(&event); }

void PushEnter() {
  for (const Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
    SDL_Event event{};
    event.type = type;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.scancode = SDL_SCANCODE_RETURN;
    event.key.keysym.sym = SDLK_RETURN;
    Push(event);
  }
}

// The child's timeline, run by SDL's timer thread: Enter now and then
// (when asked), then quit.
struct Timeline {
  bool pressEnter = false;
  Uint32 quitMs = 0;
  Uint32 elapsedMs = 0;
};

Uint32 OnTimer(Uint32 interval, void* data) {
  auto& timeline = *static_cast<Timeline*>(data);
  timeline.elapsedMs += interval;
  if (timeline.elapsedMs >= timeline.quitMs) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    return 0;
  }
  if (timeline.pressEnter && timeline.elapsedMs >= kFirstEnterMs) PushEnter();
  return kEnterEveryMs;
}

// The child: the game run until the timeline quits it; prints the state it
// reached.
int RunGame(const fs::path& folder, bool toTheDay) {
  Timeline timeline{toTheDay, toTheDay ? kDayQuitMs : kMenuQuitMs};
  try {
    pp::program::GameShell shell(folder);
    SDL_AddTimer(kEnterEveryMs, OnTimer, &timeline);
    if (shell.Run() != 0) return 1;
    std::printf("state %d\n", static_cast<int>(shell.Kitchen().State.GameState));
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "pp_bench_game_memory: %s\n", failure.what());
    return 1;
  }
  std::fflush(stdout);
  _exit(0);
}

double PeakMiB(const rusage& used) { return static_cast<double>(used.ru_maxrss) / 1024.0; }

// Runs a child to its end: its peak resident memory and what it said.
double RunChild(const std::vector<std::string>& command, std::string& said) {
  const pp::bench::Child child = pp::bench::Spawn(command);
  said = pp::bench::ReadUntil(child, "");
  return PeakMiB(pp::bench::Reap(child, command[0]));
}

void Expect(bool reached, const std::string& said, const char* where) {
  if (!reached) throw std::runtime_error(std::string("the game did not reach ") + where + ": " + said);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && (std::string(argv[1]) == kMenuChildOption || std::string(argv[1]) == kDayChildOption)) {
    return RunGame(argv[2], std::string(argv[1]) == kDayChildOption);
  }
  const fs::path dataFile = argc > 1 ? argv[1] : PP_DEFAULT_GAMEDATA;
  const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
  setenv("SDL_VIDEODRIVER", std::getenv("DISPLAY") != nullptr ? "x11" : "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  try {
    const fs::path work = fs::temp_directory_path() / ("pp_bench_game_memory." + std::to_string(getpid()));
    fs::create_directories(work);
    fs::copy_file(dataFile, work / "gamedata.dts", fs::copy_options::overwrite_existing);
    // The game keeps its best scores in the player's data folder: one of
    // its own here, not the user's.
    setenv("XDG_DATA_HOME", (work / "data").c_str(), 1);
    const std::string self = fs::canonical("/proc/self/exe").string();
    std::vector<double> bare, menu, day;
    for (int round = 0; round < rounds; ++round) {
      std::string said;
      bare.push_back(RunChild({PP_BARE_FIRST_FRAME}, said));
      menu.push_back(RunChild({self, kMenuChildOption, work.string()}, said));
      Expect(said.find("state 1") != std::string::npos, said, "the menu");
      day.push_back(RunChild({self, kDayChildOption, work.string()}, said));
      Expect(said.find("state 2") != std::string::npos || said.find("state 3") != std::string::npos,
             said, "a day");
    }
    fs::remove_all(work);
    const double bareMiB = Median(bare), menuMiB = Median(menu), dayMiB = Median(day);
    std::printf("peak resident memory, median of %d runs each (MiB), video driver %s\n", rounds,
                std::getenv("SDL_VIDEODRIVER"));
    std::printf("%-28s %8.1f\n", "bare SDL + GL, first frame", bareMiB);
    std::printf("%-28s %8.1f   game's own %6.1f\n", "game, logo and menu", menuMiB, menuMiB - bareMiB);
    std::printf("%-28s %8.1f   game's own %6.1f\n", "game, menu and a day", dayMiB, dayMiB - bareMiB);
    std::printf("aim: the game's own share at most 40 MiB\n");
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "pp_bench_game_memory: %s\n", failure.what());
    return 1;
  }
  return 0;
}
