// qstool end to end: the program is run as a player would run it.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "quillstack/quillstack.h"

namespace {

namespace fs = std::filesystem;
using pp::qs::TQuillstack;

// Reads the whole file as bytes; a missing file gives an empty string because the stream reads
// nothing.
std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteAll(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// Produces four bytes, lowest first; for example, Int32(16) gives 0x10 followed by three zero
// bytes.
std::string Int32(std::uint32_t v) {
  std::string b(4, '\0');
  for (int i = 0; i < 4; ++i) b[i] = static_cast<char>(v >> (8 * i));
  return b;
}

struct Result {
  // Set to -1 when the process did not exit normally.
  int exitCode;
  std::string out;
  std::string err;
};

class QsToolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test name plus the process id gives each test and each concurrent run its own folder,
    // and remove_all first clears anything left over from an earlier run with the same id.
    dir_ = fs::temp_directory_path() /
           ("qstool-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
            std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path P(const std::string& name) const { return dir_ / name; }

  // Runs the built program through the shell with both outputs redirected to files in dir_, then
  // reads them back; each call overwrites the previous stdout and stderr files.
  Result Run(const std::string& args) const {
    const std::string command = std::string(QSTOOL_PATH) + " " + args + " >" + P("stdout").string() + " 2>" +
                                P("stderr").string();
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadAll(P("stdout")), ReadAll(P("stderr"))};
  }

  fs::path dir_;
};

// One file of every kind the game ships, and two that show no kind.
std::map<std::string, std::string> AssetFiles() {
  // One MiB of varied bytes, the largest entry, standing for a file whose start shows no kind.
  std::string big;
  for (int i = 0; i < (1 << 20); ++i) big += static_cast<char>((i * 2654435761u) >> 24);
  // 1148 zero bytes with four marker bytes written at offset 1080.
  std::string mod(1084 + 64, '\0');
  mod.replace(1080, 4, "M.K.");
  // The 32-bit value after the two leading bytes equals the string's own length, 2 + 4 + 10 = 16;
  // the bitmap on the next line likewise totals 2 + 4*4 + 40 = 58 bytes.
  const std::string model = "\x4D\x4D" + Int32(16) + "0123456789";
  std::string bitmap = "BM" + Int32(58) + Int32(0) + Int32(54) + Int32(40) + std::string(40, '\x7F');
  return {{"factory.3ds", model},
          {"BOARD.BMP", bitmap},
          {"logo.png", "\x89PNG\r\n\x1A\n" + std::string(100, 'p')},
          {"fail.wav", "RIFF" + Int32(100) + "WAVEfmt " + std::string(88, 'w')},
          {"music.mod", mod},
          {"song.xm", "Extended Module: tune" + std::string(300, 'x')},
          {"readme.txt", "just text"},
          {"noise.bin", big}};
}

// Round trip: pack must report eight files, and unpack must give each one back with exactly its
// bytes, under the name listed in backNames.
TEST_F(QsToolTest, PackThenUnpackGivesEveryFileBackByteForByte) {
  fs::create_directories(P("in"));
  for (const auto& [name, bytes] : AssetFiles()) WriteAll(P("in") / name, bytes);
  Result packed = Run("pack " + P("in").string() + " " + P("gamedata.dts").string());
  ASSERT_EQ(packed.exitCode, 0) << packed.err;
  EXPECT_EQ(packed.out, "packed 8 files into " + P("gamedata.dts").string() + "\n");

  Result unpacked = Run("unpack " + P("gamedata.dts").string() + " " + P("out").string());
  ASSERT_EQ(unpacked.exitCode, 0) << unpacked.err;
  // Names come back from the content; files that show no kind lose their extension.
  const std::map<std::string, std::string> backNames = {
      {"factory.3ds", "factory.3ds"}, {"BOARD.BMP", "BOARD.bmp"}, {"logo.png", "logo.png"},
      {"fail.wav", "fail.wav"},       {"music.mod", "music.mod"}, {"song.xm", "song.xm"},
      {"readme.txt", "readme"},       {"noise.bin", "noise"}};
  std::size_t count = 0;
  for (const auto& [name, bytes] : AssetFiles()) {
    SCOPED_TRACE(name);
    EXPECT_EQ(ReadAll(P("out") / backNames.at(name)), bytes);
    ++count;
  }
  // The number of files in the folder must equal the number of inputs, so unpack writes no extra
  // files.
  EXPECT_EQ(static_cast<std::size_t>(std::distance(fs::directory_iterator(P("out")), {})), count);
}

// Two packs of the same folder must match byte for byte, so nothing that varies between runs may
// reach the output.
TEST_F(QsToolTest, PackIsDeterministic) {
  fs::create_directories(P("in"));
  for (const auto& [name, bytes] : AssetFiles()) WriteAll(P("in") / name, bytes);
  ASSERT_EQ(Run("pack " + P("in").string() + " " + P("a.dts").string()).exitCode, 0);
  ASSERT_EQ(Run("pack " + P("in").string() + " " + P("b.dts").string()).exitCode, 0);
  EXPECT_EQ(ReadAll(P("a.dts")), ReadAll(P("b.dts")));
}

// A settings-like file with every field type and an 8-bit text.
void SaveKnownFile(const std::string& path) {
  TQuillstack db;
  pp::qs::TQuillstackTable* t = db.CreateTable("Config");
  // Text fields carry their width in parentheses in the name: the dump shows Language with width 1
  // and Caption with width 12, under the bare names that SetField uses.
  t->AddField("Language(001)", pp::qs::qftText);
  t->AddField("Flat", pp::qs::qftBoolean);
  t->AddField("Level", pp::qs::qftShortInt);
  t->AddField("Depth", pp::qs::qftWord);
  t->AddField("Offset", pp::qs::qftSmallInt);
  t->AddField("Big", pp::qs::qftLongWord);
  t->AddField("Credit", pp::qs::qftInteger);
  t->AddField("Caption(012)", pp::qs::qftText);
  t->AddField("Blob", pp::qs::qftRawData);
  t->AddField("Count", pp::qs::qftByte);
  // The array holds four chars including the NUL, but only the three letters are stored, since
  // size 3 is passed.
  char blob[] = "abc";
  t->New();
  t->SetField("Language", "P");
  t->SetField("Flat", true);
  t->SetField("Level", -5);
  t->SetField("Depth", 32);
  t->SetField("Offset", -300);
  // A value above the signed 32-bit range checks that a LongWord dumps as unsigned.
  t->SetField("Big", std::uint32_t{4000000000u});
  t->SetField("Credit", -7);
  t->SetField("Caption", "N\xEDvel \"1\"");
  t->SetFieldRawData("Blob", blob, false, 3);
  t->SetField("Count", 9);
  t->Post();
  // A table with no fields and no records checks the empty-list output, which is [] for both.
  db.CreateTable("Empty");
  db.Save(path);
  ASSERT_EQ(db.LastError(), "");
}

TEST_F(QsToolTest, DumpJsonOfAKnownFile) {
  SaveKnownFile(P("config.dts").string());
  Result r = Run("dump " + P("config.dts").string() + " --json");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // The size and SHA-256 of "abc", the three-byte blob saved above.
  const std::string raw = "{\"size\": 3, \"sha256\": "
                          "\"ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad\"}";
  // The whole document is compared, so indentation, separators and field order all matter.
  EXPECT_EQ(r.out, R"({
  "tables": [
    {
      "name": "Config",
      "fields": [
        {"name": "Language", "type": "qftText", "width": 1},
        {"name": "Flat", "type": "qftBoolean", "width": 1},
        {"name": "Level", "type": "qftShortInt", "width": 3},
        {"name": "Depth", "type": "qftWord", "width": 5},
        {"name": "Offset", "type": "qftSmallInt", "width": 5},
        {"name": "Big", "type": "qftLongWord", "width": 10},
        {"name": "Credit", "type": "qftInteger", "width": 10},
        {"name": "Caption", "type": "qftText", "width": 12},
        {"name": "Blob", "type": "qftRawData", "width": )" +
                       std::to_string(pp::qs::kRawDataWidth) + R"(},
        {"name": "Count", "type": "qftByte", "width": 3}
      ],
      "records": [
        {"Language": "P", "Flat": true, "Level": -5, "Depth": 32, "Offset": -300, "Big": 4000000000, "Credit": -7, "Caption": "N\u00edvel \"1\"", "Blob": )" +
                       raw + R"(, "Count": 9}
      ]
    },
    {
      "name": "Empty",
      "fields": [],
      "records": []
    }
  ]
}
)");
}

