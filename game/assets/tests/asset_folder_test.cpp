// A folder of asset files answers the names the packed data file answers.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "pp/assets/asset_folder.h"

namespace pp::assets {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Each test gets a folder under the system temp directory, named by the process id. It holds three
// files: one with a mixed-case name, one bitmap, and one with no extension.
class AssetFolderTest : public ::testing::Test {
 protected:
  AssetFolderTest() {
    std::filesystem::create_directories(dir_);
    Write("Factory.3ds", "model");
    Write("wall.bmp", "picture");
    Write("music", "tune");
  }
  // Every test in the process uses the same folder name, so the folder is removed after each test.
  ~AssetFolderTest() override { std::filesystem::remove_all(dir_); }

  void Write(const std::string& name, const std::string& text) {
    std::ofstream(dir_ / name, std::ios::binary) << text;
  }

  const std::filesystem::path dir_ =
      std::filesystem::temp_directory_path() / ("asset-folder-" + std::to_string(::getpid()));
};

TEST_F(AssetFolderTest, FindsAFileByTheNameBeforeItsFirstDotInAnyCase) {
  const AssetFolder folder(dir_);
  EXPECT_EQ(folder.OpenAssetStream("factory.3ds"), Bytes({'m', 'o', 'd', 'e', 'l'}));
  EXPECT_EQ(folder.OpenAssetStream("FACTORY"), folder.OpenAssetStream("factory.3ds"));
  // "WALL.BMP.old" has the key "WALL", which matches "wall.bmp"; everything after the first "." is
  // ignored.
  EXPECT_EQ(folder.OpenAssetStream("WALL.BMP.old"), Bytes({'p', 'i', 'c', 't', 'u', 'r', 'e'}));
  // The file "music" has no ".", so its whole name is its key, and "music.mp3" finds it.
  EXPECT_EQ(folder.OpenAssetStream("music.mp3"), Bytes({'t', 'u', 'n', 'e'}));
  EXPECT_TRUE(folder.AssetExists("Wall"));
}

TEST_F(AssetFolderTest, AnswersNothingForANameItDoesNotHold) {
  const AssetFolder folder(dir_);
  // Keys are compared whole, so "factor" does not match "Factory".
  EXPECT_EQ(folder.OpenAssetStream("factor.3ds"), std::nullopt);
  EXPECT_FALSE(folder.AssetExists("wall2.bmp"));
}

}  // namespace
}  // namespace pp::assets
