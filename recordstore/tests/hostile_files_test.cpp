// Truncated, corrupt and hostile files. Load reads untrusted bytes: each case
// below names the damage, and the reports that Load must make instead of
// crashing, reading past the bytes it has, or allocating what the file only
// claims to hold.
//
// This test binary replaces the global operator new and delete to watch,
// while a file loads, the largest single allocation and the most memory held
// at once: many small allocations can cost as much as one large one.
#include <gtest/gtest.h>
#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "quillstack/quillstack.h"
#include "test_support.h"

namespace {
std::size_t UsableSize(void* p) {
#ifdef _WIN32
  return _msize(p);
#else
  return malloc_usable_size(p);
#endif
}

std::atomic<std::size_t> gLargestAllocation{0};
std::atomic<std::size_t> gHeld{0};
std::atomic<std::size_t> gPeakHeld{0};

void RaiseTo(std::atomic<std::size_t>& mark, std::size_t value) {
  std::size_t seen = mark.load();
  while (value > seen && !mark.compare_exchange_weak(seen, value)) {
  }
}
}  // namespace

// The replacement pair is new -> malloc, delete -> free, which GCC cannot see.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

namespace {
void* TrackedAllocation(std::size_t size) noexcept {
  RaiseTo(gLargestAllocation, size);
  void* p = std::malloc(size ? size : 1);
  if (p) RaiseTo(gPeakHeld, gHeld += UsableSize(p));
  return p;
}
void TrackedFree(void* p) noexcept {
  if (p) gHeld -= UsableSize(p);
  std::free(p);
}
}  // namespace

