#include "pp/assets/game_data_file.h"

#include "pp/assets/asset_entry.h"
#include "pp/assets/asset_names.h"
#include "pp/assets/data_file_schema.h"

namespace pp::assets {

TGameDataFile::TGameDataFile(const std::string& path, bool texturesOn) : FTexturesOn(texturesOn) {
  FData.Load(path);
  if (!FData.Tables().empty()) FData.Tables()[0]->MasterWarn(true);
}

// With textures off, bitmaps are not delivered, except the order board,
// without which the game cannot show its orders.
bool TGameDataFile::RefusedByTextureSetting(std::string_view name) const {
  return !FTexturesOn && name.find("bmp") != std::string_view::npos && UpperAscii(name) != "BOARD.BMP";
}

std::optional<std::uint32_t> TGameDataFile::FindEntry(std::string_view name) {
  if (RefusedByTextureSetting(name) || FData.Tables().empty()) return std::nullopt;
  qs::TQuillstackTable& table = *FData.Tables()[0];
  const std::uint32_t index = table.Find(kFileNameField, AssetKey(name), 0);
  if (index >= table.RecordCount()) return std::nullopt;
  return index;
}

std::optional<std::vector<std::uint8_t>> TGameDataFile::OpenAssetStream(std::string_view name) {
  const auto index = FindEntry(name);
  if (!index) return std::nullopt;
  qs::TQuillstackTable& table = *FData.Tables()[0];
  table.Point(*index);
  const auto* data = static_cast<const std::uint8_t*>(table.GetFieldRawData(kFileDataField));
  const std::int32_t size = table.GetRawDataSize(kFileDataField);
  if (!data || size <= 0) throw TAssetError("asset \"" + std::string(name) + "\" has no data");
  try {
    return DecodeAssetEntry({data, static_cast<std::size_t>(size)});
  } catch (const TAssetError& error) {
    throw TAssetError("asset \"" + std::string(name) + "\": " + error.what());
  }
}

bool TGameDataFile::AssetExists(std::string_view name) { return FindEntry(name).has_value(); }

}  // namespace pp::assets
