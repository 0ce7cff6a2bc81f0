// The main loop in the browser: the page's animation callback runs one turn
// a display frame (requestAnimationFrame, which the browser stops for a
// hidden tab), so the game never blocks the page. A paused game pumps the
// events and draws nothing, as the desktop's loop sleeps.
#include <emscripten.h>

#include "pp/platform/platform.h"

namespace pp::platform {
namespace {

struct MainLoop {
  Platform* platform;
  std::function<bool()> exitRequested;
  std::function<void()> step;
  std::function<bool()> paused;
};

void Turn(void* argument) {
  MainLoop& loop = *static_cast<MainLoop*>(argument);
  if (!loop.exitRequested()) {
    loop.platform->PumpEvents();
    if (!loop.exitRequested() && !(loop.paused && loop.paused())) loop.step();
  }
  // The loop's end is the program's end, as returning from main is on the
  // desktop: the page hears of it through the module's onExit.
  if (loop.exitRequested()) {
    emscripten_cancel_main_loop();
    emscripten_force_exit(0);
  }
}

}  // namespace

void Platform::RunMainLoop(const std::function<bool()>& exitRequested,
                           const std::function<void()>& step, const std::function<bool()>& paused) {
  // Lives as long as the page: the browser calls Turn after this returns
  // to it.
  static MainLoop loop;
  loop = {this, exitRequested, step, paused};
  // 0: the browser's own frame rate; true: does not return to the caller.
  emscripten_set_main_loop_arg(Turn, &loop, 0, true);
}

}  // namespace pp::platform
