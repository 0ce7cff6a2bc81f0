// One entry of the game data file: the FileData of a record is a zlib stream
// (with its zlib header) that inflates to a 4-byte little-endian signed
// length n followed by exactly n bytes, the asset file's bytes.
#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

namespace pp::assets {

class AssetError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Always compressed at the same level, so the same bytes give the same entry.
std::vector<std::uint8_t> EncodeAssetEntry(std::span<const std::uint8_t> fileBytes);

// The asset file's bytes. A stream that is corrupt, cut short, fails its
// checksum, or inflates to more or fewer bytes than it declares raises
// AssetError; memory is allocated only for bytes the stream really holds.
std::vector<std::uint8_t> DecodeAssetEntry(std::span<const std::uint8_t> entry);

}  // namespace pp::assets
