/*
 * Implements the checked reads that every byte source shares, built on each source's ReadSome, and
 * the memory source's seek and partial read over a span. Read checks Remaining first, so a short
 * source fails before anything is copied. ReadU8 and ReadI32 go through Read.
 */
#include "byte_source.h"

#include <algorithm>
#include <cstring>

#include "failure.h"

namespace pp::qs::detail {

void TByteSource::Read(void* into, std::size_t count, const char* what) {
  if (count > Remaining()) {
    throw TQSFailure(std::string("truncated ") + what + ": " + std::to_string(count) +
                     " bytes needed at offset " + std::to_string(Position()) + ", " +
                     std::to_string(Remaining()) + " left");
  }
  // Even after the length check, a source whose ReadSome delivers fewer bytes than Remaining
  // promised is reported as a read failure.
  if (ReadSome(into, count) != count) {
    throw TQSFailure(std::string("cannot read ") + what + " at offset " + std::to_string(Position()));
  }
}

std::string TByteSource::ReadUpTo(std::size_t count) {
  // The count is clamped to Remaining before allocating. The string then shrinks to what ReadSome
  // actually delivered.
  std::string bytes(static_cast<std::size_t>(std::min<std::uint64_t>(count, Remaining())), '\0');
  bytes.resize(ReadSome(bytes.data(), bytes.size()));
  return bytes;
}

std::uint8_t TByteSource::ReadU8(const char* what) {
  std::uint8_t byte;
  Read(&byte, 1, what);
  return byte;
}

std::int32_t TByteSource::ReadI32(const char* what) {
  std::uint8_t b[4];
  Read(b, 4, what);
  // Little-endian: the bytes 01 00 00 00 give 1.
  return static_cast<std::int32_t>(std::uint32_t{b[0]} | std::uint32_t{b[1]} << 8 |
                                   std::uint32_t{b[2]} << 16 | std::uint32_t{b[3]} << 24);
}

void TMemorySource::Seek(std::uint64_t position) {
  // A seek past the end stops at the size, so Remaining becomes 0 instead of wrapping around.
  FPosition = static_cast<std::size_t>(std::min<std::uint64_t>(position, FBytes.size()));
}

std::size_t TMemorySource::ReadSome(void* into, std::size_t count) {
  // At the end this clamps the count to zero, so nothing is copied and 0 is returned.
  count = std::min(count, FBytes.size() - FPosition);
  if (count > 0) std::memcpy(into, FBytes.data() + FPosition, count);
  FPosition += count;
  return count;
}

}  // namespace pp::qs::detail
