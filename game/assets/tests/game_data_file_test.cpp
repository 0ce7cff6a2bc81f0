// Writing a game data file and looking assets up in it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "pp/assets/asset_entry.h"
#include "pp/assets/data_file_writer.h"
#include "pp/assets/game_data_file.h"

namespace pp::assets {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Of(const std::string& text) { return Bytes(text.begin(), text.end()); }

// Reads a whole file as a string, so two data files can be compared byte for byte.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class GameDataFileTest : public ::testing::Test {
 protected:
  // The folder name holds the test's name and the process id, so no two tests share files.
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("gameassets-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
            std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    // Set before any file is written or loaded, for every test.
    qs::ScrambleOn = true;
    // Messages the record store would show are collected in shown_, so tests can check exactly
    // what was reported.
    qs::SetMessageBoxHandler([this](const std::string& text) { shown_.push_back(text); });
  }
  void TearDown() override {
    // Reset so that no later code pushes into this fixture after it is gone.
    qs::SetMessageBoxHandler(nullptr);
    std::filesystem::remove_all(dir_);
  }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }

  // Five files with distinct keys: the order board, a lower-case bitmap, and three files that are
  // not bitmaps.
  std::vector<AssetSource> GameFiles() const {
    return {{"music.xm", Of("Extended Module: tune")},
            {"factory.3ds", Of("MM factory model")},
            {"BOARD.BMP", Of("BM board")},
            {"wall.bmp", Of("BM wall")},
            {"logo.png", Of("\x89PNG logo")}};
  }

  std::filesystem::path dir_;
  std::vector<std::string> shown_;
};

TEST_F(GameDataFileTest, TheSameFilesInAnyOrderGiveTheSameBytes) {
  auto files = GameFiles();
  WriteGameDataFile(files, Path("a.dts"));
  // The writer sorts by the upper-cased key, so reversed input must give the same bytes.
  std::reverse(files.begin(), files.end());
  WriteGameDataFile(files, Path("b.dts"));
  EXPECT_EQ(ReadAll(Path("a.dts")), ReadAll(Path("b.dts")));
  qs::TQuillstack db;
  db.Load(Path("a.dts"));
  ASSERT_EQ(db.Tables().size(), 1u);
  // One record per file.
  EXPECT_EQ(db.Tables()[0]->RecordCount(), 5u);
  EXPECT_EQ(db.Tables()[0]->Fields()[0].Name, "FileName");
  EXPECT_EQ(db.Tables()[0]->Fields()[1].FieldType, qs::qftRawData);
}

TEST_F(GameDataFileTest, NamesThatCannotBeStoredOrFoundAreRefused) {
  const struct {
    std::vector<AssetSource> files;
    std::string error;
  } cases[] = {
      {{{"wall.bmp", {}}, {"wall.3ds", {}}}, "\"wall.3ds\" and \"wall.bmp\" share the name \"wall\""},
      {{{"Music.xm", {}}, {"music.mod", {}}}, "\"Music.xm\" and \"music.mod\" share the name \"music\""},
      {{{".hidden", {}}}, "cannot store \".hidden\": it has no name before its first \".\""},
      {{{"trail .bmp", {}}}, "cannot store \"trail .bmp\": its name before the first \".\" ends in a space"},
      {{{std::string(256, 'n'), {}}}, "cannot store \"" + std::string(256, 'n') +
                                           "\": its name before the first \".\" is longer than 255 bytes"},
  };
  // The two clashing names appear in sorted order, and the key shown is taken from the later file.
  // "Music.xm" sorts before "music.mod" because "M" comes before "m", and the key shown is
  // "music".
  for (const auto& c : cases) {
    SCOPED_TRACE(c.error);
    try {
      WriteGameDataFile(c.files, Path("bad.dts"));
      ADD_FAILURE() << "accepted";
    } catch (const AssetError& error) {
      EXPECT_EQ(std::string(error.what()), c.error);
    }
    // A refused name throws before Save, so no file is created at the path.
    EXPECT_FALSE(std::filesystem::exists(Path("bad.dts")));
  }
}

