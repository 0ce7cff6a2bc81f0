#include <fcntl.h>  // AT_FDCWD
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <system_error>

#include "settings_platform.h"

namespace pp::settings::detail {

std::filesystem::path RunningProgramFile() {
  std::error_code ec;
  std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path() : program;
}

bool FolderWritable(const std::filesystem::path& folder) {
  return access(folder.c_str(), W_OK) == 0;
}

TPlayerFolders PlayerFoldersFromEnvironment() {
  const auto variable = [](const char* name) {
    const char* value = std::getenv(name);
    return value ? std::filesystem::path(value) : std::filesystem::path();
  };
  TPlayerFolders folders;
  folders.XdgConfigHome = variable("XDG_CONFIG_HOME");
  folders.Home = variable("HOME");
  return folders;
}

// Only the last level is made private, as the XDG rules ask: the parents
// ($HOME/.config) may be shared with other programs.
bool MakePlayerFolder(const std::filesystem::path& folder) {
  std::error_code ec;
  std::filesystem::create_directories(folder.parent_path(), ec);
  return mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST;
}

bool RenameWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL) return false;
  // A file system without NOREPLACE: the caller's check is all there is.
  return std::rename(from.c_str(), to.c_str()) == 0;
}

}  // namespace pp::settings::detail
