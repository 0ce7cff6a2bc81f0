// TAtomicFile on Windows. The temporary file is replaced over the target
// with MoveFileExW rather than ReplaceFileW: on NTFS the move is one rename,
// so the target's name always holds either the old or the new bytes, while
// ReplaceFileW can fail half-way (ERROR_UNABLE_TO_MOVE_REPLACEMENT) with the
// old file gone and the new one still under its temporary name, and it
// refuses targets that do not exist yet. The price: the new file takes the
// folder's inherited access rights, so an ACL set on the old file by hand
// is not carried over. Its hidden, system and not-indexed attributes are.
#include <windows.h>

#include <algorithm>
#include <filesystem>

#include "atomic_file.h"
#include "failure.h"
#include "quillstack/file_name.h"
#include "temporary_files.h"
#include "win32_error.h"

namespace pp::qs::detail {
namespace {

constexpr DWORD kKeptAttributes =
    FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

// Attributes the new file takes over from the one it replaces.
DWORD AttributesToKeep(const std::filesystem::path& target) {
  const DWORD old = ::GetFileAttributesW(target.c_str());
  if (old == INVALID_FILE_ATTRIBUTES || (old & kKeptAttributes) == 0) return FILE_ATTRIBUTE_NORMAL;
  return old & kKeptAttributes;
}

}  // namespace

// A process that cannot be opened for another reason (access denied) runs.
bool ProcessRunning(unsigned long processId) {
  const HANDLE process = ::OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(processId));
  if (process == nullptr) return ::GetLastError() != ERROR_INVALID_PARAMETER;
  const bool running = ::WaitForSingleObject(process, 0) == WAIT_TIMEOUT;
  ::CloseHandle(process);
  return running;
}

TAtomicFile::TAtomicFile(std::string path) : FPath(std::move(path)) {
  RefuseReadOnlyTarget();
  RemoveStaleTemporaryFiles(FPath);
  const DWORD attributes = AttributesToKeep(PathOfFileName(FPath));
  DWORD error = ERROR_SUCCESS;
  for (int attempt = 0; attempt < 100; ++attempt) {
    FTempPath = TemporaryName(FPath, ::GetCurrentProcessId());
    const HANDLE handle = ::CreateFileW(PathOfFileName(FTempPath).c_str(), GENERIC_WRITE, 0, nullptr,
                                        CREATE_NEW, attributes, nullptr);
    if (handle != INVALID_HANDLE_VALUE) {
      FHandle = handle;
      break;
    }
    error = ::GetLastError();
    if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) break;
  }
  if (FHandle == nullptr) throw TQSFailure("cannot create " + FTempPath + ": " + Win32ErrorText(error));
}

// MoveFileExW would refuse a read-only target too, but with "access denied",
// which does not tell the user what to change.
void TAtomicFile::RefuseReadOnlyTarget() const {
  const DWORD attributes = ::GetFileAttributesW(PathOfFileName(FPath).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return;  // a new file
  if ((attributes & FILE_ATTRIBUTE_READONLY) && !(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    throw TQSFailure("cannot replace " + FPath + ": the file is read-only");
  }
}

TAtomicFile::~TAtomicFile() {
  if (FHandle != nullptr) ::CloseHandle(FHandle);
  if (!FTempPath.empty()) ::DeleteFileW(PathOfFileName(FTempPath).c_str());
}

void TAtomicFile::Fail(const std::string& action) const {
  throw TQSFailure("cannot " + action + " " + FTempPath + ": " + Win32ErrorText(::GetLastError()));
}

void TAtomicFile::Write(std::string_view bytes) {
  constexpr std::size_t kMostPerCall = DWORD{1} << 30;
  while (!bytes.empty()) {
    const auto chunk = static_cast<DWORD>(std::min(bytes.size(), kMostPerCall));
    DWORD written = 0;
    if (!::WriteFile(FHandle, bytes.data(), chunk, &written, nullptr)) Fail("write");
    bytes.remove_prefix(written);
  }
}

// MOVEFILE_WRITE_THROUGH returns only once the rename is on disk, as the
// folder's fsync does on POSIX.
void TAtomicFile::Commit() {
  if (!::FlushFileBuffers(FHandle)) Fail("flush");
  const HANDLE handle = FHandle;
  FHandle = nullptr;
  if (!::CloseHandle(handle)) Fail("close");
  if (!::MoveFileExW(PathOfFileName(FTempPath).c_str(), PathOfFileName(FPath).c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    throw TQSFailure("cannot replace " + FPath + ": " + Win32ErrorText(::GetLastError()));
  }
  FTempPath.clear();
}

}  // namespace pp::qs::detail