TEST_F(GameDataFileTest, AFailingSaveIsAnError) {
  // The save fails because the folder does not exist. The failure reaches OnError and becomes an
  // AssetError.
  EXPECT_THROW(WriteGameDataFile(GameFiles(), Path("missing/dir.dts")), AssetError);
}

TEST_F(GameDataFileTest, LookupsUseTheNameBeforeTheFirstDotWithoutCase) {
  WriteGameDataFile(GameFiles(), Path("gamedata.dts"));
  GameDataFile data(Path("gamedata.dts"), true);
  EXPECT_EQ(data.OpenAssetStream("music"), Of("Extended Module: tune"));
  EXPECT_EQ(data.OpenAssetStream("FACTORY.3ds"), Of("MM factory model"));
  // Every dot after the first is ignored too.
  EXPECT_EQ(data.OpenAssetStream("factory.anything.else"), Of("MM factory model"));
  EXPECT_EQ(data.OpenAssetStream("board.bmp"), Of("BM board"));
  // An absent name gives none, not an exception.
  EXPECT_EQ(data.OpenAssetStream("burguer.3ds"), std::nullopt);
  EXPECT_TRUE(data.AssetExists("Logo.PNG"));
  EXPECT_FALSE(data.AssetExists("fail"));
  // A good file shows no message box.
  EXPECT_TRUE(shown_.empty());
}

TEST_F(GameDataFileTest, WithTexturesOffOnlyTheBoardBitmapIsDelivered) {
  WriteGameDataFile(GameFiles(), Path("gamedata.dts"));
  GameDataFile data(Path("gamedata.dts"), false);
  const struct {
    const char* name;
    bool delivered;
  } cases[] = {
      {"board.bmp", true},  {"BOARD.BMP", true}, {"Board.Bmp", true},
      {"wall.bmp", false},  {"WALL.bmp", false}, {"board.bmp.bmp", false},
      // only the lower-case letters "bmp" mark a bitmap
      {"WALL.BMP", true},   {"logo.png", true},  {"music", true},
  };
  // AssetExists and OpenAssetStream both go through FindEntry, so they must agree on every name.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(data.AssetExists(c.name), c.delivered);
    EXPECT_EQ(data.OpenAssetStream(c.name).has_value(), c.delivered);
  }
}

TEST_F(GameDataFileTest, AMissingDataFileIsReportedAndHoldsNothing) {
  GameDataFile data(Path("none.dts"), true);
  // The missing file is reported once, in the record store's own text, and the object then has no
  // tables.
  EXPECT_EQ(shown_, (std::vector<std::string>{"<DATABASE>:Load:Given file not found"}));
  EXPECT_EQ(data.OpenAssetStream("music"), std::nullopt);
  EXPECT_FALSE(data.AssetExists("music"));
}

TEST_F(GameDataFileTest, ACorruptEntryIsAnErrorNamingTheAsset) {
  // Builds a data file with the writer's table and fields by hand, but with a FileData value that
  // is not a zlib stream.
  qs::TQuillstack db;
  qs::TQuillstackTable* t = db.CreateTable("Assets");
  t->AddField("FileName(255)", qs::qftText);
  t->AddField("FileData", qs::qftRawData);
  std::string garbage = "not zlib at all";
  t->New();
  t->SetField("FileName", "music");
  t->SetFieldRawData("FileData", garbage.data(), false, static_cast<std::int32_t>(garbage.size()));
  t->Post();
  db.Save(Path("gamedata.dts"));
  GameDataFile data(Path("gamedata.dts"), true);
  // AssetExists does not decode, so a corrupt entry still exists.
  EXPECT_TRUE(data.AssetExists("music"));
  try {
    data.OpenAssetStream("music");
    ADD_FAILURE() << "accepted";
  } catch (const AssetError& error) {
    // OpenAssetStream puts the asset's name in front of the decoder's message.
    EXPECT_EQ(std::string(error.what()), "asset \"music\": entry is corrupt: incorrect header check");
  }
}

}  // namespace
}  // namespace pp::assets
