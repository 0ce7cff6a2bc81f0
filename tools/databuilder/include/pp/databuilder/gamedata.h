// The game data: every asset the game reads from gamedata.dts, written as
// files into a staging folder that qstool packs (one record per file, found
// by the name before its first ".").
#pragma once

#include <string>
#include <vector>

namespace pp::databuilder {

// The staging file names, in a fixed order. The three HUD pictures are PNG
// files whose names do not contain "bmp", so the game's textures-off option
// never refuses them.
inline constexpr const char* kTitleLogoFile = "titlelogo.png";
inline constexpr const char* kMakerLogoFile = "makerlogo.png";
inline constexpr const char* kHudFontFile = "hudfont.png";
std::vector<std::string> GameDataFileNames();

// Writes every file into `dir` (created if missing) and removes any other
// file there, so the folder holds exactly the data file's entries. Throws
// std::runtime_error on a failure.
void WriteGameData(const std::string& dir);

// A picture of every texture and HUD picture side by side, for people to
// look at (not part of the data file).
void WriteContactSheet(const std::string& dir, const std::string& path);

}  // namespace pp::databuilder
