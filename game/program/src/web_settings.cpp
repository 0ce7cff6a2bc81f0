// The page's settings panel reads and writes the settings file through
// these two calls, with the record store and the schema the settings tool
// uses, so the game reads what the panel wrote exactly as on the desktop.
// The page saves its persistent storage after a write.
//
// The panel offers what means something in a browser: the language, the
// look (textures, filtering, flat shading; a quality level sets the three)
// and the music and effects volumes.
// The game always runs in the page's canvas at 640x480, so the file says so.
#include <emscripten.h>

#include <string>

#include "pp/settings/settings_schema.h"
#include "quillstack/file_name.h"
#include "quillstack/scramble.h"

namespace {

namespace settings = pp::settings;
namespace qs = pp::qs;

constexpr const char* kCanvasResolution = "640x480x24";

std::filesystem::path SettingsFolder() {
  return settings::PrepareSettingsFolder(settings::ProgramFolder());
}

}  // namespace

extern "C" {

// The record as "<look>|<music>|<sound>": the look is five characters,
// language ("E" or "P"), then "1"/"0" for texture, filter and flat shading,
// then the quality level ("0" to "2") whose look it matches or "-"; the
// volumes are percentages. The defaults when there is no usable file.
EMSCRIPTEN_KEEPALIVE const char* pp_web_read_settings() {
  static std::string answer;
  const settings::TConfigRecord record =
      settings::ReadSettingsFile(SettingsFolder()).value_or(settings::DefaultRecord());
  char level = '-';
  for (std::size_t i = 0; i < settings::kQualityLevels.size(); ++i) {
    const settings::TQualityLevel& q = settings::kQualityLevels[i];
    if (q.Texture == record.Texture && q.TextureFilter == record.TextureFilter && q.Flat == record.Flat) {
      level = static_cast<char>('0' + i);
    }
  }
  answer = std::string(settings::IsEnglish(record.Language) ? "E" : "P") + (record.Texture ? '1' : '0') +
           (record.TextureFilter ? '1' : '0') + (record.Flat ? '1' : '0') + level + '|' +
           std::to_string(record.MusicVolume) + '|' + std::to_string(record.SoundVolume);
  return answer.c_str();
}

// Writes the panel's choices over the file's record (a new file with the
// default record first); the volumes are percentages, brought into 0 to 100
// by the schema. Nonzero on success; the record store has reported a
// failure in its message box.
EMSCRIPTEN_KEEPALIVE int pp_web_write_settings(int english, int texture, int filter, int flat, int music,
                                               int sound) {
  qs::ScrambleOn = true;
  const std::filesystem::path path = settings::SettingsFilePath(SettingsFolder());
  qs::TQuillstack database;
  qs::TQuillstackTable* table = settings::LoadSettingsTable(database, path);
  if (table == nullptr) table = settings::CreateDefaultTable(database);
  if (table == nullptr) return 0;
  settings::TConfigRecord record = settings::ReadRecord(*table).Record;
  record.Language = english ? "E" : "P";
  record.ScreenMode = true;
  record.Resolution = kCanvasResolution;
  record.Texture = texture != 0;
  record.TextureFilter = filter != 0;
  record.Flat = flat != 0;
  record.MusicVolume = music;
  record.SoundVolume = sound;
  settings::WriteRecord(*table, record);
  database.Save(qs::FileNameOfPath(path));
  return database.LastError().empty() ? 1 : 0;
}

}  // extern "C"
