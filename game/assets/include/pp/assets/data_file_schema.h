// The game data file "gamedata.dts": its one table and two fields. The data
// builder and qstool write the file and the game reads it; all three go
// through these names so they agree on every name and width.
//
// The file is a Quillstack database. Readers take the first table whatever
// its name; the writer creates it as "Assets":
//
//   order  field     type      width  meaning
//   1      FileName  text      255    the asset's name before its first "."
//   2      FileData  raw data         the asset's entry (asset_entry.h)
//
// Lookups match FileName without regard to ASCII letter case
// (asset_names.h).
#pragma once

#include <cstddef>

namespace pp::assets {

inline constexpr const char* kDataTableName = "Assets";
inline constexpr const char* kFileNameField = "FileName";
inline constexpr const char* kFileDataField = "FileData";
// The name as AddField takes it: a text field carries its width.
inline constexpr const char* kFileNameDeclared = "FileName(255)";
inline constexpr std::size_t kFileNameWidth = 255;

}  // namespace pp::assets
