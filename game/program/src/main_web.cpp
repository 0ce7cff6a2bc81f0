// PattyPanic in the browser. The page starts it once the data file is in
// the module's file system and the player's storage is loaded; the game
// then runs as on the desktop from its settings file, in the canvas. The
// desktop's check for the settings tool beside the game does not apply:
// the page's own settings panel stands in for it.
#include <SDL.h>
#include <emscripten.h>

#include <string>

#include "pp/program/game_shell.h"
#include "error_box.h"
#include "pp/play/game_state.h"
#include "pp/settings/settings_schema.h"

namespace {

pp::program::GameShell* shell = nullptr;

}  // namespace

// The game's state and the caption it shows ("DAY 1", "GAME OVER"; empty
// while none is shown), as "<state>|<caption>": what the page's checks
// wait for, as the desktop's tests wait for what the screen shows.
extern "C" EMSCRIPTEN_KEEPALIVE const char* pp_web_status() {
  static std::string status;
  if (shell == nullptr) return "";
  const pp::frame::TKitchen& kitchen = shell->Kitchen();
  status = std::string(pp::play::GameStateName(kitchen.State.GameState)) + "|" +
           (kitchen.Objects.Day.Visible ? kitchen.Objects.Day.Text : "");
  return status.c_str();
}

int main(int, char**) {
  using namespace pp;
  SDL_SetHint(SDL_HINT_APP_NAME, program::kApplicationTitle);
  // The shell lives for the page's life: the main loop returns to the
  // browser, not here.
  shell = new program::GameShell(settings::ProgramFolder());
  return shell->Run();
}
