// Database and table files: round trips, the byte layout, and the
// scrambling and pass-code tests.
#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <chrono>
#include <cstring>
#include <future>

#include "quillstack/quillstack.h"
#include "test_support.h"

namespace pp::qs {
namespace {

using test::Bytes;
using test::Get;

// Offsets in a database file holding one table named "T".
constexpr std::size_t kBlockStart = 52 + 4 + 1 + 1;
// With one table "T", the 52-byte header and 4 further bytes are followed by the name list \x01
// 'T' at 56–57. The table's block therefore starts at 58 and its field list at 156. Each field
// entry is a name-length byte, the scrambled name and a type byte, and records follow 4 bytes
// later.
constexpr std::size_t kFieldsStart = kBlockStart + 98;

// db reports into log. Each reloaded component reports into loadedLog, so failures on save and on
// load are kept apart.
class DatabaseFileTest : public test::TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    log.Attach(db);
  }

  // Saves db and loads the file into a fresh component.
  TQuillstack& RoundTrip() {
    db.Save(Path("db.dts"));
    return LoadSaved();
  }

  // Creates a new component on each call, so tables from an earlier load never mix into the
  // result.
  TQuillstack& LoadSaved() {
    loaded = std::make_unique<TQuillstack>();
    loadedLog.Attach(*loaded);
    loaded->Load(Path("db.dts"));
    return *loaded;
  }

  // Saves, as db, one table "T" with one field and one record holding value.
  Bytes SavedValue(const char* field, TQSFieldType type, const TQSValue& value) {
    // Uses its own component rather than db, so the file holds exactly the one table "T" that the
    // offsets above assume.
    TQuillstack one;
    TQuillstackTable* t = one.CreateTable("T");
    t->AddField(field, type);
    t->New();
    // Uses the stored field name, because a declared name such as "T(010)" is kept as "T" with
    // width 10.
    t->SetField(t->Fields()[0].Name, value);
    t->Post();
    one.Save(Path("db.dts"));
    return test::ReadFileBytes(Path("db.dts"));
  }

  TQuillstack db;
  test::ReportLog log;
  std::unique_ptr<TQuillstack> loaded;
  test::ReportLog loadedLog;
};

// All records of all tables, raw data as bytes: what "identical tables" means.
std::vector<std::string> Dump(TQuillstack& q) {
  std::vector<std::string> out;
  for (const auto& t : q.Tables()) {
    out.push_back("table " + t->Name());
    for (const TQSField& f : t->Fields()) {
      out.push_back(" field " + f.Name + " " + std::to_string(f.FieldType) + " " + std::to_string(f.Width));
    }
    // A freshly loaded table only reaches record 0 until MasterWarn(true) (see the Find test
    // below). Without this call a dump of a loaded table would differ from the original.
    t->MasterWarn(true);
    for (std::uint32_t i = 0; i < t->RecordCount(); ++i) {
      t->Point(i);
      std::string line = " record";
      for (const TQSField& f : t->Fields()) {
        if (f.FieldType == qftRawData) {
          // Compares raw blocks as sized byte strings, so embedded NULs count. A null pointer for
          // an empty block becomes an empty string.
          const auto* p = static_cast<const char*>(t->GetFieldRawData(f.Name));
          line += " [" + std::string(p ? p : "", static_cast<std::size_t>(t->GetRawDataSize(f.Name))) + "]";
        } else {
          line += " " + Get(*t, f.Name).AsText();
        }
      }
      out.push_back(line);
    }
  }
  return out;
}

