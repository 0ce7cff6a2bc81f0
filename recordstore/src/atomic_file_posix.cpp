#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "atomic_file.h"
#include "failure.h"
#include "temporary_files.h"

namespace pp::qs::detail {
namespace {

std::string FolderOf(const std::string& path) {
  const std::string folder = std::filesystem::path(path).parent_path().string();
  return folder.empty() ? "." : folder;
}

// So that the rename itself survives a crash.
void SyncFolderOf(const std::string& path) {
  const int fd = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

// A new file may be read and written by its owner and read by those who
// may read its folder: 0644 in an ordinary folder, 0600 in a private one
// (the player's own settings folder). The process's umask still applies.
mode_t NewFileMode(const std::string& path) {
  struct stat folder {};
  if (::stat(FolderOf(path).c_str(), &folder) != 0) return 0600;
  return 0600 | (folder.st_mode & 0044);
}

[[noreturn]] void RefuseNonRegular(const std::string& path) { throw TQSFailure(NotARegularFile(path)); }

}  // namespace

bool ProcessRunning(unsigned long processId) {
  if (processId == 0 || processId > static_cast<unsigned long>(INT_MAX)) return false;
  return ::kill(static_cast<pid_t>(processId), 0) == 0 || errno != ESRCH;
}

// A symbolic link is saved through to the file it names, which is replaced
// beside itself, so the link stays a link. Only a regular file is replaced
// that way: a link to a device, a pipe or nothing, or such a thing itself,
// is refused (renaming over a link to /dev/zero once left a world-writable
// copy of the device's permissions). A folder in the way is left to the
// rename, which says so in the system's words.
std::string TAtomicFile::ResolveTarget() const {
  struct stat entry {};
  if (::lstat(FPath.c_str(), &entry) != 0) return FPath;  // a new file
  if (S_ISLNK(entry.st_mode)) {
    char resolved[PATH_MAX];
    struct stat target {};
    if (::realpath(FPath.c_str(), resolved) == nullptr || ::stat(resolved, &target) != 0 ||
        !S_ISREG(target.st_mode)) {
      RefuseNonRegular(FPath);
    }
    return resolved;
  }
  if (!S_ISREG(entry.st_mode) && !S_ISDIR(entry.st_mode)) RefuseNonRegular(FPath);
  return FPath;
}

TAtomicFile::TAtomicFile(std::string path) : FPath(std::move(path)) {
  FTarget = ResolveTarget();
  RefuseReadOnlyTarget();
  RemoveStaleTemporaryFiles(FTarget);
  for (int attempt = 0; attempt < 100 && FDescriptor < 0; ++attempt) {
    FTempPath = TemporaryName(FTarget, static_cast<unsigned long>(::getpid()));
    FDescriptor = ::open(FTempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, NewFileMode(FTarget));
    if (FDescriptor < 0 && errno != EEXIST) break;
  }
  if (FDescriptor < 0) {
    const std::string reason = std::strerror(errno);
    throw TQSFailure("cannot create " + FTempPath + ": " + reason);
  }
  // A replaced file keeps its permissions.
  struct stat old {};
  if (::stat(FTarget.c_str(), &old) == 0 && S_ISREG(old.st_mode))
    ::fchmod(FDescriptor, old.st_mode & 07777);
}

// The rename would replace a file that cannot be written as easily as any
// other, so a file its user has made read-only is refused here. The write
// bits are looked at as well as access(): for root access() always says yes.
void TAtomicFile::RefuseReadOnlyTarget() const {
  struct stat target {};
  if (::stat(FTarget.c_str(), &target) != 0) return;  // a new file
  if (::access(FTarget.c_str(), W_OK) != 0 || (target.st_mode & 0222) == 0) {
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
  if (std::rename(FTempPath.c_str(), FTarget.c_str()) != 0) {
    const std::string reason = std::strerror(errno);
    throw TQSFailure("cannot replace " + FPath + ": " + reason);
  }
  FTempPath.clear();
  SyncFolderOf(FTarget);
}

}  // namespace pp::qs::detail
