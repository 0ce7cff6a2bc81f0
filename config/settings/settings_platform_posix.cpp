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

namespace {

// The prefixes packages install under: the system's own (where dpkg puts
// the .deb) and the one this build's `cmake --install` uses. A prefix of
// "/" would make every copy an installed one and is not counted.
bool UnderInstallPrefix(const std::filesystem::path& folder) {
  for (const std::filesystem::path& prefix : {std::filesystem::path("/usr"),
                                             std::filesystem::path(PP_INSTALL_PREFIX)}) {
    if (!prefix.is_absolute() || prefix == prefix.root_path()) continue;
    const std::filesystem::path inside = folder.lexically_relative(prefix.lexically_normal());
    if (!inside.empty() && *inside.begin() != "..") return true;
  }
  return false;
}

}  // namespace

TProgramFolderFacts ProgramFolderFacts(const std::filesystem::path& folder) {
  struct stat info {};
  const bool known = stat(folder.c_str(), &info) == 0;
  return {.Writable = access(folder.c_str(), W_OK) == 0,
          .OwnedByRunner = known && info.st_uid == geteuid(),
          .UnderInstallPrefix = UnderInstallPrefix(folder.lexically_normal())};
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
