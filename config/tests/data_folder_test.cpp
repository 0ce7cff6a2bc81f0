/*
 * Tests where the player's data folder goes: ChooseDataFolder on fixed facts, and on POSIX,
 * PrepareDataFolder with XDG_DATA_HOME pointed into a temporary folder, checking the folder made
 * is private to the player.
 */
#include "pp/settings/data_folder.h"

#include <gtest/gtest.h>

#include "test_support.h"

#ifndef _WIN32
#include <sys/stat.h>

#include <cstdlib>
#endif

namespace pp::settings {
namespace {

namespace fs = std::filesystem;
using config::testing::TTempFolder;

TEST(DataFolder, TheRuleOnGivenFacts) {
  // Built on the temporary folder's root so every path is absolute on each platform, which the
  // choice needs before it uses a folder.
  const fs::path root = fs::temp_directory_path().root_path();
  const fs::path home = root / "home" / "p";
  const fs::path xdg = home / ".data";
  const fs::path appData = root / "Users" / "p" / "AppData" / "Roaming";
  struct Case {
    const char* what;
    TPlayerFolders player;
    fs::path xdgDataHome;
    fs::path expected;
  };
  const auto player = [](fs::path homeFolder, fs::path appDataFolder) {
    TPlayerFolders folders;
    folders.Home = std::move(homeFolder);
    folders.AppData = std::move(appDataFolder);
    return folders;
  };
  // Cases run from the strongest source down: AppData, then an absolute XDG_DATA_HOME, then HOME;
  // a relative home with nothing else gives an empty path.
  const Case cases[] = {
      {"AppData first", player(home, appData), xdg, appData / "PattyPanic"},
      {"then XDG_DATA_HOME", player(home, {}), xdg, xdg / "pattypanic"},
      {"then HOME", player(home, {}), "", home / ".local" / "share" / "pattypanic"},
      {"a relative XDG_DATA_HOME does not count", player(home, {}), "data",
       home / ".local" / "share" / "pattypanic"},
      {"nothing usable", player("p", {}), "", fs::path()},
  };
  for (const Case& c : cases) EXPECT_EQ(ChooseDataFolder(c.player, c.xdgDataHome), c.expected) << c.what;
}

#ifndef _WIN32
TEST(DataFolder, IsMadePrivateToThePlayer) {
  TTempFolder home;
  const char* old = std::getenv("XDG_DATA_HOME");
  const std::string saved = old ? old : "";
  setenv("XDG_DATA_HOME", (home.path() / "share").c_str(), 1);
  const fs::path folder = PrepareDataFolder();
  // The environment is restored straight after the call, before any assertion can end the test
  // early and leave it changed for later tests.
  old ? setenv("XDG_DATA_HOME", saved.c_str(), 1) : unsetenv("XDG_DATA_HOME");

  EXPECT_EQ(folder, home.path() / "share" / "pattypanic");
  struct stat info {};
  ASSERT_EQ(stat(folder.c_str(), &info), 0);
  // Only the permission bits are compared: owner read, write and search, nothing for group or
  // others.
  EXPECT_EQ(info.st_mode & 0777, 0700u);
}
#endif

}  // namespace
}  // namespace pp::settings
