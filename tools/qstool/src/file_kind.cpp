// Recognising an asset's kind from its first bytes, so that unpack can give
// each file back its extension.
#include <algorithm>
#include <array>
#include <string_view>

#include "pp/qstool/qstool.h"

namespace pp::qstool {
namespace {

bool StartsWith(std::span<const std::uint8_t> bytes, std::size_t at, std::string_view magic) {
  return bytes.size() >= at + magic.size() &&
         std::equal(magic.begin(), magic.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at),
                    [](char m, std::uint8_t b) { return static_cast<std::uint8_t>(m) == b; });
}

std::uint32_t U32At(std::span<const std::uint8_t> bytes, std::size_t at) {
  return std::uint32_t{bytes[at]} | std::uint32_t{bytes[at + 1]} << 8 | std::uint32_t{bytes[at + 2]} << 16 |
         std::uint32_t{bytes[at + 3]} << 24;
}

// "BM" alone is too common; the info header that follows has one of a few sizes.
bool IsBitmap(std::span<const std::uint8_t> bytes) {
  if (!StartsWith(bytes, 0, "BM") || bytes.size() < 18) return false;
  constexpr std::array<std::uint32_t, 7> kInfoHeaderSizes = {12, 40, 52, 56, 64, 108, 124};
  return std::ranges::find(kInfoHeaderSizes, U32At(bytes, 14)) != kInfoHeaderSizes.end();
}

// ProTracker modules carry their channel tag at offset 1080.
bool IsTrackerModule(std::span<const std::uint8_t> bytes) {
  for (const char* tag : {"M.K.", "M!K!", "FLT4", "FLT8", "4CHN", "6CHN", "8CHN"}) {
    if (StartsWith(bytes, 1080, tag)) return true;
  }
  return false;
}

// A 3DS file is one main chunk, id 0x4D4D, whose length covers the file.
bool Is3ds(std::span<const std::uint8_t> bytes) {
  return StartsWith(bytes, 0, "\x4D\x4D") && bytes.size() >= 6 && U32At(bytes, 2) >= 6 &&
         U32At(bytes, 2) <= bytes.size();
}

}  // namespace

std::string ExtensionFor(std::span<const std::uint8_t> bytes) {
  if (StartsWith(bytes, 0, "\x89PNG\r\n\x1A\n")) return ".png";
  if (IsBitmap(bytes)) return ".bmp";
  if (StartsWith(bytes, 0, "RIFF") && StartsWith(bytes, 8, "WAVE")) return ".wav";
  if (StartsWith(bytes, 0, "Extended Module: ")) return ".xm";
  if (IsTrackerModule(bytes)) return ".mod";
  if (Is3ds(bytes)) return ".3ds";
  return "";
}

}  // namespace pp::qstool
