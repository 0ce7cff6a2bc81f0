// Save replaces a file only once the new one is completely on disk: a
// failure part-way is reported under "Save" and the old file stays intact.
#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/resource.h>
#include <sys/stat.h>
#endif

#include <csignal>
#include <functional>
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

#ifndef _WIN32
// A settings file kept elsewhere and linked beside the program: Save writes
// through the link to the file it names, which keeps its permissions, and
// the link stays a link.
TEST_F(SaveTest, ALinkToARegularFileIsSavedThroughToItsTarget) {
  const std::string target = Path("elsewhere.dts");
  db.Save(target);
  std::filesystem::permissions(target, std::filesystem::perms::owner_read |
                                           std::filesystem::perms::owner_write);
  const std::string link = Path("config.dts");
  std::filesystem::create_symlink("elsewhere.dts", link);
  db.Tables()[0]->SetField("Language", "P");
  db.Tables()[0]->Post();
  db.Save(link);

  EXPECT_TRUE(log.texts.empty()) << log.texts.front();
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  TQuillstack reread;
  reread.Load(target);
  TQSValue language;
  reread.Tables()[0]->GetField("Language", language);
  EXPECT_EQ(language.AsText(), "P");
  EXPECT_EQ(std::filesystem::status(target).permissions(),
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  EXPECT_EQ(FilesInDir().size(), 2u);  // no temporary file left
}

// Anything but a regular file, itself or behind a link, is refused with the
// record store's message and left as it was (a link to /dev/zero once
// became a world-writable file).
TEST_F(SaveTest, WhatIsNotARegularFileIsRefusedAndLeftAlone) {
  struct TCase {
    const char* what;
    std::function<void(const std::string&)> make;
  };
  const TCase cases[] = {
      {"a link to a device", [](const std::string& p) { std::filesystem::create_symlink("/dev/zero", p); }},
      {"a link to nothing", [](const std::string& p) { std::filesystem::create_symlink("gone.dts", p); }},
      {"a link to a folder", [](const std::string& p) { std::filesystem::create_symlink("/tmp", p); }},
      {"a named pipe", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }},
  };
  const std::string path = Path("config.dts");
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(path);
    log.texts.clear();
    c.make(path);
    const std::filesystem::file_status before = std::filesystem::symlink_status(path);
    db.Save(path);
    EXPECT_EQ(log.texts, (std::vector<std::string>{"<DATABASE>:Save:Unknow Error - \"" + path +
                                                   " is not a regular file\""}));
    EXPECT_EQ(std::filesystem::symlink_status(path).type(), before.type());
    EXPECT_EQ(FilesInDir(), std::vector<std::string>{"config.dts"});
  }
  EXPECT_TRUE(std::filesystem::is_character_file("/dev/zero"));
}

// A new file is never more open than its folder: 0644 in an ordinary one,
// 0600 in a private one such as the player's settings folder.
TEST_F(SaveTest, ANewFileIsReadableAsItsFolderIs) {
  using std::filesystem::perms;
  const mode_t savedMask = ::umask(022);
  for (const perms folderPerms : {perms::owner_all | perms::group_read | perms::group_exec |
                                      perms::others_read | perms::others_exec,
                                  perms::owner_all}) {
    const std::filesystem::path folder = dir_ / "folder";
    std::filesystem::create_directory(folder);
    std::filesystem::permissions(folder, folderPerms);
    db.Save(FileNameOfPath(folder / "config.dts"));
    const perms expected = (folderPerms & perms::others_read) != perms::none
                               ? perms::owner_read | perms::owner_write | perms::group_read | perms::others_read
                               : perms::owner_read | perms::owner_write;
    EXPECT_EQ(std::filesystem::status(folder / "config.dts").permissions(), expected);
    std::filesystem::remove_all(folder);
  }
  ::umask(savedMask);
  EXPECT_TRUE(log.texts.empty());
}
#endif

}  // namespace
}  // namespace pp::qs