// Covers every field type with values near each type's limits. One row has an empty raw block.
TEST_F(DatabaseFileTest, SaveThenLoadGivesIdenticalTables) {
  test::BuildConfig(db);
  TQuillstackTable* t = db.CreateTable("Everything");
  const std::pair<const char*, TQSFieldType> fields[] = {
      {"B", qftBoolean}, {"U8", qftByte}, {"S8", qftShortInt}, {"U16", qftWord}, {"S16", qftSmallInt},
      {"U32", qftLongWord}, {"S32", qftInteger}, {"Txt(012)", qftText}, {"Raw", qftRawData}};
  for (const auto& [name, type] : fields) t->AddField(name, type);
  std::string raw[] = {"first block", "", "third"};
  for (int r = 0; r < 3; ++r) {
    t->New();
    t->SetField("B", r == 1);
    t->SetField("U8", 250 + r);
    t->SetField("S8", -100 - r);
    t->SetField("U16", 60000 + r);
    t->SetField("S16", -30000 - r);
    t->SetField("U32", std::uint32_t{4000000000u} + r);
    t->SetField("S32", -2000000000 - r);
    // The trailing spaces are dropped when the text is read back. The in-memory and reloaded dumps
    // therefore still agree.
    t->SetField("Txt", "row " + std::to_string(r) + "  ");
    t->SetFieldRawData("Raw", raw[r].data(), false, static_cast<std::int32_t>(raw[r].size()));
    t->Post();
  }
  const auto before = Dump(db);
  TQuillstack& back = RoundTrip();
  EXPECT_EQ(Dump(back), before);
  EXPECT_TRUE(log.texts.empty());
  // The streamed front() is only evaluated when the expectation fails, that is, when texts is not
  // empty.
  EXPECT_TRUE(loadedLog.texts.empty()) << loadedLog.texts.front();
  // After Load the tables stand in file order.
  EXPECT_EQ(back.Tables()[0]->Name(), "Config");
  EXPECT_EQ(back.Tables()[1]->Index(), 1);
}

// Booleans are one byte (0xFF or 0). Signed and unsigned integers are little-endian at their own
// width. A text made only of spaces writes its length byte 0 and no characters.
TEST_F(DatabaseFileTest, ValuesAreWrittenInTheirFileEncoding) {
  struct Case {
    const char* field;
    TQSFieldType type;
    TQSValue value;
    Bytes encoded;
  };
  const Case cases[] = {
      {"B", qftBoolean, TQSValue(true), "\xFF"},
      {"B", qftBoolean, TQSValue(false), Bytes(1, '\0')},
      {"S8", qftShortInt, TQSValue(-5), "\xFB"},
      {"S16", qftSmallInt, TQSValue(-5), "\xFB\xFF"},
      {"U32", qftLongWord, TQSValue(std::uint32_t{0xDEADBEEF}), "\xEF\xBE\xAD\xDE"},
      {"S32", qftInteger, TQSValue(-2), "\xFE\xFF\xFF\xFF"},
      {"T(010)", qftText, TQSValue("          "), Bytes(1, '\0')},  // only spaces: length 0
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    const Bytes file = SavedValue(c.field, c.type, c.value);
    // Skips the field entry. For "S16": 156 + 1 + 3 + 1 + 4 = 165.
    const std::size_t recordStart = kFieldsStart + 1 + test::Bytes(c.field).size() + 1 + 4;
    EXPECT_EQ(file.substr(recordStart), c.encoded);
  }
}

TEST_F(DatabaseFileTest, TextIsWrittenWithoutTrailingSpacesAndScrambled) {
  const Bytes file = SavedValue("T(010)", qftText, TQSValue("ab  "));
  // "T(010)" is 6 bytes, so the record starts at 156 + 1 + 6 + 1 + 4 = 168. That byte holds the
  // trimmed length 2, and the scrambled characters follow.
  const std::size_t recordStart = kFieldsStart + 1 + 6 + 1 + 4;
  EXPECT_EQ(file[recordStart], 2);
  EXPECT_EQ(Unscramble(file.substr(recordStart + 1), PassCodeBytes()), "ab");
  EXPECT_EQ(Get(*LoadSaved().Tables()[0], "T"), TQSValue("ab"));
}

