#include "byte_source.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

#include "failure.h"

namespace pp::qs::detail {

void TByteSource::Read(void* into, std::size_t count, const char* what) {
  if (count > Remaining()) {
    throw TQSFailure(std::string("truncated ") + what + ": " + std::to_string(count) +
                     " bytes needed at offset " + std::to_string(Position()) + ", " +
                     std::to_string(Remaining()) + " left");
  }
  if (ReadSome(into, count) != count) {
    throw TQSFailure(std::string("cannot read ") + what + " at offset " + std::to_string(Position()));
  }
}

std::string TByteSource::ReadUpTo(std::size_t count) {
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
  return static_cast<std::int32_t>(std::uint32_t{b[0]} | std::uint32_t{b[1]} << 8 |
                                   std::uint32_t{b[2]} << 16 | std::uint32_t{b[3]} << 24);
}

void TMemorySource::Seek(std::uint64_t position) {
  FPosition = static_cast<std::size_t>(std::min<std::uint64_t>(position, FBytes.size()));
}

std::size_t TMemorySource::ReadSome(void* into, std::size_t count) {
  count = std::min(count, FBytes.size() - FPosition);
  if (count > 0) std::memcpy(into, FBytes.data() + FPosition, count);
  FPosition += count;
  return count;
}

// Opened without blocking: opening a named pipe (or a device) for reading
// would otherwise wait for a writer that may never come. Only a regular
// file is read, and it is then switched back to ordinary blocking reads.
TFileSource::TFileSource(const std::string& path) : FPath(path) {
  auto fail = [&](const char* action) {
    const std::string reason = std::strerror(errno);
    throw TQSFailure("cannot " + std::string(action) + " " + path + ": " + reason);
  };
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (descriptor < 0) fail("open");
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(::fdopen(descriptor, "rb"), &std::fclose);
  if (!file) {
    ::close(descriptor);
    fail("open");
  }
  struct stat status {};
  if (::fstat(descriptor, &status) != 0) fail("open");
  if (!S_ISREG(status.st_mode)) throw TQSFailure(path + " is not a regular file");
  const int flags = ::fcntl(descriptor, F_GETFL);
  if (flags < 0 || ::fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) != 0) fail("read");
  FSize = static_cast<std::uint64_t>(status.st_size);
  FFile = file.release();
}

TFileSource::~TFileSource() {
  if (FFile) std::fclose(FFile);
}

void TFileSource::Seek(std::uint64_t position) {
  FPosition = std::min(position, FSize);
  if (std::fseek(FFile, static_cast<long>(FPosition), SEEK_SET) != 0) {
    throw TQSFailure("cannot seek in " + FPath + ": " + std::strerror(errno));
  }
}

std::size_t TFileSource::ReadSome(void* into, std::size_t count) {
  const std::size_t got = std::fread(into, 1, count, FFile);
  FPosition += got;
  if (got < count && std::ferror(FFile)) {
    throw TQSFailure("cannot read " + FPath + ": " + std::strerror(errno));
  }
  return got;
}

}  // namespace pp::qs::detail
