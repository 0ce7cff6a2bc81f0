// The start-up check: the game data file and the settings tool must lie in
// the game's own folder. The messages are bilingual (English, LF CR LF CR,
// Portuguese), each paragraph ending with the game's web address; they are
// Windows-1252, like every text of the game.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace pp::program {

inline constexpr const char* kGameDataFileName = "gamedata.dts";
// The settings tool's program file, as it is named on this system, and the
// command a player starts the game with (on Linux, the package's launcher).
#ifdef _WIN32
inline constexpr const char* kConfigToolFileName = "config.exe";
inline constexpr const char* kGameCommand = "PattyPanic.exe";
#else
inline constexpr const char* kConfigToolFileName = "config";
inline constexpr const char* kGameCommand = "pattypanic";
#endif

// The message for a missing required file, naming it.
std::string MissingFileMessage(const std::string& fileName);

// Nothing when both files are in `programFolder`; else the message for the
// first one missing (the data file is checked first, and alone when it is
// missing).
std::optional<std::string> CheckInstallation(const std::filesystem::path& programFolder);

}  // namespace pp::program