TEST_F(DatabaseFileTest, ATextFieldIsDeclaredWithItsWidthAndReadBackWithIt) {
  // The declared name including "(010)" is written, 15 bytes scrambled, and the type byte follows
  // at 156 + 16. On load the suffix becomes Width and is removed from the name.
  const Bytes file = SavedValue("Resolution(010)", qftText, TQSValue("800x600"));
  ASSERT_EQ(file[kFieldsStart], 15);
  EXPECT_EQ(Unscramble(file.substr(kFieldsStart + 1, 15), PassCodeBytes()), "Resolution(010)");
  EXPECT_EQ(file[kFieldsStart + 16], qftText);
  const TQSField& field = LoadSaved().Tables()[0]->Fields()[0];
  EXPECT_EQ(field.Name, "Resolution");
  EXPECT_EQ(field.Width, 10);
}

TEST_F(DatabaseFileTest, AnyNonzeroBooleanByteReadsAsTrue) {
  Bytes file = SavedValue("B", qftBoolean, TQSValue(false));
  // Byte 163 is the boolean value of field "B". Writing 1 instead of 0xFF must still load as true.
  file[kFieldsStart + 1 + 1 + 1 + 4] = '\x01';
  test::WriteFileBytes(Path("db.dts"), file);
  TQuillstack q;
  q.Load(Path("db.dts"));
  EXPECT_EQ(Get(*q.Tables()[0], "B"), TQSValue(true));
}

TEST_F(DatabaseFileTest, TheHeaderKeysTrailingZeroLeavesEveryNinthHeaderBytePlain) {
  const Bytes file = SavedValue("B", qftBoolean, TQSValue(true));
  const Bytes plain = "2000_Zephyrix Softwares_Quillstack_2.0_database file";
  // Checks positions 8, 17, 26, 35 and 44, every ninth byte of the 52-byte header, which come out
  // unscrambled. The first 8 bytes must differ from the plain text.
  for (std::size_t i = 8; i < 52; i += 9) EXPECT_EQ(file[i], plain[i]) << i;
  EXPECT_NE(file.substr(0, 8), plain.substr(0, 8));
}

TEST_F(DatabaseFileTest, AFileScrambledOneWayDoesNotLoadTheOther) {
  for (bool writeScrambled : {true, false}) {
    SCOPED_TRACE(writeScrambled);
    // ScrambleOn is global and is switched between Save and Load. The reader then sees a header
    // written the other way, rejects the file and keeps the table it already had.
    ScrambleOn = writeScrambled;
    test::BuildConfig(db);
    db.Save(Path("db.dts"));
    ScrambleOn = !writeScrambled;
    TQuillstack q;
    test::ReportLog qlog;
    qlog.Attach(q);
    q.CreateTable("Kept");
    q.Load(Path("db.dts"));
    EXPECT_EQ(qlog.texts, (std::vector<std::string>{
                              "<DATABASE>:Open:Given file is not a quillstack database or table file"}));
    ASSERT_EQ(q.Tables().size(), 1u);  // the tables are left as they were
    EXPECT_EQ(q.Tables()[0]->Name(), "Kept");
  }
}

TEST_F(DatabaseFileTest, AWrongPassCodeKeepsTheTablesPreviousContent) {
  test::BuildConfig(db);
  TQuillstackTable* t = db.Tables()[0].get();
  // Apply writes this table's block with the current PassCode. The record posted after the
  // PassCode change exists only in memory, and the failed Open must keep it, giving 2 records.
  t->Apply();  // block written with the default PassCode
  PassCode[0] ^= 0x55;
  t->New();
  t->SetField("Language", "P");
  t->Post();
  log.texts.clear();
  t->Open();
  EXPECT_EQ(log.texts, (std::vector<std::string>{"Config:Open:Wrong PassCode"}));
  EXPECT_EQ(t->RecordCount(), 2u);
}

