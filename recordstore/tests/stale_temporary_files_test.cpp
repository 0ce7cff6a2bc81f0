// A save killed between creating its temporary file and renaming it leaves
// "<file>.tmp-<pid>-<n>" behind; the next Save or Load of that file removes
// those whose process is gone, and nothing else. (POSIX: the test needs a
// process id that has ended.)
#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "quillstack/quillstack.h"
#include "test_support.h"

namespace pp::qs {
namespace {

#ifndef _WIN32
class StaleTemporaryFilesTest : public test::TempDirTest {
 protected:
  // The id of a process that has ended (and been waited for).
  static unsigned long EndedProcess() {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return static_cast<unsigned long>(child);
  }
  void Leave(const std::string& name) { test::WriteFileBytes(Path(name), test::Bytes(1000, 'x')); }
  std::vector<std::string> FilesInDir() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir_))
      names.push_back(FileNameOfPath(entry.path().filename()));
    std::ranges::sort(names);
    return names;
  }
};

TEST_F(StaleTemporaryFilesTest, SaveAndLoadRemoveOnlyTheFilesOfEndedWriters) {
  const std::string ended = std::to_string(EndedProcess());
  const std::string running = std::to_string(::getpid());
  TQuillstack db;
  test::BuildConfig(db);
  for (const auto& operation : {+[](TQuillstack& d, const std::string& p) { d.Save(p); },
                                +[](TQuillstack& d, const std::string& p) { d.Load(p); }}) {
    db.Save(Path("config.dts"));
    Leave("config.dts.tmp-" + ended + "-0");
    Leave("config.dts.tmp-" + ended + "-3");
    Leave("config.dts.tmp-" + running + "-900");  // this process's own: still in use
    // Not of this file's naming: another file's, or a name of the user's.
    const std::vector<std::string> others = {"other.dts.tmp-" + ended + "-0",
                                             "config.dts.bak.tmp-" + ended + "-0",
                                             "config.dts.tmp-" + ended + "-x"};
    for (const std::string& name : others) Leave(name);
    operation(db, Path("config.dts"));
    EXPECT_TRUE(db.LastError().empty()) << db.LastError();
    std::vector<std::string> kept = others;
    kept.push_back("config.dts");
    kept.push_back("config.dts.tmp-" + running + "-900");
    std::ranges::sort(kept);
    EXPECT_EQ(FilesInDir(), kept);
    for (const std::string& name : kept)
      if (name != "config.dts") std::filesystem::remove(Path(name));
  }
}
#endif

}  // namespace
}  // namespace pp::qs
