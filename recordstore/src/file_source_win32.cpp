// TFileSource on Windows. The file is shared for reading, writing and
// deleting, so that a program loading the settings never stands in the way
// of another one saving them (Save replaces the file by renaming).
#include <windows.h>

#include <algorithm>
#include <memory>

#include "byte_source.h"
#include "failure.h"
#include "quillstack/file_name.h"
#include "win32_error.h"

namespace pp::qs::detail {
namespace {

// Only a file on disk is read: a console, a printer port or a pipe could
// wait for input that never comes. FILE_FLAG_BACKUP_SEMANTICS lets a folder
// open too, so that it is refused with the same words as on POSIX instead
// of a bare "access denied".
bool IsRegularFile(HANDLE handle) {
  if (::GetFileType(handle) != FILE_TYPE_DISK) return false;
  BY_HANDLE_FILE_INFORMATION information{};
  return ::GetFileInformationByHandle(handle, &information) &&
         !(information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace

TFileSource::TFileSource(const std::string& path) : FPath(path) {
  const HANDLE handle = ::CreateFileW(PathOfFileName(path).c_str(), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                      OPEN_EXISTING,
                                      FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    throw TQSFailure("cannot open " + path + ": " + Win32ErrorText(::GetLastError()));
  }
  // Closed here should this constructor throw: the destructor would not run.
  std::unique_ptr<void, decltype(&::CloseHandle)> owned(handle, &::CloseHandle);
  if (!IsRegularFile(handle)) throw TQSFailure(NotARegularFile(path));
  LARGE_INTEGER size{};
  if (!::GetFileSizeEx(handle, &size)) {
    throw TQSFailure("cannot open " + path + ": " + Win32ErrorText(::GetLastError()));
  }
  FSize = static_cast<std::uint64_t>(size.QuadPart);
  FHandle = owned.release();
}

TFileSource::~TFileSource() {
  if (FHandle != nullptr) ::CloseHandle(FHandle);
}

void TFileSource::Seek(std::uint64_t position) {
  FPosition = std::min(position, FSize);
  LARGE_INTEGER offset{};
  offset.QuadPart = static_cast<LONGLONG>(FPosition);
  if (!::SetFilePointerEx(FHandle, offset, nullptr, FILE_BEGIN)) {
    throw TQSFailure("cannot seek in " + FPath + ": " + Win32ErrorText(::GetLastError()));
  }
}

std::size_t TFileSource::ReadSome(void* into, std::size_t count) {
  constexpr std::size_t kMostPerCall = DWORD{1} << 30;
  auto* bytes = static_cast<char*>(into);
  std::size_t got = 0;
  while (got < count) {
    const auto chunk = static_cast<DWORD>(std::min(count - got, kMostPerCall));
    DWORD read = 0;
    if (!::ReadFile(FHandle, bytes + got, chunk, &read, nullptr)) {
      throw TQSFailure("cannot read " + FPath + ": " + Win32ErrorText(::GetLastError()));
    }
    if (read == 0) break;  // the end of the file
    got += read;
  }
  FPosition += got;
  return got;
}

}  // namespace pp::qs::detail