TEST_F(DatabaseFileTest, AWrongPassCodeDuringLoadReportsAndLoadGoesOn) {
  test::BuildConfig(db);
  db.CreateTable("Second")->AddField("X", qftByte);
  db.Save(Path("db.dts"));
  // Changing one PassCode byte after Save makes every table block fail. Load reports each table by
  // name and still creates both.
  PassCode[15] ^= 1;
  TQuillstack& q = LoadSaved();
  EXPECT_EQ(loadedLog.texts, (std::vector<std::string>{"Config:Open:Wrong PassCode", "Second:Open:Wrong PassCode"}));
  EXPECT_EQ(q.Tables().size(), 2u);
}

// Only posted records reach the file. After Save the last posted record is current again, and the
// unposted one is gone.
TEST_F(DatabaseFileTest, SaveWritesOnlyPostedRecordsAndLeavesTheLastRecordCurrent) {
  test::BuildConfig(db);
  TQuillstackTable* t = db.Tables()[0].get();
  t->New();
  t->SetField("Language", "P");
  t->SetField("Resolution", "640x480");
  t->Post();
  t->New();
  t->SetField("Language", "X");  // never posted
  db.Save(Path("db.dts"));
  EXPECT_EQ(t->RecNo(), 1u);
  EXPECT_EQ(Get(*t, "Language"), TQSValue("P"));
  EXPECT_EQ(RoundTrip().Tables()[0]->RecordCount(), 2u);
}

// A table whose only record is unposted saves with no report, and that record can still be posted
// afterwards.
TEST_F(DatabaseFileTest, SaveOfATableWithOnlyAnUnpostedRecordKeepsItForALaterPost) {
  TQuillstackTable* t = db.CreateTable("Config");
  t->AddField("Flat", qftBoolean);
  t->New();
  t->SetField("Flat", true);
  db.Save(Path("db.dts"));
  EXPECT_EQ(t->RecNo(), 0u);
  t->Post();
  EXPECT_EQ(t->RecordCount(), 1u);
  EXPECT_TRUE(log.texts.empty());
}

TEST_F(DatabaseFileTest, ATableNamedTwiceLoadsOnceFromTheFirstBlock) {
  db.CreateTable("A")->AddField("First", qftByte);
  db.CreateTable("B")->AddField("Second", qftByte);
  db.Save(Path("db.dts"));
  Bytes file = test::ReadFileBytes(Path("db.dts"));
  ASSERT_EQ(file.substr(56, 4), Bytes("\x01" "A" "\x01" "B"));
  // Byte 59 is the second table's one-character name. Turning 'B' into 'A' gives two blocks named
  // "A", and only the first block is loaded.
  file[59] = 'A';
  test::WriteFileBytes(Path("db.dts"), file);
  TQuillstack q;
  q.Load(Path("db.dts"));
  ASSERT_EQ(q.Tables().size(), 1u);
  EXPECT_EQ(q.Tables()[0]->Fields()[0].Name, "First");
}

TEST_F(DatabaseFileTest, ATableFileLoadsAsOneTableNamedAfterTheFile) {
  {
    // A table built on a path writes its own table file on Apply. The inner scope ends its
    // lifetime before db loads the file.
    TQuillstackTable standalone(Path("data.dts"));
    standalone.AddField("Name(004)", qftText);
    standalone.New();
    standalone.SetField("Name", "ann");
    standalone.Post();
    standalone.Apply();
    ASSERT_EQ(standalone.LastError(), "");
  }
  db.CreateTable("Old");
  // Loading a table file replaces the component's tables with one table named after the file name
  // alone, not the full path.
  db.Load(Path("data.dts"));
  ASSERT_EQ(db.Tables().size(), 1u);
  EXPECT_EQ(db.Tables()[0]->Name(), "data.dts");
  EXPECT_EQ(Get(*db.Tables()[0], "Name"), TQSValue("ann"));
  EXPECT_TRUE(log.texts.empty());
}

