// The game data file, held open while the game loads its assets: every model,
// texture, sound and the music is read through OpenAssetStream and
// AssetExists, never from the disk.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "quillstack/quillstack.h"

namespace pp::assets {

class GameDataFile {
 public:
  // Loads the data file and widens its first table's selection range to all
  // records (MasterWarn (true)), so that Find reaches every entry. A file that
  // fails to load is reported by the record store (its message box) and
  // leaves no entries. texturesOn is the texture setting: when off, bitmaps
  // other than the order board are refused.
  GameDataFile(const std::string& path, bool texturesOn);

  // The asset's bytes, owned by the caller; none when the name is refused by
  // the texture setting or the file holds no entry for it. Raises AssetError
  // when the entry is corrupt.
  std::optional<std::vector<std::uint8_t>> OpenAssetStream(std::string_view name);
  bool AssetExists(std::string_view name);

  qs::TQuillstack& Database() { return data_; }

 private:
  bool RefusedByTextureSetting(std::string_view name) const;
  // Index of the entry for name in the first table, or none.
  std::optional<std::uint32_t> FindEntry(std::string_view name);

  qs::TQuillstack data_;
  bool texturesOn_;
};

}  // namespace pp::assets
