// Save replaces a file only once the new one is completely on disk: a
// failure part-way is reported under "Save" and the old file stays intact.
#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/resource.h>
#endif

#include <csignal>
#include <system_error>

#include "quillstack/quillstack.h"
#include "test_support.h"

namespace pp::qs {
namespace {

// The system's own words for the failures below.
#ifdef _WIN32
const std::string kNoSuchFolder = std::system_category().message(ERROR_PATH_NOT_FOUND);
const std::string kTargetIsAFolder = std::system_category().message(ERROR_ACCESS_DENIED);
#else
const std::string kNoSuchFolder = "No such file or directory";
const std::string kTargetIsAFolder = "Is a directory";
#endif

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
    for (const auto& entry : std::filesystem::directory_iterator(dir_)) {
      names.push_back(FileNameOfPath(entry.path().filename()));
    }
    return names;
  }

  std::string payload = std::string(1 << 20, 'p');
  TQuillstack db;
  test::ReportLog log;
};

#ifndef _WIN32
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
#endif

TEST_F(SaveTest, AWriteFailingPartWayLeavesTheOldFileIntact) {
#ifdef _WIN32
  GTEST_SKIP() << "needs RLIMIT_FSIZE to make a write fail part-way; Windows has no such limit";
#else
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
#endif
}

TEST_F(SaveTest, AFolderThatDoesNotExistIsReported) {
  const std::string path = Path("missing/config.dts");
  db.Save(path);
  ASSERT_EQ(log.texts.size(), 1u);
  EXPECT_TRUE(log.texts[0].starts_with("<DATABASE>:Save:Unknow Error - \"cannot create " + path + ".tmp-"));
  EXPECT_TRUE(log.texts[0].ends_with(": " + kNoSuchFolder + "\"")) << log.texts[0];
}

TEST_F(SaveTest, ATargetThatCannotBeReplacedIsReportedAndNothingIsLeftBehind) {
  std::filesystem::create_directories(Path("config.dts/inside"));
  db.Save(Path("config.dts"));
  ASSERT_EQ(log.texts.size(), 1u);
  EXPECT_EQ(log.texts[0], "<DATABASE>:Save:Unknow Error - \"cannot replace " + Path("config.dts") +
                              ": " + kTargetIsAFolder + "\"");
  EXPECT_EQ(FilesInDir(), std::vector<std::string>{"config.dts"});
  EXPECT_TRUE(std::filesystem::exists(Path("config.dts/inside")));
}

// The user made the file read-only: it is not replaced, even where the
// folder would allow the rename (and even for root, who may write anything).
TEST_F(SaveTest, AReadOnlyFileIsReportedAndLeftAlone) {
  const std::string path = Path("config.dts");
  db.Save(path);
  const test::Bytes before = test::ReadFileBytes(path);
  std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
  // On Windows that is the read-only attribute, whatever the bits given.
  const std::filesystem::perms readOnly = std::filesystem::status(path).permissions();
  db.Tables()[0]->SetField("Language", "P");
  db.Tables()[0]->Post();
  db.Save(path);
  EXPECT_EQ(log.texts, (std::vector<std::string>{"<DATABASE>:Save:Unknow Error - \"cannot replace " +
                                                 path + ": the file is read-only\""}));
  EXPECT_EQ(test::ReadFileBytes(path), before);
  EXPECT_EQ(std::filesystem::status(path).permissions(), readOnly);
  EXPECT_EQ(FilesInDir(), std::vector<std::string>{"config.dts"});
  // Windows deletes no read-only file, not even the test's clean-up.
  std::filesystem::permissions(path, std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
}

TEST_F(SaveTest, AReplacedFileKeepsItsPermissions) {
#ifdef _WIN32
  GTEST_SKIP() << "POSIX permission bits; on Windows AReplacedFileStaysHidden stands in";
#else
  const std::string path = Path("config.dts");
  db.Save(path);
  std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                                         std::filesystem::perms::group_read);
  db.Save(path);
  EXPECT_EQ(std::filesystem::status(path).permissions(),
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                std::filesystem::perms::group_read);
#endif
}

#ifdef _WIN32
// The new file takes its folder's access rights (see atomic_file_win32.cpp)
// but keeps the attributes the user gave the old one.
TEST_F(SaveTest, AReplacedFileStaysHidden) {
  const std::string path = Path("config.dts");
  db.Save(path);
  ASSERT_TRUE(::SetFileAttributesW(PathOfFileName(path).c_str(), FILE_ATTRIBUTE_HIDDEN));
  db.Save(path);
  EXPECT_TRUE(log.texts.empty());
  EXPECT_TRUE(::GetFileAttributesW(PathOfFileName(path).c_str()) & FILE_ATTRIBUTE_HIDDEN);
}
#endif

}  // namespace
}  // namespace pp::qs
