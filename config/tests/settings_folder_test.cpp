// Where the two programs keep the settings: beside themselves, or for an
// installed copy in the player's configuration folder.
#ifndef _WIN32
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <optional>

#include "pp/settings/settings_schema.h"
#include "pp/settings/software_mode.h"
#include "test_support.h"

namespace pp::settings {
namespace {

namespace fs = std::filesystem;
using config::testing::ReadBytes;
using config::testing::TTempFolder;
using config::testing::WriteBytes;

// Sets an environment variable for one test and puts the old value back.
// Windows takes it in UTF-16, as the library reads it.
class TScopedEnv {
 public:
  TScopedEnv(const char* name, const fs::path& value) : name_(name) {
    if (const auto* old = Read(name)) old_ = fs::path(old);
    Write(name, &value);
  }
  ~TScopedEnv() { Write(name_, old_ ? &*old_ : nullptr); }
  TScopedEnv(const TScopedEnv&) = delete;
  TScopedEnv& operator=(const TScopedEnv&) = delete;

 private:
#ifdef _WIN32
  static std::wstring Wide(const char* name) { return std::wstring(name, name + std::strlen(name)); }
  static const wchar_t* Read(const char* name) { return _wgetenv(Wide(name).c_str()); }
  // An empty value removes the variable.
  static void Write(const char* name, const fs::path* value) {
    _wputenv_s(Wide(name).c_str(), value ? value->c_str() : L"");
  }
#else
  static const char* Read(const char* name) { return std::getenv(name); }
  static void Write(const char* name, const fs::path* value) {
    if (value) {
      setenv(name, value->c_str(), 1);
    } else {
      unsetenv(name);
    }
  }
#endif

