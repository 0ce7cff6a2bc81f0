// Bounds-checked little-endian reading of a table block. Every read checks
// the length against the bytes that are really there and raises a failure
// that names what was being read, never reading past the end.
#pragma once

#include <cstdint>
#include <cstring>
#include <span>
#include <string>

#include "failure.h"

namespace pp::qs::detail {

class TByteReader {
 public:
  explicit TByteReader(std::span<const std::uint8_t> bytes, std::size_t position = 0)
      : FBytes(bytes), FPosition(position) {}

  std::size_t Position() const { return FPosition; }
  std::size_t Remaining() const { return FBytes.size() - FPosition; }

  std::span<const std::uint8_t> Take(std::size_t count, const char* what) {
    if (count > Remaining()) {
      throw TQSFailure(std::string("truncated ") + what + ": " + std::to_string(count) +
                       " bytes needed at offset " + std::to_string(FPosition) + ", " +
                       std::to_string(Remaining()) + " left");
    }
    const auto piece = FBytes.subspan(FPosition, count);
    FPosition += count;
    return piece;
  }

  // Up to count bytes, fewer at the end: for headers, where a short read
  // simply fails the comparison.
  std::string TakeUpTo(std::size_t count) {
    const auto piece = FBytes.subspan(FPosition, std::min(count, Remaining()));
    FPosition += piece.size();
    return std::string(piece.begin(), piece.end());
  }

  std::string TakeText(std::size_t count, const char* what) {
    const auto piece = Take(count, what);
    return std::string(piece.begin(), piece.end());
  }

  std::uint8_t U8(const char* what) { return Take(1, what)[0]; }
  std::uint16_t U16(const char* what) {
    const auto b = Take(2, what);
    return static_cast<std::uint16_t>(b[0] | b[1] << 8);
  }
  std::uint32_t U32(const char* what) {
    const auto b = Take(4, what);
    return std::uint32_t{b[0]} | std::uint32_t{b[1]} << 8 | std::uint32_t{b[2]} << 16 |
           std::uint32_t{b[3]} << 24;
  }
  std::int32_t I32(const char* what) { return static_cast<std::int32_t>(U32(what)); }

 private:
  std::span<const std::uint8_t> FBytes;
  std::size_t FPosition;
};

inline void AppendU32(std::string& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(v >> (8 * i)));
}

}  // namespace pp::qs::detail
