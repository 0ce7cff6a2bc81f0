/*
 * Turns an asset's bytes into an entry and back. EncodeAssetEntry puts a 4-byte little-endian
 * length in front of the bytes and compresses the whole buffer with one compress2 call.
 * DecodeAssetEntry reads the stream through Inflater in three stages: first the 4-byte prefix,
 * then exactly the declared number of bytes into a buffer sized from that prefix, then a one-byte
 * probe that confirms the stream ends there. Before anything is allocated, the declared length is
 * checked against the entry's size times kMaxInflateRatio, so a small entry cannot demand a huge
 * buffer.
 */
#include "pp/assets/asset_entry.h"

#include <zlib.h>

#include <algorithm>
#include <limits>
#include <string>

namespace pp::assets {
namespace {

// Changing this level changes every entry the writer produces, and so the bytes of every data
// file.
constexpr int kCompressionLevel = 9;
// deflate never shrinks data by more than about 1032 to 1, so no honest
// stream inflates beyond this many bytes per input byte.
constexpr std::size_t kMaxInflateRatio = 1032;

// Wraps one z_stream over a fixed input. Each Inflate call continues where the last one stopped,
// so output can be pulled in pieces of any size. Copying is deleted because inflateEnd must free
// zlib's state exactly once.
class Inflater {
 public:
  // The input must outlive the Inflater, because next_in points straight into it. The const_cast
  // is needed only because zlib's field is not const. DecodeAssetEntry refuses input too large for
  // uInt before it gets here.
  explicit Inflater(std::span<const std::uint8_t> input) {
    FStream.next_in = const_cast<Bytef*>(input.data());
    FStream.avail_in = static_cast<uInt>(input.size());
    if (inflateInit(&FStream) != Z_OK) throw AssetError("cannot start inflating an entry");
  }
  ~Inflater() { inflateEnd(&FStream); }
  Inflater(const Inflater&) = delete;
  Inflater& operator=(const Inflater&) = delete;

  // Inflates into [into, into + count); gives how many bytes came out and
  // whether the stream ended (its checksum verified).
  std::size_t Inflate(std::uint8_t* into, std::size_t count, bool& ended) {
    FStream.next_out = into;
    FStream.avail_out = static_cast<uInt>(count);
    const int result = inflate(&FStream, Z_NO_FLUSH);
    // The output is the space given minus the space left: count 4 with avail_out 1 left gives 3.
    const std::size_t produced = count - FStream.avail_out;
    ended = result == Z_STREAM_END;
    if (result == Z_OK || ended) return produced;
    // No output and no input left means zlib wanted more input than the entry holds. An empty
    // entry lands here on the first call.
    if (result == Z_BUF_ERROR && produced == 0 && FStream.avail_in == 0) {
      throw AssetError("entry is cut short");
    }
    // Any other Z_BUF_ERROR still has input left, so it is not counted as damage; the caller's
    // loop sees the produced count.
    if (result == Z_BUF_ERROR) return produced;
    // Errors such as a bad header or a bad checksum carry zlib's own text, e.g. "incorrect header
    // check".
    throw AssetError(std::string("entry is corrupt: ") + (FStream.msg ? FStream.msg : zError(result)));
  }
  // Read only after the stream has ended, to catch bytes that follow the zlib stream.
  std::size_t InputLeft() const { return FStream.avail_in; }

 private:
  z_stream FStream{};
};

}  // namespace

std::vector<std::uint8_t> EncodeAssetEntry(std::span<const std::uint8_t> fileBytes) {
  // The prefix is read back as a signed 32-bit value. Capping n at INT32_MAX - 4 keeps it from
  // decoding as negative.
  if (fileBytes.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()) - 4) {
    throw AssetError("asset of " + std::to_string(fileBytes.size()) + " bytes is too large for an entry");
  }
  std::vector<std::uint8_t> plain(4 + fileBytes.size());
  const auto n = static_cast<std::uint32_t>(fileBytes.size());
  // Little-endian: n = 5 is stored as 05 00 00 00.
  for (int i = 0; i < 4; ++i) plain[i] = static_cast<std::uint8_t>(n >> (8 * i));
  std::copy(fileBytes.begin(), fileBytes.end(), plain.begin() + 4);

  // compressBound is the worst case, so compress2 cannot run out of room. size then becomes the
  // real length, and 298 trims the vector to it.
  uLongf size = compressBound(static_cast<uLong>(plain.size()));
  std::vector<std::uint8_t> entry(size);
  if (compress2(entry.data(), &size, plain.data(), static_cast<uLong>(plain.size()), kCompressionLevel) != Z_OK) {
    throw AssetError("cannot compress an entry");
  }
  entry.resize(size);
  return entry;
}

std::vector<std::uint8_t> DecodeAssetEntry(std::span<const std::uint8_t> entry) {
  if (entry.size() > std::numeric_limits<uInt>::max()) throw AssetError("entry is too large");
  Inflater inflater(entry);
  bool ended = false;

  std::uint8_t prefix[4];
  std::size_t got = 0;
  while (got < 4 && !ended) got += inflater.Inflate(prefix + got, 4 - got, ended);
  if (got < 4) throw AssetError("entry ends before its length");
  // A prefix of FF FF FF FF reads as -1.
  const auto declared = static_cast<std::int32_t>(std::uint32_t{prefix[0]} | std::uint32_t{prefix[1]} << 8 |
                                                  std::uint32_t{prefix[2]} << 16 | std::uint32_t{prefix[3]} << 24);
  if (declared < 0) throw AssetError("entry declares a negative length");
  const auto length = static_cast<std::size_t>(declared);
  // A 20-byte entry may declare at most 20 * 1032 = 20640 bytes. A larger claim is refused before
  // the vector below is allocated.
  if (length > entry.size() * kMaxInflateRatio) {
    throw AssetError("entry declares " + std::to_string(length) + " bytes, more than its stream can hold");
  }

  std::vector<std::uint8_t> bytes(length);
  std::size_t filled = 0;
  while (filled < length && !ended) filled += inflater.Inflate(bytes.data() + filled, length - filled, ended);
  // A stream that declares 10 bytes but holds "abc" ends with filled 3.
  if (filled < length) {
    throw AssetError("entry holds " + std::to_string(filled) + " of its declared " + std::to_string(length) +
                      " bytes");
  }
  // If the last Inflate already returned Z_STREAM_END, the checksum has been verified and no probe
  // is needed.
  if (!ended) {
    // Exactly n bytes are in; the stream must end here, checksum included.
    std::uint8_t extra;
    // Any byte out of the probe means the stream holds more than it declared.
    if (inflater.Inflate(&extra, 1, ended) != 0) {
      throw AssetError("entry holds more than its declared " + std::to_string(length) + " bytes");
    }
    // No byte came out, yet the stream did not end, so its end is missing.
    if (!ended) throw AssetError("entry is cut short");
  }
  // Input left after the stream's end, such as one appended zero byte, is refused, so each entry
  // is exactly one stream.
  if (inflater.InputLeft() != 0) throw AssetError("entry has bytes after its end");
  return bytes;
}

}  // namespace pp::assets
