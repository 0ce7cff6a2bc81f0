// Helpers shared by the record-store tests: a folder per test, a log of the
// reports a component makes, and whole-file reads and writes.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "quillstack/file_name.h"
#include "quillstack/quillstack.h"

namespace pp::qs::test {

// Byte strings are the natural unit of these tests.
using Bytes = std::string;

inline Bytes ReadFileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

inline void WriteFileBytes(const std::filesystem::path& path, const Bytes& bytes) {
  std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The reports of one component (and its tables), as "Table:Section:Message"
// texts, with the message box silenced so that nothing is missed.
struct ReportLog {
  std::vector<std::string> texts;

  void Attach(TQuillstack& db) {
    db.OnError = [this](TQuillstack&, TQuillstackTable* table, const std::string& section,
                        const std::string& msg) {
      texts.push_back((table ? table->Name() : std::string("<DATABASE>")) + ":" + section + ":" + msg);
    };
  }
};

class TempDirTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string("qs-") + info->test_suite_name() + "-" + info->name() + "-" +
                       std::to_string(::getpid());
    for (char& c : name) {
      if (c == '/' || c == ' ') c = '_';
    }
    dir_ = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    ScrambleOn = true;
    PassCode = kDefaultPassCode;
  }
  void TearDown() override {
    std::filesystem::remove_all(dir_);
    ScrambleOn = true;
    PassCode = kDefaultPassCode;
  }
  // The UTF-8 file name of `name` (UTF-8 too) in the test's folder.
  std::string Path(const std::string& name) const { return FileNameOfPath(dir_ / PathOfFileName(name)); }

  std::filesystem::path dir_;
};

// A settings-like database: table "Config" with one field of each kind the
// settings dialog uses and one posted record.
inline void BuildConfig(TQuillstack& db) {
  TQuillstackTable* t = db.CreateTable("Config");
  t->AddField("Language(001)", qftText);
  t->AddField("ScreenMode", qftByte);
  t->AddField("Resolution(010)", qftText);
  t->AddField("Flat", qftBoolean);
  t->New();
  t->SetField("Language", "E");
  t->SetField("ScreenMode", 1);
  t->SetField("Resolution", "800x600");
  t->SetField("Flat", true);
  t->Post();
}

inline TQSValue Get(TQuillstackTable& table, const std::string& name) {
  TQSValue value;
  table.GetField(name, value);
  return value;
}

}  // namespace pp::qs::test
