// Where the two programs keep the settings: beside themselves, or for an
// installed copy in the player's configuration folder.
#include <sys/stat.h>

#include <gtest/gtest.h>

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
class TScopedEnv {
 public:
  TScopedEnv(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value.c_str(), 1);
  }
  ~TScopedEnv() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  TScopedEnv(const TScopedEnv&) = delete;
  TScopedEnv& operator=(const TScopedEnv&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(SettingsFolder, AWritableProgramFolderKeepsTheSettings) {
  EXPECT_EQ(ChooseSettingsFolder("/opt/pp", true, "/home/p/.xdg", "/home/p"), fs::path("/opt/pp"));
  TTempFolder program;
  TScopedEnv xdg("XDG_CONFIG_HOME", "/nonexistent/xdg");
  EXPECT_EQ(SettingsFolder(program.path()), program.path());
  EXPECT_EQ(PrepareSettingsFolder(program.path()), program.path());
  EXPECT_FALSE(fs::exists("/nonexistent/xdg"));
}

TEST(SettingsFolder, AnInstalledCopyUsesThePlayersConfigurationFolder) {
  EXPECT_EQ(ChooseSettingsFolder("/usr/lib/pattypanic", false, "/home/p/.xdg", "/home/p"),
            fs::path("/home/p/.xdg/pattypanic"));
  // XDG_CONFIG_HOME unset, empty or relative: the default under HOME.
  for (const char* xdg : {static_cast<const char*>(nullptr), "", "relative/xdg"}) {
    EXPECT_EQ(ChooseSettingsFolder("/usr/lib/pattypanic", false, xdg, "/home/p"),
              fs::path("/home/p/.config/pattypanic"));
  }
  // Nowhere of the player's own: the program folder, where saving will fail
  // with a message rather than land somewhere unexpected.
  EXPECT_EQ(ChooseSettingsFolder("/usr/lib/pattypanic", false, nullptr, "relative"),
            fs::path("/usr/lib/pattypanic"));
}

// A program folder that does not exist cannot be written either, which lets
// the test reach the player's side even when it runs as root.
TEST(SettingsFolder, TheSettingsToolMakesThePlayersFolderPrivate) {
  TTempFolder home;
  TScopedEnv xdg("XDG_CONFIG_HOME", (home.path() / "config").string());
  const fs::path program = home.path() / "not-there";

  EXPECT_EQ(SettingsFolder(program), home.path() / "config" / "pattypanic");
  EXPECT_FALSE(fs::exists(home.path() / "config"));  // the game's read creates nothing

  const fs::path folder = PrepareSettingsFolder(program);
  EXPECT_EQ(folder, home.path() / "config" / "pattypanic");
  struct stat info {};
  ASSERT_EQ(stat(folder.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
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