  const char* name_;
  std::optional<fs::path> old_;
};

#ifdef _WIN32
constexpr const char* kPlayerFolderName = "PattyPanic";
#else
constexpr const char* kPlayerFolderName = "pattypanic";
#endif

TEST(SettingsFolder, TheRuleOnGivenFacts) {
  const fs::path root = fs::temp_directory_path().root_path();  // "/" or "C:\"
  const fs::path program = root / "opt" / "pp";
  const fs::path xdg = root / "home" / "p" / ".xdg";
  const fs::path home = root / "home" / "p";
  const fs::path appData = root / "Users" / "p" / "AppData" / "Roaming";
  struct TCase {
    const char* what;
    bool installed;
    TPlayerFolders player;
    fs::path expected;
  };
  const TCase cases[] = {
      {"a copy run from its own folder keeps the settings", false, {xdg, home, appData}, program},
      {"XDG_CONFIG_HOME", true, {xdg, home, {}}, xdg / "pattypanic"},
      {"XDG_CONFIG_HOME unset or empty", true, {{}, home, {}}, home / ".config" / "pattypanic"},
      {"XDG_CONFIG_HOME relative", true, {"relative/xdg", home, {}}, home / ".config" / "pattypanic"},
      {"Windows: APPDATA", true, {{}, {}, appData}, appData / "PattyPanic"},
      {"APPDATA relative", true, {{}, {}, "relative"}, program},
      // Nowhere of the player's own: the program folder, where saving will
      // fail with a message rather than land somewhere unexpected.
      {"HOME relative", true, {{}, "relative", {}}, program},
  };
  for (const TCase& c : cases) {
    EXPECT_EQ(ChooseSettingsFolder(program, c.installed, c.player), c.expected) << c.what;
  }
}

// Root may write anywhere, so writability alone made root's settings land
// in the package's folder for every player.
TEST(SettingsFolder, AnInstalledCopyIsKnownByAnyOfItsFolderFacts) {
  struct TCase {
    TProgramFolderFacts facts;
    bool installed;
  };
  const TCase cases[] = {
      {{.Writable = true, .OwnedByRunner = true, .UnderInstallPrefix = false}, false},
      {{.Writable = false, .OwnedByRunner = true, .UnderInstallPrefix = false}, true},
      {{.Writable = true, .OwnedByRunner = false, .UnderInstallPrefix = false}, true},
      {{.Writable = true, .OwnedByRunner = true, .UnderInstallPrefix = true}, true},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(InstalledCopy(c.facts), c.installed)
        << c.facts.Writable << c.facts.OwnedByRunner << c.facts.UnderInstallPrefix;
}

#ifndef _WIN32
// Run as root and as an ordinary user (nobody, in a child process that
// drops root): a folder that belongs to someone else is an installed copy
// even where the runner may write in it; the runner's own is not.
TEST(SettingsFolder, AFolderOfAnotherOwnerIsAnInstalledCopyForRootAndForAPlayer) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to give folders to two owners";
  constexpr uid_t kNobody = 65534;
  constexpr gid_t kNoGroup = 65534;
  TTempFolder scratch;
  fs::permissions(scratch.path(), fs::perms::all);
  const fs::path rootsFolder = scratch.path() / "roots";
  const fs::path playersFolder = scratch.path() / "players";
  fs::create_directory(rootsFolder);
  fs::create_directory(playersFolder);
  fs::permissions(rootsFolder, fs::perms::all);  // writable by anyone, still root's
  ASSERT_EQ(chown(playersFolder.c_str(), kNobody, kNoGroup), 0);
  TScopedEnv xdg("XDG_CONFIG_HOME", scratch.path() / "xdg");

  EXPECT_EQ(SettingsFolder(rootsFolder), rootsFolder);
  EXPECT_EQ(SettingsFolder(playersFolder), scratch.path() / "xdg" / "pattypanic");

  // The child answers with its exit status: bit 0 for root's folder kept
  // beside the programs, bit 1 for the player's own.
  const pid_t child = fork();
  if (child == 0) {
    if (setgid(kNoGroup) != 0 || setuid(kNobody) != 0) _exit(64);
    const int status = (SettingsFolder(rootsFolder) == rootsFolder ? 1 : 0) |
                       (SettingsFolder(playersFolder) == playersFolder ? 2 : 0);
    _exit(status);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 2) << "bit 0: root's folder kept, bit 1: the player's own kept";
}
#endif

TEST(SettingsFolder, AWritableProgramFolderKeepsTheSettings) {
  TTempFolder program;
  TScopedEnv xdg("XDG_CONFIG_HOME", "/nonexistent/xdg");
  TScopedEnv appData("APPDATA", program.path() / "appdata");
  EXPECT_EQ(SettingsFolder(program.path()), program.path());
  EXPECT_EQ(PrepareSettingsFolder(program.path()), program.path());
  EXPECT_FALSE(fs::exists("/nonexistent/xdg"));
  // Finding out leaves nothing behind (Windows asks by making a file).
  EXPECT_TRUE(fs::is_empty(program.path()));
}

// A program folder that does not exist cannot be written either, which lets
// the test reach the player's side even when it runs as root.
TEST(SettingsFolder, TheSettingsToolMakesThePlayersFolder) {
  TTempFolder home;
  TScopedEnv xdg("XDG_CONFIG_HOME", home.path() / "config");
  TScopedEnv appData("APPDATA", home.path() / "config");
  const fs::path program = home.path() / "not-there";

  EXPECT_EQ(SettingsFolder(program), home.path() / "config" / kPlayerFolderName);
  EXPECT_FALSE(fs::exists(home.path() / "config"));  // the game's read creates nothing

  const fs::path folder = PrepareSettingsFolder(program);
  EXPECT_EQ(folder, home.path() / "config" / kPlayerFolderName);
  EXPECT_TRUE(fs::is_directory(folder));
#ifndef _WIN32  // AppData is the player's own already
  struct stat info {};
  ASSERT_EQ(stat(folder.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
#endif
}

TEST(SettingsFolder, TheSwitchFilesAreCopiedOnceInTheirState) {
  TTempFolder program;
  TTempFolder player;
  WriteBytes(program.path() / "_GLU32.dll", "glu");
  WriteBytes(program.path() / "OpenGL32.dll", "gl");

  CopySoftwareSwitch(program.path(), player.path());
  EXPECT_EQ(ReadBytes(player.path() / "_GLU32.dll"), "glu");
  EXPECT_EQ(ReadBytes(player.path() / "OpenGL32.dll"), "gl");

  // The player's own switch, once there, is never replaced.
  SetSoftwareMode(player.path(), false);
  CopySoftwareSwitch(program.path(), player.path());
  EXPECT_FALSE(SoftwareModeOn(player.path()));
  EXPECT_FALSE(fs::exists(player.path() / "OpenGL32.dll"));
}

}  // namespace
}  // namespace pp::settings
