/*
 * Runs ScoreFile against real files, each test in a folder of its own, with a fixed date so
 * set-aside names are known and reports caught in said_. The tests cover a round trip, files that
 * are not score tables, repeated set-asides on one day, and paths where saving or reading fails.
 * Each failure case checks that exactly one line is reported.
 */
#include "pp/scores/score_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "quillstack/file_name.h"
#include "quillstack/quillstack.h"

namespace pp::scores {
namespace {

namespace fs = std::filesystem;

constexpr const char* kToday = "2026-12-17";

class ScoreFileTest : public testing::Test {
 protected:
  ScoreFileTest()
      : folder_(fs::path(testing::TempDir()) /
                ("scores_" + std::to_string(getpid()) + "_" +
                 testing::UnitTest::GetInstance()->current_test_info()->name())) {
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  ~ScoreFileTest() override {
    std::error_code ec;
    // Restores the write permission taken by the read-only test, so the folder can be removed.
    fs::permissions(folder_, fs::perms::owner_all, ec);
    fs::remove_all(folder_, ec);
  }

  fs::path File() const { return folder_ / kScoreFileName; }
  // Every date the ScoreFile asks for is kToday, so aside names are fixed.
  ScoreFile Open(const fs::path& file) { return ScoreFile(file, said_, [] { return std::string(kToday); }); }

  static void Write(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }
  static std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // A record-store database holding one table as another program might.
  void WriteDatabase(const std::string& tableName, const std::string& initials) {
    qs::ScrambleOn = true;
    qs::TQuillstack database;
    qs::TQuillstackTable* table = database.CreateTable(tableName);
    table->AddField("Place", qs::qftByte);
    table->AddField("Points", qs::qftInteger);
    table->AddField("Day", qs::qftInteger);
    table->AddField("Date(010)", qs::qftText);
    table->AddField("Initials(003)", qs::qftText);
    table->New();
    table->SetField("Place", std::uint8_t{1});
    table->SetField("Points", std::int32_t{100});
    table->SetField("Day", std::int32_t{2});
    table->SetField("Date", kToday);
    table->SetField("Initials", initials);
    table->Post();
    // ASSERT_EQ in a void helper only returns from the helper, and the calling test goes on.
    database.Save(qs::FileNameOfPath(File()));
    ASSERT_EQ(database.LastError(), "");
  }

  long Lines() const {
    const std::string said = said_.str();
    return std::count(said.begin(), said.end(), '\n');
  }

  fs::path folder_;
  std::ostringstream said_;
};

TEST_F(ScoreFileTest, TheTableIsKeptAndReadBackInItsOrder) {
  {
    ScoreFile scores = Open(File());
    EXPECT_TRUE(scores.Table().Empty());
    scores.Enter(300, 2, "OLD");
    scores.Enter(300, 4, "NEW");  // a tie: below the first
    scores.Enter(900, 7, "TOP");
  }
  // Reopening reads the file written by the last Enter, and tied entries keep their order.
  ScoreFile again = Open(File());
  const std::vector<ScoreEntry> expected{{900, 7, kToday, "TOP"}, {300, 2, kToday, "OLD"}, {300, 4, kToday, "NEW"}};
  EXPECT_EQ(again.Table().Entries(), expected);
  // A missing file on first open is no problem and reports nothing.
  EXPECT_EQ(said_.str(), "");
}

TEST_F(ScoreFileTest, AFileThatIsNoScoreTableIsSetAsideOnceAndANewTableStarted) {
  struct Case {
    const char* what;
    std::function<void()> make;
  };
  // Each case leaves a different kind of bad file: not a database, a real score file cut in half,
  // one without a Scores table, and a Scores record whose initials fail IsPlausible.
  const Case cases[] = {
      {"garbage", [&] { Write(File(), "not a database at all"); }},
      {"truncated", [&] {
         Open(File()).Enter(500, 1, "ABC");
         const std::string whole = Read(File());
         Write(File(), whole.substr(0, whole.size() / 2));
       }},
      {"another program's table", [&] { WriteDatabase("Config", "ABC"); }},
      {"a record the game cannot write", [&] { WriteDatabase("Scores", "a;c"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from an empty folder and report, so aside names and line counts do not
    // carry over.
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    said_.str("");
    c.make();
    const std::string bad = Read(File());

    ScoreFile scores = Open(File());
    EXPECT_TRUE(scores.Table().Empty());
    // The aside name is the file name plus .bad- and the fixed date.
    const fs::path aside = folder_ / (std::string("scores.dts.bad-") + kToday);
    EXPECT_EQ(Read(aside), bad);
    EXPECT_NE(said_.str().find("kept as " + aside.string()), std::string::npos) << said_.str();
    EXPECT_EQ(Lines(), 1);

    scores.Enter(10, 1, "NEW");
    // The new table was saved at the original path and reopens with just the new game.
    EXPECT_EQ(Open(File()).Table().Entries().size(), 1u);
  }
}

TEST_F(ScoreFileTest, ASecondBadFileTheSameDayDoesNotReplaceTheFirst) {
  Write(File(), "first");
  // The first Open takes the plain aside name, so the second finds it taken and uses -2.
  Open(File());
  Write(File(), "second");
  Open(File());
  EXPECT_EQ(Read(folder_ / (std::string("scores.dts.bad-") + kToday)), "first");
  EXPECT_EQ(Read(folder_ / (std::string("scores.dts.bad-") + kToday + "-2")), "second");
}

// A folder path that is a file refuses the save whoever runs the test, root
// included.
TEST_F(ScoreFileTest, AFolderThatRefusesTheSaveIsReportedOnceAndTheGameGoesOn) {
  Write(folder_ / "data", "a file, not a folder");
  ScoreFile scores = Open(folder_ / "data" / kScoreFileName);
  // Entering still works in memory though the saves fail, and the report comes only once over both
  // saves.
  scores.Enter(100, 1, "ONE");
  scores.Enter(200, 1, "TWO");
  EXPECT_EQ(scores.Table().Best(), 200);
  EXPECT_NE(said_.str().find("the best scores are not kept"), std::string::npos) << said_.str();
  EXPECT_EQ(Lines(), 1);
}

TEST_F(ScoreFileTest, AReadOnlyFolderIsReportedOnce) {
  // Root ignores the folder's permissions, so the save would succeed.
  if (geteuid() == 0) GTEST_SKIP() << "root writes in a read-only folder";
  fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec);
  ScoreFile scores = Open(File());
  scores.Enter(100, 1, "ONE");
  scores.Enter(200, 1, "TWO");
  EXPECT_EQ(Lines(), 1);
  // The failed saves leave no file at all.
  EXPECT_FALSE(fs::exists(File()));
}

// What cannot be read may be the player's good table: it is never replaced.
TEST_F(ScoreFileTest, WhatCannotBeReadIsNeverWrittenOver) {
  // A directory at the file's path is not a regular file, so Load marks the ScoreFile not
  // writable.
  fs::create_directories(File() / "inside");
  ScoreFile scores = Open(File());
  EXPECT_FALSE(scores.Writable());
  scores.Enter(100, 1, "ONE");
  // The directory survives the Enter because Save returns early.
  EXPECT_TRUE(fs::is_directory(File() / "inside"));
  EXPECT_NE(said_.str().find("cannot be read"), std::string::npos) << said_.str();
  EXPECT_EQ(Lines(), 1);
}

}  // namespace
}  // namespace pp::scores
