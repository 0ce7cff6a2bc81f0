#include <windows.h>

#include <atomic>
#include <cstdlib>
#include <string>
#include <system_error>

#include "settings_platform.h"

namespace pp::settings::detail {

// The buffer grows until the name fits: a program under a long path
// (\\?\ names reach 32767 characters) does not fit in MAX_PATH.
std::filesystem::path RunningProgramFile() {
  constexpr std::size_t kLongestPath = 32768;
  std::wstring name(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = ::GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
    if (length == 0) return {};
    if (length < name.size()) {
      name.resize(length);
      return name;
    }
    if (name.size() >= kLongestPath) return {};
    name.resize(name.size() * 2);
  }
}

namespace {

// The folder's attributes and access() say nothing about its ACL, so a
// file is made and removed to find out. DELETE_ON_CLOSE takes it away even
// should the program die in between; the name is new each time, so a probe
// never meets another's.
bool FolderWritable(const std::filesystem::path& folder) {
  static std::atomic<unsigned> counter{0};
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::wstring name = L"~pattypanic-write-probe-" + std::to_wstring(::GetCurrentProcessId()) +
                              L"-" + std::to_wstring(counter++) + L".tmp";
    const HANDLE probe = ::CreateFileW((folder / name).c_str(), GENERIC_WRITE | DELETE, 0, nullptr,
                                       CREATE_NEW,
                                       FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_TEMPORARY |
                                           FILE_FLAG_DELETE_ON_CLOSE,
                                       nullptr);
    if (probe != INVALID_HANDLE_VALUE) {
      ::CloseHandle(probe);
      return true;
    }
    if (::GetLastError() != ERROR_FILE_EXISTS) return false;
  }
  return false;
}

}  // namespace

// Ownership says little on Windows (Program Files belongs to
// TrustedInstaller, an unpacked zip to its user) and there is no one prefix:
// the ACL alone decides.
TProgramFolderFacts ProgramFolderFacts(const std::filesystem::path& folder) {
  return {.Writable = FolderWritable(folder), .OwnedByRunner = true, .UnderInstallPrefix = false};
}

// Read as UTF-16: a user name outside the ANSI code page (C:\Users\João on
// a Greek system) would not survive getenv.
TPlayerFolders PlayerFoldersFromEnvironment() {
  TPlayerFolders folders;
  if (const wchar_t* appData = ::_wgetenv(L"APPDATA")) folders.AppData = appData;
  return folders;
}

// The player's AppData is private to the player already: no rights to set.
bool MakePlayerFolder(const std::filesystem::path& folder) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  return !ec;
}

// Without MOVEFILE_REPLACE_EXISTING the move refuses an existing target.
bool RenameWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to) {
  return ::MoveFileExW(from.c_str(), to.c_str(), 0) != 0;
}

}  // namespace pp::settings::detail
