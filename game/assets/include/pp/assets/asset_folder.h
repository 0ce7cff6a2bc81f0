// A folder of asset files opened the way the game opens the data file: an
// asset is found by its name's lookup key (asset_names.h), so a folder the
// data builder writes, or qstool unpacks, answers the same names the packed
// file does. For the tools and tests that work on the unpacked files.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace pp::assets {

class AssetFolder {
 public:
  explicit AssetFolder(std::filesystem::path folder) : folder_(std::move(folder)) {}

  // The bytes of the file whose lookup key is the name's; none when the
  // folder holds no such file. Raises AssetError when the file cannot be
  // read. Two files with the same key cannot be packed, so the first one
  // the folder lists is as good as any.
  std::optional<std::vector<std::uint8_t>> OpenAssetStream(std::string_view name) const;
  bool AssetExists(std::string_view name) const;

 private:
  std::optional<std::filesystem::path> FindFile(std::string_view name) const;

  std::filesystem::path folder_;
};

}  // namespace pp::assets