TEST_F(QsToolTest, ListAndDumpDescribeTheFile) {
  SaveKnownFile(P("config.dts").string());
  Result list = Run("list " + P("config.dts").string());
  ASSERT_EQ(list.exitCode, 0) << list.err;
  // Only the start and the end are checked: the header counts with the first field line, and the
  // empty table with its plural counts.
  EXPECT_TRUE(list.out.starts_with("table Config (1 record, 10 fields)\n  Language  qftText  width 1\n")) << list.out;
  EXPECT_TRUE(list.out.ends_with("table Empty (0 records, 0 fields)\n")) << list.out;
  Result dump = Run("dump " + P("config.dts").string());
  ASSERT_EQ(dump.exitCode, 0) << dump.err;
  EXPECT_NE(dump.out.find("    Level = -5\n"), std::string::npos) << dump.out;
  // Raw data shows as a byte count and a digest, never as its content.
  EXPECT_NE(dump.out.find("    Blob = 3 bytes, sha256 ba7816bf"), std::string::npos) << dump.out;
}

// A data file of one entry with the given name and entry bytes.
void SaveDataFile(const std::string& path, const std::string& name, std::string entry) {
  TQuillstack db;
  pp::qs::TQuillstackTable* t = db.CreateTable("Assets");
  t->AddField("FileName(255)", pp::qs::qftText);
  t->AddField("FileData", pp::qs::qftRawData);
  t->New();
  t->SetField("FileName", name);
  t->SetFieldRawData("FileData", entry.data(), false, static_cast<std::int32_t>(entry.size()));
  t->Post();
  db.Save(path);
}

