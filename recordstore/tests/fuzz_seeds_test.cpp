// The fuzz target's seed corpus (recordstore/fuzz/corpus) is a set of small
// valid files. This test builds them as the store writes them today and
// compares them with the committed ones, so a change of the file format
// cannot leave the fuzzer starting from stale seeds. To refresh the corpus
// run the test with PP_WRITE_FUZZ_SEEDS=1.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

#include "quillstack/quillstack.h"
#include "test_support.h"

namespace pp::qs {
namespace {

// PP_SOURCE_DIR points into the source tree, so refreshing writes the committed corpus files
// themselves, not temporary copies.
const std::filesystem::path kCorpus = std::filesystem::path(PP_SOURCE_DIR) / "recordstore/fuzz/corpus";

class FuzzSeeds : public test::TempDirTest {
 protected:
  // Saves into the fixture's temporary directory and returns the exact file bytes.
  test::Bytes Saved(TQuillstack& db) {
    db.Save(Path("seed.dts"));
    return test::ReadFileBytes(Path("seed.dts"));
  }

  // Builds four seeds: the config database, an asset table with an empty raw block, a table of
  // every field type plus a second table, and a standalone table file. The map is keyed by file
  // name.
  std::map<std::string, test::Bytes> MakeSeeds() {
    std::map<std::string, test::Bytes> seeds;
    {
      TQuillstack db;
      test::BuildConfig(db);
      seeds["config.dts"] = Saved(db);
    }
    {
      TQuillstack db;
      TQuillstackTable* t = db.CreateTable("Assets");
      t->AddField("FileName(255)", qftText);
      t->AddField("FileData", qftRawData);
      std::string blocks[] = {"x\x9c" "entry one", "", "third entry"};
      const char* names[] = {"music", "BOARD", "factory"};
      for (int i = 0; i < 3; ++i) {
        t->New();
        t->SetField("FileName", names[i]);
        t->SetFieldRawData("FileData", blocks[i].data(), false, static_cast<std::int32_t>(blocks[i].size()));
        t->Post();
      }
      seeds["gamedata.dts"] = Saved(db);
    }
    {
      TQuillstack db;
      TQuillstackTable* t = db.CreateTable("Types");
      const std::pair<const char*, TQSFieldType> fields[] = {
          {"B", qftBoolean}, {"U8", qftByte}, {"S8", qftShortInt}, {"U16", qftWord}, {"S16", qftSmallInt},
          {"U32", qftLongWord}, {"S32", qftInteger}, {"T(004)", qftText}, {"R", qftRawData}};
      for (const auto& [name, type] : fields) t->AddField(name, type);
      char raw[] = "rawbytes";
      for (int r = 0; r < 2; ++r) {
        t->New();
        t->SetField("B", r == 0);
        t->SetField("S8", -5 * r);
        t->SetField("S32", -r);
        t->SetField("T", r ? "ab" : "");
        // Row 0 stores a size-0 block and row 1 the first 4 bytes of raw.
        t->SetFieldRawData("R", raw, false, 4 * r);
        t->Post();
      }
      db.CreateTable("Second")->AddField("Id", qftWord);
      seeds["types.dts"] = Saved(db);
    }
    {
      TQuillstackTable standalone(Path("table.dts"));
      standalone.AddField("Name(003)", qftText);
      standalone.New();
      standalone.SetField("Name", "abc");
      standalone.Post();
      standalone.Apply();
      seeds["table.dts"] = test::ReadFileBytes(Path("table.dts"));
    }
    return seeds;
  }
};

TEST_F(FuzzSeeds, TheCommittedCorpusIsWhatTheStoreWritesToday) {
  const auto seeds = MakeSeeds();
  // The corpus is written before the comparison, so with the variable set the comparison checks
  // only the fresh write.
  if (std::getenv("PP_WRITE_FUZZ_SEEDS")) {
    std::filesystem::create_directories(kCorpus);
    for (const auto& [name, bytes] : seeds) test::WriteFileBytes(kCorpus / name, bytes);
  }
  for (const auto& [name, bytes] : seeds) {
    SCOPED_TRACE(name);
    EXPECT_EQ(test::ReadFileBytes(kCorpus / name), bytes) << "refresh with PP_WRITE_FUZZ_SEEDS=1";
    TQuillstack db;
    // Each committed seed must also load without any report, so the fuzzer starts from files the
    // reader accepts.
    db.Load((kCorpus / name).string());
    EXPECT_EQ(db.LastError(), "");
  }
}

}  // namespace
}  // namespace pp::qs
