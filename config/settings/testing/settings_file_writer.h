// Writes a settings file for a test, through the record store as the
// settings tool writes it, so that the tests of the tool and of the game
// start from the same file.
#pragma once

#include <filesystem>
#include <string>

#include "pp/settings/settings_schema.h"
#include "quillstack/file_name.h"
#include "quillstack/quillstack.h"

namespace pp::settings::testing {

// A scrambled settings database in `folder` holding `record` in one table
// named `tableName`.
inline void WriteSettingsFile(const std::filesystem::path& folder, const TConfigRecord& record,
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
  WriteRecord(*table, record);
  // The record store takes UTF-8 file names; a path's .string() is not one
  // on Windows.
  database.Save(qs::FileNameOfPath(SettingsFilePath(folder)));
}

}  // namespace pp::settings::testing