// A standalone table's reports carry no table-name prefix. A table without a file, or one in a
// component, reports "memStream not ready" on Open.
TEST_F(DatabaseFileTest, AStandaloneTableReadsItsOwnFile) {
  TQuillstackTable missing(Path("none.dts"));
  missing.Open();
  EXPECT_EQ(missing.LastError(), "Open:Given file not found");
  TQuillstackTable inMemory("mem");
  inMemory.UseFile = false;
  inMemory.Open();
  EXPECT_EQ(inMemory.LastError(), "Open:memStream not ready");
  db.CreateTable("Fresh")->Open();
  EXPECT_EQ(log.texts, (std::vector<std::string>{"Fresh:Open:memStream not ready"}));
}

// Opening a pipe for reading waits for a writer; Load must not. Should it
// block after all, the test opens the writing end itself to let it go.
TEST_F(DatabaseFileTest, ANamedPipeIsReportedWithoutWaitingForAWriter) {
#ifdef _WIN32
  GTEST_SKIP() << "a POSIX named pipe (mkfifo); AWindowsPipeIsReportedWithoutWaiting stands in";
#else
  const std::string pipe = Path("config.dts");
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
  db.CreateTable("Old");
  auto load = std::async(std::launch::async, [&] { db.Load(pipe); });
  // If Load is still blocked after 5 s, opening the write end without blocking lets the reader's
  // open return, so the test fails rather than hangs.
  if (load.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
    const int writer = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
    load.wait();
    if (writer >= 0) ::close(writer);
    FAIL() << "Load waited for a writer on the pipe";
  }
  EXPECT_EQ(log.texts, (std::vector<std::string>{"<DATABASE>:Load:Unknow Error - \"" + pipe +
                                                 " is not a regular file\""}));
  ASSERT_EQ(db.Tables().size(), 1u);
  EXPECT_EQ(db.Tables()[0]->Name(), "Old");
#endif
}

#ifdef _WIN32
// A pipe's name is no file's: Load reports it (as missing, or as no
// regular file) and never waits on the pipe.
TEST_F(DatabaseFileTest, AWindowsPipeIsReportedWithoutWaiting) {
  // The process id keeps concurrent test runs from colliding on one pipe name.
  const std::string pipe = "\\\\.\\pipe\\pp-quillstack-test-" + std::to_string(::GetCurrentProcessId());
  const HANDLE server = ::CreateNamedPipeA(pipe.c_str(), PIPE_ACCESS_OUTBOUND, PIPE_TYPE_BYTE, 1, 0, 0,
                                           0, nullptr);
  ASSERT_NE(server, INVALID_HANDLE_VALUE);
  db.CreateTable("Old");
  auto load = std::async(std::launch::async, [&] { db.Load(pipe); });
  const bool waited = load.wait_for(std::chrono::seconds(5)) != std::future_status::ready;
  ::CloseHandle(server);  // lets a waiting Load go
  load.wait();
  EXPECT_FALSE(waited) << "Load waited on the pipe";
  ASSERT_EQ(log.texts.size(), 1u);
  // Only the section prefix is checked, because the pipe may be reported either as missing or as
  // no regular file.
  EXPECT_TRUE(log.texts[0].starts_with("<DATABASE>:Load:")) << log.texts[0];
  ASSERT_EQ(db.Tables().size(), 1u);
  EXPECT_EQ(db.Tables()[0]->Name(), "Old");
}
#endif

TEST_F(DatabaseFileTest, AFolderIsReportedAsNoRegularFile) {
  // dir_ is the fixture's temporary directory, and a folder there is given the database file's
  // name.
  std::filesystem::create_directory(dir_ / "config.dts");
  db.CreateTable("Old");
  db.Load(Path("config.dts"));
  EXPECT_EQ(log.texts, (std::vector<std::string>{"<DATABASE>:Load:Unknow Error - \"" +
                                                 Path("config.dts") + " is not a regular file\""}));
  ASSERT_EQ(db.Tables().size(), 1u);
  EXPECT_EQ(db.Tables()[0]->Name(), "Old");
}