TEST_F(QsToolTest, BadInputGivesAClearMessageAndAFailingExitCode) {
  fs::create_directories(P("dupes"));
  WriteAll(P("dupes") / "wall.bmp", "a");
  WriteAll(P("dupes") / "wall.3ds", "b");
  fs::create_directories(P("nested/sub"));
  WriteAll(P("text.dts"), "not a quillstack file at all, just some text that is long enough");
  SaveKnownFile(P("config.dts").string());
  // The entry name steps up to the parent folder and must be refused; the checks at the end
  // confirm that no evil file appears.
  SaveDataFile(P("evil.dts").string(), "../evil", "x");
  // The entry bytes are not a zlib stream, so unpack must report the inflate error.
  SaveDataFile(P("corrupt.dts").string(), "music", "not zlib");
  const std::string missing = P("missing.dts").string();
  // The exit-code-2 cases check only the start of stderr because the usage text follows, while the
  // other cases compare all of stderr.
  const struct {
    std::string args;
    int exitCode;
    std::string message;
  } cases[] = {
      {"", 2, "qstool: no command given\n"},
      {"list", 2, "qstool: wrong arguments for list\n"},
      {"dump a.dts --xml", 2, "qstool: wrong arguments for dump\n"},
      {"frob x", 2, "qstool: unknown command \"frob\"\n"},
      {"list " + missing, 1, "qstool: cannot read " + missing + ":\n  <DATABASE>:Load:Given file not found\n"},
      {"dump " + P("text.dts").string(), 1,
       "qstool: cannot read " + P("text.dts").string() +
           ":\n  <DATABASE>:Open:Given file is not a quillstack database or table file\n"},
      {"pack " + P("dupes").string() + " " + P("out.dts").string(), 1,
       "qstool: \"wall.3ds\" and \"wall.bmp\" share the name \"wall\"\n"},
      {"pack " + P("nested").string() + " " + P("out.dts").string(), 1,
       "qstool: " + (P("nested") / "sub").string() + " is not a regular file\n"},
      {"pack " + P("nowhere").string() + " " + P("out.dts").string(), 1,
       "qstool: " + P("nowhere").string() + " is not a folder\n"},
      {"unpack " + P("config.dts").string() + " " + P("out").string(), 1,
       "qstool: " + P("config.dts").string() +
           " is not a data file: its first table has no FileName text and FileData raw data fields\n"},
      {"unpack " + P("evil.dts").string() + " " + P("out").string(), 1,
       "qstool: entry name \"../evil\" cannot be used as a file name\n"},
      {"unpack " + P("corrupt.dts").string() + " " + P("out").string(), 1,
       "qstool: entry \"music\": entry is corrupt: incorrect header check\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    const Result r = Run(c.args);
    EXPECT_EQ(r.exitCode, c.exitCode);
    if (c.exitCode == 2) {
      EXPECT_TRUE(r.err.starts_with(c.message)) << r.err;
      EXPECT_NE(r.err.find("usage: qstool list FILE"), std::string::npos);
    } else {
      EXPECT_EQ(r.err, c.message);
    }
  }
  // None of the failing commands may leave an output file or folder behind.
  EXPECT_FALSE(fs::exists(P("out.dts")));
  EXPECT_FALSE(fs::exists(P("out")));
  EXPECT_FALSE(fs::exists(P("evil")));
}

// A file already at the target keeps its content, and the unpack fails with exit code 1.
TEST_F(QsToolTest, UnpackOverwritesNothing) {
  fs::create_directories(P("in"));
  WriteAll(P("in") / "music.xm", "Extended Module: x");
  ASSERT_EQ(Run("pack " + P("in").string() + " " + P("data.dts").string()).exitCode, 0);
  fs::create_directories(P("out"));
  WriteAll(P("out") / "music.xm", "mine");
  const Result r = Run("unpack " + P("data.dts").string() + " " + P("out").string());
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.err, "qstool: " + (P("out") / "music.xm").string() + " already exists; nothing is overwritten\n");
  EXPECT_EQ(ReadAll(P("out") / "music.xm"), "mine");
}

}  // namespace
