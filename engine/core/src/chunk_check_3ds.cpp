// Byte layout of a .3ds file, as far as this check needs it.
//
// The file is a tree of chunks, the first one the main chunk. Every chunk starts with a 6-byte header:
//   u16 id, u32 length (little-endian; the length includes the header)
// and its data runs to offset + length, which must lie inside the parent.
// Container chunks hold further chunks after an optional fixed prefix:
//   0x4D4D main, 0x3D3D editor, 0x4100 triangle mesh, 0xB000 keyframer,
//   0xB001..0xB007 keyframe nodes: children from the start of the data
//   0x4000 named object: a NUL-terminated name, then children
// Counted arrays inside a triangle mesh (counts are u16):
//   0x4110 vertices       u16 n, n * 12 bytes
//   0x4120 faces          u16 n, n * 8 bytes (then sub-chunks)
//   0x4140 texture coords u16 n, n * 8 bytes
// Keyframe tracks 0xB020..0xB029:
//   u16 flags, u32, u32, u32 key count, then the keys; a key is at least
//   6 bytes (u32 frame, u16 spline flags).
//
// Why: assimp reserves memory for a track's key count before reading the
// keys, so one damaged 32-bit count asks for gigabytes. Nothing in a sound
// file exceeds its chunk, so every count is held against the bytes that
// must follow it. The 16-bit array counts cannot ask for much, but checking
// them costs nothing and turns a half-read mesh into a clear error.
#include "chunk_check_3ds.h"

#include <cstring>

namespace pp::engine {

namespace {

constexpr std::size_t kHeader = 6;
constexpr int kMaxDepth = 32;

std::uint16_t U16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

std::uint32_t U32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

std::string Hex(std::uint16_t id) {
  static const char digits[] = "0123456789ABCDEF";
  std::string out = "0x";
  for (int shift = 12; shift >= 0; shift -= 4) out += digits[(id >> shift) & 0xF];
  return out;
}

bool IsContainer(std::uint16_t id) {
  return id == 0x4D4D || id == 0x3D3D || id == 0x4100 || id == 0xB000 ||
         (id >= 0xB001 && id <= 0xB007);
}

bool IsTrack(std::uint16_t id) { return id >= 0xB020 && id <= 0xB029; }

// Checks a counted array: a u16 count, then that many records of
// `recordSize` bytes.
std::string CheckArray(std::uint16_t id, std::span<const std::uint8_t> data, std::size_t recordSize) {
  if (data.size() < 2) return "chunk " + Hex(id) + " is too short for its count";
  const std::size_t count = U16(data.data());
  if (count * recordSize > data.size() - 2) {
    return "chunk " + Hex(id) + " claims " + std::to_string(count) + " entries, more than it holds";
  }
  return {};
}

std::string CheckTrack(std::uint16_t id, std::span<const std::uint8_t> data) {
  constexpr std::size_t kTrackHeader = 14;
  constexpr std::size_t kMinKeySize = 6;
  if (data.size() < kTrackHeader) return "keyframe track " + Hex(id) + " is too short";
  const std::uint64_t keys = U32(data.data() + 10);
  if (keys * kMinKeySize > data.size() - kTrackHeader) {
    return "keyframe track " + Hex(id) + " claims " + std::to_string(keys) + " keys, more than it holds";
  }
  return {};
}

std::string CheckChunks(std::span<const std::uint8_t> data, int depth);

std::string CheckChunk(std::uint16_t id, std::span<const std::uint8_t> data, int depth) {
  if (IsTrack(id)) return CheckTrack(id, data);
  switch (id) {
    case 0x4110: return CheckArray(id, data, 12);
    case 0x4120: return CheckArray(id, data, 8);
    case 0x4140: return CheckArray(id, data, 8);
    case 0x4000: {
      const void* end = std::memchr(data.data(), 0, data.size());
      if (end == nullptr) return "object name is not terminated";
      const std::size_t nameBytes = static_cast<const std::uint8_t*>(end) - data.data() + 1;
      return CheckChunks(data.subspan(nameBytes), depth + 1);
    }
    default:
      return IsContainer(id) ? CheckChunks(data, depth + 1) : std::string();
  }
}

std::string CheckChunks(std::span<const std::uint8_t> data, int depth) {
  if (depth > kMaxDepth) return "chunks nested too deeply";
  std::size_t offset = 0;
  // Readers skip a few stray bytes at the end of a container (some
  // exporters pad); fewer than a header's worth is not a chunk.
  while (data.size() - offset >= kHeader) {
    const std::uint16_t id = U16(data.data() + offset);
    const std::uint32_t length = U32(data.data() + offset + 2);
    if (length < kHeader || length > data.size() - offset) {
      return "chunk " + Hex(id) + " at offset " + std::to_string(offset) + " has a bad length";
    }
    const std::string error = CheckChunk(id, data.subspan(offset + kHeader, length - kHeader), depth);
    if (!error.empty()) return error;
    offset += length;
  }
  return {};
}

}  // namespace

std::string Check3dsChunks(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < kHeader || U16(bytes.data()) != 0x4D4D) return "not a 3DS file (no main chunk)";
  // assimp reads on past the end of the main chunk, so whatever follows it
  // is checked as well.
  return CheckChunks(bytes, 0);
}

}  // namespace pp::engine
