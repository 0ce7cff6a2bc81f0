/*
 * Serves asset bytes from the loaded data file. Every lookup first applies the texture setting,
 * then searches FileName in the first table using the name's text before its first ".". Find
 * returning an index at or past RecordCount means the name is not there. OpenAssetStream moves the
 * table's cursor to the record it found, decodes that record's FileData, and rethrows any decoding
 * error with the asset's name in front.
 */
#include "pp/assets/game_data_file.h"

#include "pp/assets/asset_entry.h"
#include "pp/assets/asset_names.h"
#include "pp/assets/data_file_schema.h"

namespace pp::assets {

GameDataFile::GameDataFile(const std::string& path, bool texturesOn) : texturesOn_(texturesOn) {
  data_.Load(path);
  // Only the first table is ever used. A file that failed to load has no tables, so every later
  // lookup answers none.
  if (!data_.Tables().empty()) data_.Tables()[0]->MasterWarn(true);
}

// With textures off, bitmaps are not delivered, except the order board,
// without which the game cannot show its orders.
bool GameDataFile::RefusedByTextureSetting(std::string_view name) const {
  // The search for "bmp" is case-sensitive and looks anywhere in the name. So "WALL.BMP" passes,
  // while "board.bmp.bmp" is refused because only the exact name BOARD.BMP, in any case, is
  // exempt.
  return !texturesOn_ && name.find("bmp") != std::string_view::npos && UpperAscii(name) != "BOARD.BMP";
}

std::optional<std::uint32_t> GameDataFile::FindEntry(std::string_view name) {
  if (RefusedByTextureSetting(name) || data_.Tables().empty()) return std::nullopt;
  qs::TQuillstackTable& table = *data_.Tables()[0];
  // The key is passed with its case as written, e.g. "FACTORY.3ds" searches for "FACTORY".
  const std::uint32_t index = table.Find(kFileNameField, AssetKey(name), 0);
  if (index >= table.RecordCount()) return std::nullopt;
  return index;
}

std::optional<std::vector<std::uint8_t>> GameDataFile::OpenAssetStream(std::string_view name) {
  const auto index = FindEntry(name);
  if (!index) return std::nullopt;
  qs::TQuillstackTable& table = *data_.Tables()[0];
  // This moves the table's shared cursor, so the two field reads below return this record.
  table.Point(*index);
  const auto* data = static_cast<const std::uint8_t*>(table.GetFieldRawData(kFileDataField));
  const std::int32_t size = table.GetRawDataSize(kFileDataField);
  // A record with no raw data, or empty raw data, is refused before decoding.
  if (!data || size <= 0) throw AssetError("asset \"" + std::string(name) + "\" has no data");
  try {
    return DecodeAssetEntry({data, static_cast<std::size_t>(size)});
  } catch (const AssetError& error) {
    throw AssetError("asset \"" + std::string(name) + "\": " + error.what());
  }
}

bool GameDataFile::AssetExists(std::string_view name) { return FindEntry(name).has_value(); }

}  // namespace pp::assets
