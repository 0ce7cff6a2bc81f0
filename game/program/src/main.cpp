// PattyPanic: the game. It reads no command line; everything it needs lies
// beside it: the data file, the settings tool and the settings it wrote.
#include <SDL.h>

#include "game_shell.h"
#include "message_box.h"
#include "pp/program/installation.h"
#include "pp/settings/settings_schema.h"
#include "pp/text/windows1252.h"

int main(int, char**) {
  using namespace pp;
  SDL_SetHint(SDL_HINT_APP_NAME, program::kApplicationTitle);
  const std::filesystem::path folder = settings::ProgramFolder();
  if (const std::optional<std::string> problem = program::CheckInstallation(folder)) {
    program::ShowErrorBox(text::Windows1252ToUtf8(*problem));
    return 1;
  }
  program::GameShell shell(folder);
  return shell.Run();
}
