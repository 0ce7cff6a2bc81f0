#include "pp/settings/data_folder.h"

#include <cstdlib>

#include "player_folder_names.h"
#include "settings_platform.h"

namespace pp::settings {

std::filesystem::path ChooseDataFolder(const TPlayerFolders& player,
                                       const std::filesystem::path& xdgDataHome) {
  if (player.AppData.is_absolute()) return player.AppData / detail::kAppDataFolderName;
  if (xdgDataHome.is_absolute()) return xdgDataHome / detail::kXdgFolderName;
  if (player.Home.is_absolute()) return player.Home / ".local" / "share" / detail::kXdgFolderName;
  return {};
}

// $XDG_DATA_HOME is read here rather than with the other variables: only
// this rule asks for it, and on Windows %APPDATA% comes first, so its
// 8-bit reading there never decides anything.
std::filesystem::path PrepareDataFolder() {
  const char* xdgDataHome = std::getenv("XDG_DATA_HOME");
  const std::filesystem::path folder =
      ChooseDataFolder(detail::PlayerFoldersFromEnvironment(),
                       xdgDataHome ? std::filesystem::path(xdgDataHome) : std::filesystem::path());
  if (!folder.empty()) detail::MakePlayerFolder(folder);
  return folder;
}

}  // namespace pp::settings