// File names are UTF-8. On Windows they must reach the file system as the
// same characters, also those outside the ANSI code page (Greek is outside
// code page 1252), and a table file's table is named after the file in
// UTF-8 as well.
TEST_F(DatabaseFileTest, FileNamesOutsideAsciiReachTheFileSystemIntact) {
  const std::u8string folderName = u8"Jo\u00e3o \u03b1\u03b2";  // "João αβ"
  // Copies the UTF-8 code units byte by byte into a std::string, which is the form Path and Save
  // take.
  const std::string folder(folderName.begin(), folderName.end());
  const std::string tableFile = "Tabela \xC3\xA7.dts";  // "Tabela ç.dts" in UTF-8
  ASSERT_TRUE(std::filesystem::create_directory(dir_ / folderName));
  test::BuildConfig(db);
  db.Save(Path(folder + "/config.dts"));
  EXPECT_TRUE(log.texts.empty());
  EXPECT_TRUE(std::filesystem::exists(dir_ / folderName / "config.dts"));
  TQuillstack back;
  back.Load(Path(folder + "/config.dts"));
  EXPECT_EQ(Dump(back), Dump(db));

  {
    TQuillstackTable standalone(Path(folder + "/" + tableFile));
    standalone.AddField("Name(004)", qftText);
    standalone.Apply();
    ASSERT_EQ(standalone.LastError(), "");
  }
  back.Load(Path(folder + "/" + tableFile));
  EXPECT_EQ(back.LastError(), "");
  ASSERT_EQ(back.Tables().size(), 1u);
  // The table's name is the file name's UTF-8 bytes, exactly as passed in.
  EXPECT_EQ(back.Tables()[0]->Name(), tableFile);
}

TEST_F(DatabaseFileTest, ARawDataBlockOfSizeZeroWritesNoBytes) {
  TQuillstackTable* t = db.CreateTable("T");
  t->AddField("R", qftRawData);
  t->New();
  t->SetFieldRawData("R", nullptr, false, 0);
  t->Post();
  db.Save(Path("db.dts"));
  const Bytes file = test::ReadFileBytes(Path("db.dts"));
  // A size-zero raw block writes only its 4 trailing bytes and no data, giving a file of 156 + 11
  // = 167 bytes.
  EXPECT_EQ(file.size(), kFieldsStart + 1 + 1 + 1 + 4 + 4);
  TQuillstackTable& back = *RoundTrip().Tables()[0];
  EXPECT_EQ(back.GetRawDataSize("R"), 0);
  EXPECT_EQ(back.GetFieldRawData("R"), nullptr);
}

TEST_F(DatabaseFileTest, AFreshlyLoadedTableFindsOnlyRecordZeroUntilMasterWarn) {
  TQuillstackTable* t = db.CreateTable("Assets");
  t->AddField("FileName(008)", qftText);
  for (const char* name : {"factory", "burguer", "music"}) {
    t->New();
    t->SetField("FileName", name);
    t->Post();
  }
  TQuillstackTable& back = *RoundTrip().Tables()[0];
  // Before MasterWarn(true), "MUSIC" (stored as "music", record 2) gives 3, the record count, and
  // "BURGUER" (record 1) gives 0. Afterwards "MUSIC" gives 2, and matching ignores case.
  EXPECT_EQ(back.Find("FileName", "MUSIC", 0), 3u);
  EXPECT_EQ(back.Find("FileName", "BURGUER", 0), 0u);
  back.MasterWarn(true);
  EXPECT_EQ(back.Find("FileName", "MUSIC", 0), 2u);
}

TEST_F(DatabaseFileTest, LoadFromMemoryReadsTheSameImage) {
  test::BuildConfig(db);
  db.Save(Path("db.dts"));
  const Bytes file = test::ReadFileBytes(Path("db.dts"));
  TQuillstack q;
  // The image is passed as a byte span together with the name the file would have had, and loading
  // it yields the same tables as loading from disk.
  q.LoadFromMemory({reinterpret_cast<const std::uint8_t*>(file.data()), file.size()}, "db.dts");
  EXPECT_EQ(Dump(q), Dump(db));
}

}  // namespace
}  // namespace pp::qs
