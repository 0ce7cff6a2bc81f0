// Writing a game data file from named files.
//
// The file's table and fields are in data_file_schema.h: the name before its
// first "." and the file's entry (asset_entry.h). Lookups match names
// without regard to ASCII letter case, so two files whose names before the
// first "." differ only in case, or not at all, cannot both be stored.
//
// The output is deterministic: records are stored sorted by name and each
// entry is compressed at a fixed level, so the same files give the same bytes
// whatever order they come in.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pp::assets {

struct AssetSource {
  std::string fileName;  // with its extension, without a folder
  std::vector<std::uint8_t> bytes;
};

// Raises AssetError for a name that cannot be stored or looked up, for two
// files with the same key, and when the record store reports a failure (the
// old file at path is then left as it was).
void WriteGameDataFile(const std::vector<AssetSource>& files, const std::string& path);

}  // namespace pp::assets
