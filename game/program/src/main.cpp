// PattyPanic: the game. It reads no command line but --help and --version;
// everything it needs lies beside it: the data file, the settings tool and
// the settings it wrote.
#include <SDL.h>

#include <cstdio>

#include "pp/program/game_shell.h"
#include "error_box.h"
#include "pp/program/installation.h"
#include "pp/settings/command_line.h"
#include "pp/settings/settings_schema.h"
#include "pp/codepage/windows1252.h"
#include "window_identity.h"

int main(int argc, char** argv) {
  using namespace pp;
  const settings::ProgramDescription description{
      program::kGameCommand,
      "Patty Panic, a first-person arcade game in a burger factory. Its data\n"
      "file and the settings tool lie beside it; the settings tool chooses the\n"
      "language and the graphics options.\n"};
  if (const auto text = settings::InformationRequested({argv + 1, argv + argc}, description)) {
    std::fputs(text->c_str(), stdout);
    return 0;
  }
  SDL_SetHint(SDL_HINT_APP_NAME, program::kApplicationTitle);
  program::NameWindowClass();
  const std::filesystem::path folder = settings::ProgramFolder();
  if (const std::optional<std::string> problem = program::CheckInstallation(folder)) {
    program::ShowErrorBox(codepage::Windows1252ToUtf8(*problem));
    return 1;
  }
  program::GameShell shell(folder);
  return shell.Run();
}
