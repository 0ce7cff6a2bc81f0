// The start-up check and what the settings ask of the display.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "pp/program/display_setup.h"
#include "pp/program/installation.h"

namespace pp::program {
namespace {

namespace fs = std::filesystem;

// A fresh folder for each test, named from the process id and the running test's name, so
// concurrent runs do not share files; the destructor removes it with all its contents. It reads
// the current test's info, so it must be built inside a test body.
class TempFolder {
 public:
  TempFolder() : path_(fs::temp_directory_path() / ("pp_program_" + std::to_string(::getpid()) + "_" +
                                                    ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
    fs::create_directories(path_);
  }
  ~TempFolder() { fs::remove_all(path_); }
  const fs::path& path() const { return path_; }
  // Writes a one-byte file; the tests below pass with it, so for the check only the file's
  // presence counts.
  void Touch(const char* name) const { std::ofstream(path_ / name) << "x"; }

 private:
  fs::path path_;
};

// The check names only the first missing file, testing the data file before the settings tool;
// with both present it returns no message.
TEST(InstallationTest, DataFileFirstThenTheSettingsTool) {
  TempFolder folder;
  const std::optional<std::string> bothMissing = CheckInstallation(folder.path());
  ASSERT_TRUE(bothMissing);
  EXPECT_EQ(*bothMissing, MissingFileMessage("gamedata.dts"));

  folder.Touch("gamedata.dts");
  EXPECT_EQ(CheckInstallation(folder.path()), MissingFileMessage(kConfigToolFileName));

  folder.Touch(kConfigToolFileName);
  EXPECT_EQ(CheckInstallation(folder.path()), std::nullopt);
}

// The English sentence, two "\n\r" pairs, then the Portuguese one in single-byte Latin-1 (0xE3,
// 0xE7). The literal is split after "\xE7" so that the hex escape does not run on into the "a".
TEST(InstallationTest, MessagesAreBilingualWithTheWebAddress) {
  const std::string message = MissingFileMessage("gamedata.dts");
  EXPECT_EQ(message,
            "The file gamedata.dts was not found. Please download the game again from "
            "https://pattypanic.example.org/\n\r\n\r"
            "O arquivo gamedata.dts n\xE3o foi encontrado. Por favor refa\xE7"
            "a o download deste jogo no site https://pattypanic.example.org/");
}

// Settings map to the display set-up; with no settings file the result is a default-constructed
// `DisplaySetup`. A size string that is malformed, has a zero, or is below 320 x 240 gives 640 x
// 480 at depth 16, while the other fields still follow the record. A depth other than 16 becomes
// 24: "640x480x32" gives 24, while "319x240x24" gives 640 x 480 x 16.
TEST(DisplaySetupTest, SettingsBecomeTheDisplayAndAssetOptions) {
  using settings::TConfigRecord;
  struct Case {
    const char* what;
    std::optional<TConfigRecord> record;
    DisplaySetup expected;
  };
  const Case cases[] = {
      {"no settings file", std::nullopt, DisplaySetup{}},
      {"window 800x600, depth ignored", TConfigRecord{"E", true, "800x600x24", true, true, false},
       {true, true, 800, 600, 24, false, true, true}},
      {"full screen 320x240x16, Portuguese, flat, no textures",
       TConfigRecord{"P", false, "320x240x16", false, false, true},
       {false, false, 320, 240, 16, true, false, false}},
      {"any depth but 16 is 24", TConfigRecord{"E", false, "640x480x32", true, true, false},
       {true, false, 640, 480, 24, false, true, true}},
      {"letters in the size", TConfigRecord{"E", true, "64ax480x16", true, true, false},
       {true, true, 640, 480, 16, false, true, true}},
      {"zero width", TConfigRecord{"E", true, "000x480x24", true, true, false},
       {true, true, 640, 480, 16, false, true, true}},
      {"zero height", TConfigRecord{"E", false, "640x000x24", true, true, false},
       {true, false, 640, 480, 16, false, true, true}},
      {"too short", TConfigRecord{"E", true, "640x480", true, true, false},
       {true, true, 640, 480, 16, false, true, true}},
      // Sizes below the smallest the game offers, as a hand-edited file
      // may hold: a 1 x 1 window is no game.
      {"1 x 1", TConfigRecord{"E", true, "001x001x16", true, true, false},
       {true, true, 640, 480, 16, false, true, true}},
      {"narrower than 320", TConfigRecord{"E", false, "319x240x24", true, true, false},
       {true, false, 640, 480, 16, false, true, true}},
      {"lower than 240", TConfigRecord{"E", true, "320x239x24", true, true, false},
       {true, true, 640, 480, 16, false, true, true}},
  };
  // Needs `DisplaySetup` to be equality-comparable; a failing case is labelled by its `what`.
  for (const Case& c : cases) EXPECT_EQ(DisplaySetupFromSettings(c.record), c.expected) << c.what;
}

}  // namespace
}  // namespace pp::program
