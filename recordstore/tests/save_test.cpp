// Save replaces a file only once the new one is completely on disk: a
// failure part-way is reported under "Save" and the old file stays intact.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>

#include "quillstack/quillstack.h"
#include "test_support.h"

namespace pp::qs {
namespace {

class SaveTest : public test::TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    log.Attach(db);
    test::BuildConfig(db);
    TQuillstackTable* t = db.CreateTable("Assets");
    t->AddField("FileData", qftRawData);
    t->New();
    t->SetFieldRawData("FileData", payload.data(), false, static_cast<std::int32_t>(payload.size()));
    t->Post();
  }

  std::vector<std::string> FilesInDir() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir_)) names.push_back(entry.path().filename());
    return names;
  }

  std::string payload = std::string(1 << 20, 'p');
  TQuillstack db;
  test::ReportLog log;
};

// Limits the size of files this process may write, as a full disk would.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    std::signal(SIGXFSZ, SIG_IGN);  // writes then fail with EFBIG
    getrlimit(RLIMIT_FSIZE, &saved_);
    rlimit limited = saved_;
    limited.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limited);
  }
  ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &saved_); }

 private:
  rlimit saved_{};
};

TEST_F(SaveTest, AWriteFailingPartWayLeavesTheOldFileIntact) {
  const std::string path = Path("config.dts");
  db.Save(path);
  ASSERT_TRUE(log.texts.empty());
  const test::Bytes before = test::ReadFileBytes(path);

  db.Tables()[0]->New();
  db.Tables()[0]->SetField("Language", "P");
  db.Tables()[0]->Post();
  {
    FileSizeLimit limit(64 * 1024);
    db.Save(path);
  }
  ASSERT_EQ(log.texts.size(), 1u);
  EXPECT_TRUE(log.texts[0].starts_with("<DATABASE>:Save:Unknow Error - \"cannot write " + path + ".tmp-"))
      << log.texts[0];
  EXPECT_TRUE(log.texts[0].ends_with(": File too large\"")) << log.texts[0];
  EXPECT_EQ(test::ReadFileBytes(path), before);
  EXPECT_EQ(FilesInDir(), std::vector<std::string>{"config.dts"});

  log.texts.clear();
  db.Save(path);  // and the next Save, with room, writes the new content
  EXPECT_TRUE(log.texts.empty());
  TQuillstack back;
  back.Load(path);
  EXPECT_EQ(back.Tables()[0]->RecordCount(), 2u);
}

TEST_F(SaveTest, AFolderThatDoesNotExistIsReported) {
  const std::string path = Path("missing/config.dts");
  db.Save(path);
  ASSERT_EQ(log.texts.size(), 1u);
  EXPECT_TRUE(log.texts[0].starts_with("<DATABASE>:Save:Unknow Error - \"cannot create " + path + ".tmp-"));
  EXPECT_TRUE(log.texts[0].ends_with(": No such file or directory\""));
}

TEST_F(SaveTest, ATargetThatCannotBeReplacedIsReportedAndNothingIsLeftBehind) {
  std::filesystem::create_directories(Path("config.dts/inside"));
  db.Save(Path("config.dts"));
  ASSERT_EQ(log.texts.size(), 1u);
  EXPECT_EQ(log.texts[0], "<DATABASE>:Save:Unknow Error - \"cannot replace " + Path("config.dts") +
                              ": Is a directory\"");
  EXPECT_EQ(FilesInDir(), std::vector<std::string>{"config.dts"});
  EXPECT_TRUE(std::filesystem::exists(Path("config.dts/inside")));
}

// The user made the file read-only: it is not replaced, even where the
// folder would allow the rename (and even for root, who may write anything).
TEST_F(SaveTest, AReadOnlyFileIsReportedAndLeftAlone) {
  const std::string path = Path("config.dts");
  db.Save(path);
  const test::Bytes before = test::ReadFileBytes(path);
  const auto readOnly = std::filesystem::perms::owner_read | std::filesystem::perms::group_read;
  std::filesystem::permissions(path, readOnly);
  db.Tables()[0]->SetField("Language", "P");
  db.Tables()[0]->Post();
  db.Save(path);
  EXPECT_EQ(log.texts, (std::vector<std::string>{"<DATABASE>:Save:Unknow Error - \"cannot replace " +
                                                 path + ": the file is read-only\""}));
  EXPECT_EQ(test::ReadFileBytes(path), before);
  EXPECT_EQ(std::filesystem::status(path).permissions(), readOnly);
  EXPECT_EQ(FilesInDir(), std::vector<std::string>{"config.dts"});
}

TEST_F(SaveTest, AReplacedFileKeepsItsPermissions) {
  const std::string path = Path("config.dts");
  db.Save(path);
  std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                                         std::filesystem::perms::group_read);
  db.Save(path);
  EXPECT_EQ(std::filesystem::status(path).permissions(),
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                std::filesystem::perms::group_read);
}

}  // namespace
}  // namespace pp::qs
