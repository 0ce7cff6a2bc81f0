/*
 * Finds asset files in a folder by comparing the LookupKey of each regular file's name with the
 * key of the requested name. The folder is listed afresh on every call. OpenAssetStream reads the
 * matching file whole, in binary.
 */
#include "pp/assets/asset_folder.h"

#include <fstream>
#include <iterator>

#include "pp/assets/asset_entry.h"
#include "pp/assets/asset_names.h"

namespace pp::assets {

std::optional<std::filesystem::path> AssetFolder::FindFile(std::string_view name) const {
  const std::string key = LookupKey(name);
  // directory_iterator throws std::filesystem::filesystem_error when the folder cannot be listed.
  for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
    if (entry.is_regular_file() && LookupKey(entry.path().filename().string()) == key) return entry.path();
  }
  return std::nullopt;
}

std::optional<std::vector<std::uint8_t>> AssetFolder::OpenAssetStream(std::string_view name) const {
  const auto path = FindFile(name);
  if (!path) return std::nullopt;
  std::ifstream in(*path, std::ios::binary);
  std::vector<std::uint8_t> bytes(std::istreambuf_iterator<char>(in), {});
  // A failed read sets badbit, and that becomes AssetError.
  if (in.bad()) throw AssetError("cannot read " + path->string());
  return bytes;
}

bool AssetFolder::AssetExists(std::string_view name) const { return FindFile(name).has_value(); }

}  // namespace pp::assets
