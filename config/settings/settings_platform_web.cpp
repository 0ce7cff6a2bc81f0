// The settings library in the browser. The program's files are the site's
// (the module, its packed files, the data file the page fetched): nothing
// written beside them outlives the page, so the program folder counts as
// read-only, as an installed copy's does, and the player's folders (the
// settings, the best scores) lie in the browser's persistent storage, which
// the page mounts (IndexedDB) at kPersistentRoot and saves after writes.
#include <algorithm>
#include <cstdio>
#include <system_error>

#include "pp/settings/settings_schema.h"
#include "settings_platform.h"

namespace pp::settings::detail {
namespace {

constexpr const char* kProgramFile = "/pattypanic/PattyPanic";
constexpr const char* kPersistentRoot = "/persistent";

}  // namespace

std::filesystem::path RunningProgramFile() { return kProgramFile; }

TProgramFolderFacts ProgramFolderFacts(const std::filesystem::path& folder) {
  const std::filesystem::path persistent(kPersistentRoot);
  const auto [end, _] = std::mismatch(persistent.begin(), persistent.end(), folder.begin(), folder.end());
  return {.Writable = end == persistent.end(), .OwnedByRunner = true, .UnderInstallPrefix = false};
}

// The settings in /persistent/pattypanic, the best scores in
// /persistent/.local/share/pattypanic: both kept across visits.
TPlayerFolders PlayerFoldersFromEnvironment() {
  return {.XdgConfigHome = kPersistentRoot, .Home = kPersistentRoot};
}

bool MakePlayerFolder(const std::filesystem::path& folder) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  return std::filesystem::is_directory(folder, ec);
}

// The page runs one thread: nothing can appear between the check and the
// rename.
bool RenameWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to) {
  std::error_code ec;
  if (std::filesystem::exists(to, ec)) return false;
  return std::rename(from.c_str(), to.c_str()) == 0;
}

}  // namespace pp::settings::detail
