// The entry format: encode, decode, and every way a stream can be damaged.
#include <gtest/gtest.h>
#include <zlib.h>

#include "pp/assets/asset_entry.h"

namespace pp::assets {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Of(const std::string& text) { return Bytes(text.begin(), text.end()); }

// A zlib stream of exactly these bytes (length prefix included by the caller).
Bytes Deflated(const Bytes& plain) {
  uLongf size = compressBound(static_cast<uLong>(plain.size()));
  Bytes out(size);
  // Uses level 9, like the encoder, so tests can wrap any plain bytes, including a length prefix
  // that disagrees with the body.
  compress2(out.data(), &size, plain.data(), static_cast<uLong>(plain.size()), 9);
  out.resize(size);
  return out;
}

// Writes the prefix little-endian, as the encoder does: n = -1 gives FF FF FF FF. The body follows
// unchanged.
Bytes WithLength(std::int32_t n, const std::string& body) {
  std::string plain(4, '\0');
  for (int i = 0; i < 4; ++i) plain[i] = static_cast<char>(static_cast<std::uint32_t>(n) >> (8 * i));
  return Of(plain + body);
}

TEST(AssetEntry, RoundTripsAnyBytes) {
  Bytes all;
  // 100000 varied bytes, beside the empty case and the 4-byte case.
  for (int i = 0; i < 100000; ++i) all.push_back(static_cast<std::uint8_t>(i * 7919 >> 3));
  for (const Bytes& bytes : {Bytes{}, Of("RIFF"), all}) {
    EXPECT_EQ(DecodeAssetEntry(EncodeAssetEntry(bytes)), bytes);
  }
}

TEST(AssetEntry, IsAZlibStreamOfTheLengthAndTheBytes) {
  const Bytes entry = EncodeAssetEntry(Of("hello"));
  Bytes plain(64);
  uLongf size = plain.size();
  ASSERT_EQ(uncompress(plain.data(), &size, entry.data(), static_cast<uLong>(entry.size())), Z_OK);
  plain.resize(size);
  EXPECT_EQ(plain, WithLength(5, "hello"));
  EXPECT_EQ(EncodeAssetEntry(Of("hello")), entry);  // deterministic
}

TEST(AssetEntry, DamagedStreamsAreRefusedWithAReason) {
  Bytes flipped = EncodeAssetEntry(Of(std::string(1000, 'x') + "tail"));
  // The last four bytes of a zlib stream are its Adler-32 checksum. Damage there leaves the
  // compressed data intact, so only the final check fails.
  flipped[flipped.size() - 2] ^= 0x40;  // inside the checksum
  Bytes cut = EncodeAssetEntry(Of(std::string(5000, 'y')));
  // Half the stream keeps its valid header, so decoding fails by running out of input, not on a
  // bad header.
  cut.resize(cut.size() / 2);
  Bytes trailing = EncodeAssetEntry(Of("abc"));
  // One zero byte after the stream's end.
  trailing.push_back(0);
  // Each case pairs a damage with the exact message expected. "shorter than its length" holds two
  // bytes in all, so not even its prefix is complete. The 0x7FFFFFFF case is caught by the ratio
  // check before any allocation.
  const struct {
    const char* damage;
    Bytes entry;
    std::string error;
  } cases[] = {
      {"empty", {}, "entry is cut short"},
      {"not zlib", Of("this is not a zlib stream"), "entry is corrupt: incorrect header check"},
      {"cut in half", cut, "entry is cut short"},
      {"checksum damaged", flipped, "entry is corrupt: incorrect data check"},
      {"declares more than it holds", Deflated(WithLength(10, "abc")), "entry holds 3 of its declared 10 bytes"},
      {"holds more than it declares", Deflated(WithLength(2, "abc")), "entry holds more than its declared 2 bytes"},
      {"negative length", Deflated(WithLength(-1, "abc")), "entry declares a negative length"},
      {"length beyond any stream", Deflated(WithLength(0x7FFFFFFF, "")),
       "entry declares 2147483647 bytes, more than its stream can hold"},
      {"shorter than its length", Deflated(Of("ab")), "entry ends before its length"},
      {"bytes after the end", trailing, "entry has bytes after its end"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.damage);
    try {
      DecodeAssetEntry(c.entry);
      // Reached only if the damaged entry decoded without an error.
      ADD_FAILURE() << "accepted";
    } catch (const AssetError& error) {
      EXPECT_EQ(std::string(error.what()), c.error);
    }
  }
}

}  // namespace
}  // namespace pp::assets
