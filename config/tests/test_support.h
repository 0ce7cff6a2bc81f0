// Helpers for the settings tests: a scratch program folder, settings files
// written and read through the record store, and a record of the message
// boxes the record store would have shown.
#pragma once

#include <atomic>
#include <cstdint>
#include <utility>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "pp/settings/settings_schema.h"
#include "quillstack/file_name.h"
#include "quillstack/quillstack.h"

namespace pp::config::testing {

// A fresh empty folder, removed with everything in it at the end.
class TTempFolder {
 public:
  // create_directory answers false for a folder that exists already, so a
  // name taken by another process is simply passed over.
  TTempFolder() {
    static std::atomic<unsigned> counter{0};
    do {
      path_ = std::filesystem::temp_directory_path() /
              ("pp-config-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    } while (!std::filesystem::create_directory(path_));
  }
  ~TTempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TTempFolder(const TTempFolder&) = delete;
  TTempFolder& operator=(const TTempFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Collects what the record store reports while no OnError is set.
class TMessageBoxes {
 public:
  TMessageBoxes() {
    qs::SetMessageBoxHandler([this](const std::string& text) { shown.push_back(text); });
  }
  ~TMessageBoxes() { qs::SetMessageBoxHandler(nullptr); }
  TMessageBoxes(const TMessageBoxes&) = delete;
  TMessageBoxes& operator=(const TMessageBoxes&) = delete;
  std::vector<std::string> shown;
};

// A settings table declared field by field, as an old or damaged file may
// hold it: each field is its declared name and its type. The table has one
// record with the fields' default texts, not yet posted.
inline qs::TQuillstackTable* CreateTableOfFields(
    qs::TQuillstack& database, const std::vector<std::pair<std::string, std::uint8_t>>& fields) {
  qs::ScrambleOn = true;
  qs::TQuillstackTable* table = database.CreateTable("Config");
  for (const auto& [declared, type] : fields) table->AddField(declared, type);
  table->New();
  return table;
}

// Writes a settings database holding `record` in one table named `tableName`.
inline void WriteSettingsFile(const std::filesystem::path& folder,
                              const settings::TConfigRecord& record,
                              const std::string& tableName = "Config") {
  qs::ScrambleOn = true;
  qs::TQuillstack database;
  qs::TQuillstackTable* table = database.CreateTable(tableName);
  table->AddField("Language(001)", qs::qftText);
  table->AddField("ScreenMode", qs::qftBoolean);
  table->AddField("Resolution(010)", qs::qftText);
  table->AddField("Texture", qs::qftBoolean);
  table->AddField("TextureFilter", qs::qftBoolean);
  table->AddField("Flat", qs::qftBoolean);
  table->New();
  settings::WriteRecord(*table, record);
  database.Save(qs::FileNameOfPath(settings::SettingsFilePath(folder)));
}

}  // namespace pp::config::testing
