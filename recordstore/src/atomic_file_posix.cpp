#include "atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "failure.h"

namespace pp::qs::detail {
namespace {

std::string TemporaryName(const std::string& path) {
  static std::atomic<unsigned> counter{0};
  return path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
}

// So that the rename itself survives a crash.
void SyncFolderOf(const std::string& path) {
  std::string folder = std::filesystem::path(path).parent_path().string();
  if (folder.empty()) folder = ".";
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

}  // namespace

TAtomicFile::TAtomicFile(std::string path) : FPath(std::move(path)) {
  RefuseReadOnlyTarget();
  for (int attempt = 0; attempt < 100 && FDescriptor < 0; ++attempt) {
    FTempPath = TemporaryName(FPath);
    FDescriptor = ::open(FTempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (FDescriptor < 0 && errno != EEXIST) break;
  }
  if (FDescriptor < 0) {
    const std::string reason = std::strerror(errno);
    throw TQSFailure("cannot create " + FTempPath + ": " + reason);
  }
  // A replaced file keeps its permissions.
  struct stat old {};
  if (::stat(FPath.c_str(), &old) == 0) ::fchmod(FDescriptor, old.st_mode & 07777);
}

// The rename would replace a file that cannot be written as easily as any
// other, so a file its user has made read-only is refused here. The write
// bits are looked at as well as access(): for root access() always says yes.
void TAtomicFile::RefuseReadOnlyTarget() const {
  struct stat target {};
  if (::stat(FPath.c_str(), &target) != 0) return;  // a new file
  if (::access(FPath.c_str(), W_OK) != 0 || (target.st_mode & 0222) == 0) {
    throw TQSFailure("cannot replace " + FPath + ": the file is read-only");
  }
}

TAtomicFile::~TAtomicFile() {
  if (FDescriptor >= 0) ::close(FDescriptor);
  if (!FTempPath.empty()) ::unlink(FTempPath.c_str());
}

void TAtomicFile::Fail(const std::string& action) const {
  throw TQSFailure("cannot " + action + " " + FTempPath + ": " + std::strerror(errno));
}

void TAtomicFile::Write(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(FDescriptor, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      Fail("write");
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

void TAtomicFile::Commit() {
  if (::fsync(FDescriptor) != 0) Fail("flush");
  const int fd = FDescriptor;
  FDescriptor = -1;
  if (::close(fd) != 0) Fail("close");
  if (std::rename(FTempPath.c_str(), FPath.c_str()) != 0) {
    const std::string reason = std::strerror(errno);
    throw TQSFailure("cannot replace " + FPath + ": " + reason);
  }
  FTempPath.clear();
  SyncFolderOf(FPath);
}

}  // namespace pp::qs::detail
