// The player's data folder: where the game keeps what it writes for the
// player (the best scores), beside the settings folder's rule
// (settings_schema.h). Unlike the settings it never lies in the program
// folder: a table of scores belongs to the player, not to one copy of the
// game.
#pragma once

#include <filesystem>

#include "pp/settings/settings_schema.h"

namespace pp::settings {

// "PattyPanic" in %APPDATA% on Windows; on Linux "pattypanic" in
// $XDG_DATA_HOME, or in $HOME/.local/share when that is unset, empty or
// not an absolute path. Empty when none of these is usable. Only absolute
// paths count.
std::filesystem::path ChooseDataFolder(const TPlayerFolders& player,
                                       const std::filesystem::path& xdgDataHome);

// The rule above on the environment; made when missing (on Linux private to
// the player, as the XDG rules ask). A folder that cannot be made is
// returned all the same: the save that follows reports the failure.
std::filesystem::path PrepareDataFolder();

}  // namespace pp::settings
