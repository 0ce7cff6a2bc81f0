// Ownership of RawData blocks. A block is shared by every record text that
// names it, stored or current; it is freed when the last one lets go. Run
// under AddressSanitizer these tests also prove there is no use after free,
// no double free and no leak.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "quillstack/quillstack.h"
#include "test_support.h"

namespace pp::qs {
namespace {

void* MallocCopy(const std::string& bytes) {
  void* block = std::malloc(bytes.size());
  std::memcpy(block, bytes.data(), bytes.size());
  return block;
}

std::string BytesAt(TQuillstackTable& t, const std::string& field) {
  const auto* data = static_cast<const char*>(t.GetFieldRawData(field));
  return data ? std::string(data, static_cast<std::size_t>(t.GetRawDataSize(field))) : std::string();
}

class RawDataTest : public test::TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    log.Attach(db);
    t = db.CreateTable("Assets");
    t->AddField("FileName(008)", qftText);
    t->AddField("FileData", qftRawData);
  }

  void AddOwned(const std::string& name, const std::string& bytes) {
    t->New();
    t->SetField("FileName", name);
    t->SetFieldRawData("FileData", MallocCopy(bytes), true, static_cast<std::int32_t>(bytes.size()));
    t->Post();
  }

  TQuillstack db;
  test::ReportLog log;
  TQuillstackTable* t = nullptr;
};

TEST_F(RawDataTest, ReplacingTheBlockOfAStoredRecordKeepsTheStoredBlockAlive) {
  AddOwned("music", "old bytes");
  ASSERT_EQ(t->RecNo(), 0u);
  // The stored record and FSelection name the same block; replace it in
  // FSelection only, then drop the edit.
  t->SetFieldRawData("FileData", MallocCopy("new"), true, 3);
  EXPECT_EQ(BytesAt(*t, "FileData"), "new");
  t->Apply();  // writes the stored record, whose block must still be there
  t->First();
  EXPECT_EQ(BytesAt(*t, "FileData"), "old bytes");
  EXPECT_TRUE(log.texts.empty());
}

TEST_F(RawDataTest, PostingTheReplacementReleasesTheOldBlock) {
  AddOwned("music", "old bytes");
  t->SetFieldRawData("FileData", MallocCopy("new"), true, 3);
  t->Post();
  t->Apply();
  t->Open();
  EXPECT_EQ(BytesAt(*t, "FileData"), "new");
}

TEST_F(RawDataTest, SettingTheSameOwnedBlockTwiceKeepsOneOwner) {
  void* block = MallocCopy("abc");
  t->New();
  t->SetField("FileName", "a");
  t->SetFieldRawData("FileData", block, true, 3);
  t->SetFieldRawData("FileData", block, true, 3);
  t->Post();
  EXPECT_EQ(BytesAt(*t, "FileData"), "abc");
}

TEST_F(RawDataTest, AnUnpostedRecordsBlockIsFreedWhenTheRecordIsDropped) {
  AddOwned("a", "kept");
  t->New();
  t->SetFieldRawData("FileData", MallocCopy("dropped"), true, 7);
  t->First();  // the leak checker would see the dropped block otherwise
  EXPECT_EQ(BytesAt(*t, "FileData"), "kept");
}

TEST_F(RawDataTest, BlocksThatAreNotOwnedStayTheCallers) {
  char mine[] = "caller";
  t->New();
  t->SetField("FileName", "a");
  t->SetFieldRawData("FileData", mine, false, 6);
  t->Post();
  t->SetFieldRawData("FileData", nullptr, false, 0);
  t->Post();
  EXPECT_TRUE(log.texts.empty());
  EXPECT_STREQ(mine, "caller");  // never freed (the sanitizer would report a bad free)
}

TEST_F(RawDataTest, ANegativeSizeIsRefusedAndTheBlockStaysTheCallers) {
  void* block = MallocCopy("x");
  t->New();
  t->SetFieldRawData("FileData", block, true, -1);
  ASSERT_EQ(log.texts.size(), 1u);
  EXPECT_EQ(log.texts[0], "Assets:SetFieldRawData:Unknow Error - \"negative block size -1\"");
  std::free(block);
}

TEST_F(RawDataTest, ApplyRefusesASizeWithoutABlock) {
  t->New();
  t->SetField("FileName", "a");
  t->SetFieldRawData("FileData", nullptr, true, 10);
  t->Post();
  t->Apply();
  ASSERT_EQ(log.texts.size(), 1u);
  EXPECT_EQ(log.texts[0], "Assets:Apply:Unknow Error - \"field FileData of record 0 names no raw data block\"");
}

TEST_F(RawDataTest, LoadedBlocksOutliveTheTableBlockTheyCameFrom) {
  AddOwned("a", "first");
  AddOwned("b", "second");
  db.Save(Path("db.dts"));
  TQuillstack loaded;
  loaded.Load(Path("db.dts"));
  TQuillstackTable* l = loaded.Tables()[0].get();
  l->MasterWarn(true);
  l->Point(1);
  const void* before = l->GetFieldRawData("FileData");
  l->Apply();  // a new block replaces the one the loaded bytes live in
  l->Point(1);
  EXPECT_EQ(l->GetFieldRawData("FileData"), before);
  EXPECT_EQ(BytesAt(*l, "FileData"), "second");
}

}  // namespace
}  // namespace pp::qs
