// TFileSource on POSIX systems.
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
  if (!S_ISREG(status.st_mode)) throw TQSFailure(NotARegularFile(path));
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
