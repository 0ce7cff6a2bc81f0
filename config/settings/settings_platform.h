// What the settings library asks of the operating system, one implementation
// per system (settings_platform_posix.cpp, settings_platform_win32.cpp), so
// that the rules in settings_schema.cpp and software_mode.cpp read the same
// everywhere.
#pragma once

#include <filesystem>

#include "pp/settings/settings_schema.h"

namespace pp::settings::detail {

// The running program's own file; empty when the system does not say.
std::filesystem::path RunningProgramFile();

// What this system can tell about the program folder.
TProgramFolderFacts ProgramFolderFacts(const std::filesystem::path& folder);

// The player's folders as the environment names them.
TPlayerFolders PlayerFoldersFromEnvironment();

// Makes the player's settings folder (and the parents it lacks). False when
// it could not be made.
bool MakePlayerFolder(const std::filesystem::path& folder);

// Renames `from` to `to` unless a file named `to` exists, also one that
// appears between a caller's check and the rename. False when nothing was
// renamed.
bool RenameWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace pp::settings::detail