// Every replaceable form, so that no allocation bypasses the watch (and the
// sanitizer sees matching pairs).
void* operator new(std::size_t size) {
  if (void* p = TrackedAllocation(size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return TrackedAllocation(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return TrackedAllocation(size); }
void operator delete(void* p) noexcept { TrackedFree(p); }
void operator delete[](void* p) noexcept { TrackedFree(p); }
void operator delete(void* p, std::size_t) noexcept { TrackedFree(p); }
void operator delete[](void* p, std::size_t) noexcept { TrackedFree(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { TrackedFree(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { TrackedFree(p); }

namespace pp::qs {
namespace {

using test::Bytes;

// The intact file: one table "T" with fields Name(004) and Data (RawData),
// one record ("ab", "wxyz"). Its table block starts at offset 58:
//   +0 length 130, +4 header, +53 pass code, +97 field count 2,
//   +98 "Name(004)" entry (11 bytes), +109 "Data" entry (6 bytes),
//   +115 record count, +119 text length and text, +122 raw size,
//   +126 raw bytes.
constexpr std::size_t kBlock = 58;

Bytes IntactFile() {
  TQuillstack db;
  TQuillstackTable* t = db.CreateTable("T");
  t->AddField("Name(004)", qftText);
  t->AddField("Data", qftRawData);
  t->New();
  t->SetField("Name", "ab");
  char raw[] = "wxyz";
  t->SetFieldRawData("Data", raw, false, 4);
  t->Post();
  const std::string path = (std::filesystem::temp_directory_path() /
                            ("qs-intact-" + std::to_string(::getpid()) + ".dts")).string();
  db.Save(path);
  Bytes file = test::ReadFileBytes(path);
  std::filesystem::remove(path);
  return file;
}

Bytes Int32(std::int32_t v) {
  Bytes b(4, '\0');
  for (int i = 0; i < 4; ++i) b[i] = static_cast<char>(static_cast<std::uint32_t>(v) >> (8 * i));
  return b;
}

Bytes Patched(std::size_t offset, const Bytes& bytes) {
  Bytes file = IntactFile();
  return file.replace(offset, bytes.size(), bytes);
}

// The table block cut to its first n bytes, with its length saying so.
Bytes CutBlock(std::size_t n) {
  Bytes file = IntactFile().substr(0, kBlock + n);
  return file.replace(kBlock, 4, Int32(static_cast<std::int32_t>(n)));
}

Bytes ScrambledName(const std::string& declared) { return Scramble(declared, PassCodeBytes()); }

// A table of one text field of width 255 holding `count` empty values: one
// byte a record in the file, 256 in memory.
Bytes ManyWideRecords(std::int32_t count) {
  Bytes file = IntactFile().substr(0, kBlock + 97);
  file += '\x01';
  file += static_cast<char>(9);
  file += ScrambledName("Name(255)");
  file += static_cast<char>(qftText);
  file += Int32(count);
  file += Bytes(static_cast<std::size_t>(count), '\0');
  return file.replace(kBlock, 4, Int32(static_cast<std::int32_t>(file.size() - kBlock)));
}

// A table block of 255 text fields of width 255 holding `count` records of
// empty values: 255 bytes a record in the block, 65280 in memory.
Bytes WidestRecordsBlock(std::int32_t count) {
  Bytes block = IntactFile().substr(kBlock, 97);
  block += '\xFF';
  for (int i = 0; i < 255; ++i) {
    const std::string name = "F" + std::to_string(100 + i) + "(255)";
    block += static_cast<char>(name.size());
    block += ScrambledName(name);
    block += static_cast<char>(qftText);
  }
  block += Int32(count);
  block += Bytes(static_cast<std::size_t>(count) * 255, '\0');
  return block.replace(0, 4, Int32(static_cast<std::int32_t>(block.size())));
}

// Two such tables, each within the cap but not both together: the second
// alone would take 261 MB, with the first's 13 MB it is over.
Bytes TwoTablesOverTheCapTogether() {
  Bytes file = IntactFile().substr(0, 52) + Int32(2) + "\x01" "A" "\x01" "B";
  return file + WidestRecordsBlock(200) + WidestRecordsBlock(4000);
}

// A row that comes from a finding says what went wrong and the date the
// mend went in, so a failure names the bug it brings back; the other rows
// were written with the checks they test. quillstack_load_fuzzer has found
// nothing so far; what it finds becomes a row here.
struct HostileCase {
  const char* damage;
  Bytes file;
  std::vector<std::string> reports;
  const char* found = nullptr;
  std::size_t recordsLoaded = 0;  // memory the tables read before the damage may hold
};

std::string Named(const HostileCase& c) {
  return c.found ? std::string(c.damage) + " (" + c.found + ")" : std::string(c.damage);
}

std::vector<HostileCase> Cases() {
  const std::string kNotQuillstack = "<DATABASE>:Open:Given file is not a quillstack database or table file";
  auto load = [](const std::string& text) { return "<DATABASE>:Load:Unknow Error - \"" + text + "\""; };
  auto open = [](const std::string& text) { return "T:Open:Unknow Error - \"" + text + "\""; };
  Bytes damagedHeader = IntactFile();
  damagedHeader[kBlock + 10] ^= 0x20;
  Bytes damagedPassCode = IntactFile();
  damagedPassCode[kBlock + 60] ^= 0x01;
  return {
      {"empty file", "", {kNotQuillstack}},
      {"shorter than a header", IntactFile().substr(0, 30), {kNotQuillstack}},
      {"header only", IntactFile().substr(0, 52), {load("truncated table count: 4 bytes needed at offset 52, 0 left")}},
      {"table count beyond the file", Patched(52, Int32(0x7FFFFFFF)),
       {load("table count 2147483647 does not fit in the file")}},
      {"negative table count", Patched(52, Int32(-1)), {load("table count -1 does not fit in the file")}},
      {"table name beyond the file", Patched(56, "\xC8"),
       {load("truncated table name: 200 bytes needed at offset 57, 131 left")}},
      {"block length beyond the file", Patched(kBlock, Int32(0x10000000)),
       {load("table block at offset 58 declares 268435456 bytes, 130 left")}},
      {"block length below 4", Patched(kBlock, Int32(2)), {load("table block at offset 58 declares 2 bytes, 130 left")}},
      {"file cut inside the block", IntactFile().substr(0, 150),
       {load("table block at offset 58 declares 130 bytes, 92 left")}},
      {"table header damaged", damagedHeader, {"T:Open:Given file is not a quillstack table file"}},
      {"pass-code block damaged", damagedPassCode, {"T:Open:Wrong PassCode"}},
      {"block ends before the field count", CutBlock(97),
       {open("truncated field count: 1 bytes needed at offset 97, 0 left")}},
      {"block ends inside a field name", CutBlock(100),
       {open("truncated field name: 9 bytes needed at offset 99, 1 left")}},
      {"block ends inside the record count", CutBlock(117),
       {open("truncated record count: 4 bytes needed at offset 115, 2 left")}},
      {"block ends inside a raw size", CutBlock(124),
       {open("truncated raw data size: 4 bytes needed at offset 122, 2 left")}},
      {"block ends inside the raw data", CutBlock(128),
       {open("truncated raw data: 4 bytes needed at offset 126, 2 left")}},
      {"text width 000", Patched(kBlock + 99, ScrambledName("Name(000)")),
       {"T:AddField:Unknow Error - \"text field \"Name(000)\" declares width 000, not 1 to 255\"",
        open("field entry 1 was refused")}},
      {"text width 256", Patched(kBlock + 99, ScrambledName("Name(256)")),
       {"T:AddField:Unknow Error - \"text field \"Name(256)\" declares width 256, not 1 to 255\"",
        open("field entry 1 was refused")}},
      {"text width not a number", Patched(kBlock + 99, ScrambledName("Name(0x4)")),
       {"T:AddField:Unknow Error - \"text field \"Name(0x4)\" declares no width\"", open("field entry 1 was refused")}},
      {"field type 9", Patched(kBlock + 114, "\x09"),
       {"T:AddField:Unknow Error - \"field type 9 is not one of 0 to 8\"", open("field entry 2 was refused")}},
      {"record count beyond the block", Patched(kBlock + 115, Int32(1000)),
       {open("record count 1000 does not fit in the 11 bytes left")}},
      {"negative record count", Patched(kBlock + 115, Int32(-1)),
       {open("record count -1 does not fit in the 11 bytes left")}},
      {"text length beyond the block", Patched(kBlock + 119, "\xC8"),
       {open("truncated text: 200 bytes needed at offset 120, 10 left")}},
      {"raw size beyond the block", Patched(kBlock + 122, Int32(0x7FFFFFFF)),
       {open("truncated raw data: 2147483647 bytes needed at offset 126, 4 left")}},
      {"negative raw size", Patched(kBlock + 122, Int32(-1)), {open("negative raw data size -1")}},
      {"records far wider in memory than in the file", ManyWideRecords(1000000),
       {open("record count 1000000 of 256 bytes each would bring the records in memory to 304000000 "
             "bytes, more than the 268435456 a load may take")},
       "found trying hostile files, mended 2026-12-17: a 4 MB file took 1.26 GB and 40 s to load"},
      {"two tables over the memory cap together", TwoTablesOverTheCapTogether(),
       {"B:Open:Unknow Error - \"record count 4000 of 65280 bytes each would bring the records in memory "
        "to 274377600 bytes, more than the 268435456 a load may take\""},
       "mended 2026-12-17: the memory cap held each table alone, so a database of many tables "
       "could take it many times over",
       (200 + 4) * 65536},  // table A's records and the working copies records are built in
  };
}

class HostileFiles : public test::TempDirTest {};

TEST_F(HostileFiles, AreReportedAndNeverTrusted) {
  for (const HostileCase& c : Cases()) {
    SCOPED_TRACE(Named(c));
    test::WriteFileBytes(Path("hostile.dts"), c.file);
    TQuillstack db;
    test::ReportLog log;
    log.Attach(db);
    gLargestAllocation = 0;
    const std::size_t heldBefore = gHeld;
    gPeakHeld = heldBefore;
    db.Load(Path("hostile.dts"));
    EXPECT_EQ(log.texts, c.reports);
    EXPECT_EQ(db.LastError(), c.reports.back());
    // Nothing bigger than the file (plus a little bookkeeping) was allocated,
    // nor was much more than the file held at any one time.
    EXPECT_LE(gLargestAllocation.load(), c.file.size() + 4096);
    EXPECT_LE(gPeakHeld.load() - heldBefore, c.file.size() + c.recordsLoaded + 64 * 1024);
    // A table whose block failed part-way is left empty, not half-read.
    if (!db.Tables().empty()) {
      TQuillstackTable& t = *db.Tables().back();
      EXPECT_TRUE(t.Fields().empty());
      EXPECT_EQ(t.RecordCount(), 0u);
    }
  }
}

TEST_F(HostileFiles, ATextHoldingTheSeparatorIsReportedAndSkipped) {
  Bytes file = IntactFile();
  file.replace(kBlock + 120, 2, Scramble("a\xFF", PassCodeBytes()));
  test::WriteFileBytes(Path("sep.dts"), file);
  TQuillstack db;
  test::ReportLog log;
  log.Attach(db);
  db.Load(Path("sep.dts"));
  EXPECT_EQ(log.texts, (std::vector<std::string>{"T:SetField:Field separator founded on given value"}));
  TQuillstackTable& t = *db.Tables()[0];
  EXPECT_EQ(test::Get(t, "Name"), TQSValue(""));
  EXPECT_EQ(t.GetRawDataSize("Data"), 4);
}

TEST_F(HostileFiles, TheIntactFileLoadsCleanly) {
  test::WriteFileBytes(Path("ok.dts"), IntactFile());
  TQuillstack db;
  db.Load(Path("ok.dts"));
  EXPECT_EQ(db.LastError(), "");
  EXPECT_EQ(std::string(static_cast<const char*>(db.Tables()[0]->GetFieldRawData("Data")), 4), "wxyz");
}

}  // namespace
}  // namespace pp::qs
