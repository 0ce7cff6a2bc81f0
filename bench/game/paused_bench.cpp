// Processor use of a paused game: the program's own GameShell::Run in a
// 640 x 480 window (a folder holding only the data file, so the default
// settings), paused the way losing the focus pauses it, against a bare SDL
// program that has drawn one frame and waits for its next event in
// SDL_WaitEvent, in the same run.
//
// The drivers are the environment's SDL_VIDEODRIVER and SDL_AUDIODRIVER,
// offscreen and dummy when unset. The paused game goes on playing its
// music (the dummy driver still has it rendered); an audio driver that does
// not exist gives the silent game. The video driver matters most:
// offscreen, SDL_WaitEvent cannot block and looks for events every
// millisecond, bare program included; under X11 (xvfb-run with
// SDL_VIDEODRIVER=x11) it blocks unless game controllers are open, which is
// the figure a player's desktop gives.
//
// Both are driven by SDL timers: the game runs for a second (its figure is
// printed for scale), then gets a focus-lost event, settles for half a
// second, and is measured for the paused span; then a quit event ends it.
// Processor use is the whole process's (every thread: the rasteriser's,
// SDL's) per second of wall time, in per cent of one core.
//
// Aim: a paused game uses at most 2 % of a core.
//
//   build/bin/pp_bench_game_paused [path/to/gamedata.dts [seconds paused]]
#include <SDL.h>
#include <epoxy/gl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "pp/program/game_shell.h"

namespace {

namespace fs = std::filesystem;

struct Sample {
  double wall = 0, cpu = 0;  // seconds
};

Sample Now() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto seconds = [](const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
  };
  const auto wall = std::chrono::steady_clock::now().time_since_epoch();
  return {std::chrono::duration<double>(wall).count(),
          seconds(usage.ru_utime) + seconds(usage.ru_stime)};
}

double CorePercent(const Sample& from, const Sample& to) {
  return 100.0 * (to.cpu - from.cpu) / (to.wall - from.wall);
}

void Push(const SDL_Event& event) {
  SDL_Event copy = event;
  SDL_PushEvent(&copy);
}

// The timeline one side goes through, one step per timer call: running,
// paused, settled, measured, quit. The timer thread runs it.
struct Timeline {
  unsigned windowId = 0;
  double pausedSeconds = 0;
  int step = 0;
  Sample runningFrom, runningTo, pausedFrom, pausedTo;

  // Milliseconds to the next step; 0 ends the timer.
  Uint32 Next() {
    switch (step++) {
      case 0: runningFrom = Now(); return 1000;
      case 1: {
        runningTo = Now();
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.windowID = windowId;
        event.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
        Push(event);
        return 500;
      }
      case 2: pausedFrom = Now(); return static_cast<Uint32>(pausedSeconds * 1000);
      default: {
        pausedTo = Now();
        SDL_Event event{};
        event.type = SDL_QUIT;
        Push(event);
        return 0;
      }
    }
  }

  static Uint32 OnTimer(Uint32, void* timeline) { return static_cast<Timeline*>(timeline)->Next(); }
  void Begin() { SDL_AddTimer(10, OnTimer, this); }
};

// The game shows its window during start-up: the timeline starts then.
int OnWindowShown(void* timeline, SDL_Event* event) {
  if (event->type == SDL_WINDOWEVENT && event->window.event == SDL_WINDOWEVENT_SHOWN) {
    auto& line = *static_cast<Timeline*>(timeline);
    if (line.step == 0 && line.windowId == 0) {
      line.windowId = event->window.windowID;
      line.Begin();
    }
  }
  return 1;
}

void RunGame(const fs::path& folder, Timeline& timeline) {
  SDL_AddEventWatch(OnWindowShown, &timeline);
  pp::program::GameShell shell(folder);
  const int exitCode = shell.Run();
  SDL_DelEventWatch(OnWindowShown, &timeline);
  if (exitCode != 0 || timeline.step < 4) {
    throw std::runtime_error("the game did not run its course");
  }
}

// A bare program: a GL window with one frame drawn, then SDL_WaitEvent
// until it is told to quit. Its "running" second only waits too.
void RunBare(Timeline& timeline) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw std::runtime_error(SDL_GetError());
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                        640, 480, SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
  SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
  if (!context) throw std::runtime_error(SDL_GetError());
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  SDL_GL_SwapWindow(window);
  timeline.windowId = SDL_GetWindowID(window);
  timeline.Begin();
  SDL_Event event;
  while (SDL_WaitEvent(&event) && event.type != SDL_QUIT) {
  }
  SDL_GL_DeleteContext(context);
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace

int main(int argc, char** argv) {
  const fs::path dataFile = fs::absolute(argc > 1 ? argv[1] : PP_DEFAULT_GAMEDATA);
  const double pausedSeconds = argc > 2 ? std::max(1.0, std::atof(argv[2])) : 5.0;
  char pattern[] = "/tmp/pp_bench_game_paused.XXXXXX";
  if (!mkdtemp(pattern)) {
    std::perror("pp_bench_game_paused");
    return 1;
  }
  const fs::path folder = pattern;
  int result = 0;
  try {
    fs::create_symlink(dataFile, folder / "gamedata.dts");
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // The timers outlive both sides' video systems.
    if (SDL_Init(SDL_INIT_TIMER | SDL_INIT_EVENTS) != 0) throw std::runtime_error(SDL_GetError());
    Timeline bare, game;
    bare.pausedSeconds = game.pausedSeconds = pausedSeconds;
    RunBare(bare);
    RunGame(folder, game);
    std::printf("processor use, per cent of one core (all threads), paused for %.0f s\n",
                pausedSeconds);
    std::printf("%-10s %10s %10s\n", "", "game", "bare");
    std::printf("%-10s %9.1f%% %10s\n", "running", CorePercent(game.runningFrom, game.runningTo),
                "-");
    std::printf("%-10s %9.2f%% %9.2f%%\n", "paused", CorePercent(game.pausedFrom, game.pausedTo),
                CorePercent(bare.pausedFrom, bare.pausedTo));
    std::printf("aim: paused at most 2 %% of a core\n");
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "pp_bench_game_paused: %s\n", failure.what());
    result = 1;
  }
  SDL_Quit();
  fs::remove_all(folder);
  return result;
}
