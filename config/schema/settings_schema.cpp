/*
 * Turns the settings file into a TConfigRecord and back, and decides where that file lives.
 * Reading goes from ProgramFolder through SettingsFilePath and LoadSettingsTable to ReadRecord,
 * then WithDefaultsForMissingFields. Writing goes from CreateDefaultTable or an existing table
 * into WriteRecord, which ends in Post. The field-name constants below are shared by reader and
 * writer, and the two volume fields are handled by the detail helpers called last in ReadRecord
 * and WriteRecord. The global qs::ScrambleOn must be set before a load.
 */
#include "pp/settings/settings_schema.h"

#include <cctype>
#include <system_error>

#include "pp/settings/software_mode.h"
#include "quillstack/file_name.h"
#include "quillstack/message_box.h"
#include "settings_platform.h"
#include "table_fields.h"
#include "volume_fields.h"

namespace pp::settings {
namespace {

// Field names as AddField takes them: a text field carries its width.
constexpr const char* kLanguageDeclared = "Language(001)";
constexpr const char* kResolutionDeclared = "Resolution(010)";

// Bare names, as GetField, SetField and HasField look fields up; the declared names above are
// these same names with a width added.
constexpr const char* kLanguage = "Language";
constexpr const char* kScreenMode = "ScreenMode";
constexpr const char* kResolution = "Resolution";
constexpr const char* kTexture = "Texture";
constexpr const char* kTextureFilter = "TextureFilter";
constexpr const char* kFlat = "Flat";

// The player's own folder inside the XDG configuration folder, and inside
// AppData on Windows, each in the spelling usual there.
constexpr const char* kXdgFolderName = "pattypanic";
constexpr const char* kAppDataFolderName = "PattyPanic";

// Reads a run of decimal digits as a number, e.g. "640" gives 640, and any non-digit gives
// nothing. It is only given three-character slices, so the value stays below 1000.
std::optional<int> ThreeDigits(std::string_view text) {
  int value = 0;
  for (const char c : text) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

bool ReadBoolean(qs::TQuillstackTable& table, const char* name) {
  // A field the table lacks leaves this false, which WithDefaultsForMissingFields later replaces.
  qs::TQSValue value(false);
  table.GetField(name, value);
  return value.AsBoolean();
}

std::string ReadText(qs::TQuillstackTable& table, const char* name) {
  qs::TQSValue value{std::string()};
  table.GetField(name, value);
  return value.AsText();
}

// A field the file lacks reads as empty (false, ""), which would turn a
// missing ScreenMode into full screen; the default value is what the user
// would have had with no file at all.
TConfigRecord WithDefaultsForMissingFields(const qs::TQuillstackTable& table, TConfigRecord record) {
  using detail::HasField;
  const TConfigRecord defaults = DefaultRecord();
  if (!HasField(table, kLanguage)) record.Language = defaults.Language;
  if (!HasField(table, kScreenMode)) record.ScreenMode = defaults.ScreenMode;
  if (!HasField(table, kResolution)) record.Resolution = defaults.Resolution;
  if (!HasField(table, kTexture)) record.Texture = defaults.Texture;
  if (!HasField(table, kTextureFilter)) record.TextureFilter = defaults.TextureFilter;
  if (!HasField(table, kFlat)) record.Flat = defaults.Flat;
  return record;
}

}  // namespace

// The last quality level sets a window at 640x480x16 with textures, filtering and smooth shading;
// its SoftwareMode has no place in the record.
TConfigRecord DefaultRecord() {
  const TQualityLevel& level = kQualityLevels[2];
  return {.Language = "E",
          .ScreenMode = level.ScreenMode,
          .Resolution = std::string(level.Resolution),
          .Texture = level.Texture,
          .TextureFilter = level.TextureFilter,
          .Flat = level.Flat};
}

bool IsEnglish(std::string_view language) { return language == "E"; }

// "640x480x16" gives width 640 from positions 0-2, height 480 from 4-6 and depth 16 from 8-9.
// "800x600x24", or any pair other than "16", gives depth 24. Text under ten characters, such as an
// empty field, gives nothing before any slice is taken.
std::optional<TDisplayResolution> ParseResolution(std::string_view resolution) {
  if (resolution.size() < 10) return std::nullopt;
  const std::optional<int> width = ThreeDigits(resolution.substr(0, 3));
  const std::optional<int> height = ThreeDigits(resolution.substr(4, 3));
  if (!width || !height) return std::nullopt;
  const int depth = resolution.substr(8, 2) == "16" ? 16 : 24;
  return TDisplayResolution{*width, *height, depth};
}

std::filesystem::path ProgramFolder() {
  const std::filesystem::path program = detail::RunningProgramFile();
  // When the system does not say (no /proc in a chroot, say) the current
  // folder is the best guess left.
  return program.empty() ? std::filesystem::current_path() : program.parent_path();
}

std::filesystem::path SettingsFilePath(const std::filesystem::path& programFolder) {
  return programFolder / kSettingsFileName;
}

// A read-only program folder with HOME=/home/p and no XDG_CONFIG_HOME gives
// /home/p/.config/pattypanic. Empty or relative paths are passed over, and with none left the
// program folder is returned.
std::filesystem::path ChooseSettingsFolder(const std::filesystem::path& programFolder,
                                           bool programFolderWritable, const TPlayerFolders& player) {
  if (programFolderWritable) return programFolder;
  if (player.AppData.is_absolute()) return player.AppData / kAppDataFolderName;
  if (player.XdgConfigHome.is_absolute()) return player.XdgConfigHome / kXdgFolderName;
  if (player.Home.is_absolute()) return player.Home / ".config" / kXdgFolderName;
  return programFolder;
}

std::filesystem::path SettingsFolder(const std::filesystem::path& programFolder) {
  return ChooseSettingsFolder(programFolder, detail::FolderWritable(programFolder),
                              detail::PlayerFoldersFromEnvironment());
}

// The switch files are copied only when the player folder exists or was just made. A folder that
// failed to be made is still returned.
std::filesystem::path PrepareSettingsFolder(const std::filesystem::path& programFolder) {
  const std::filesystem::path folder = SettingsFolder(programFolder);
  if (folder == programFolder) return folder;
  if (detail::MakePlayerFolder(folder)) CopySoftwareSwitch(programFolder, folder);
  return folder;
}

// An error from exists counts as no file and gives null with no message. The returned table
// belongs to `database` and lives only as long as it does.
qs::TQuillstackTable* LoadSettingsTable(qs::TQuillstack& database,
                                        const std::filesystem::path& path) {
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return nullptr;
  database.Load(qs::FileNameOfPath(path));
  if (!database.LastError().empty()) return nullptr;
  if (database.Tables().empty() || database.Tables()[0]->Fields().empty()) {
    qs::ShowMessageBox(qs::FileNameOfPath(path.filename()) +
                       " holds no settings table: the default settings are used.");
    return nullptr;
  }
  return database.Tables()[0].get();
}

// The database is local, so the table pointer dies with it and the record is fully read before
// returning.
std::optional<TConfigRecord> ReadSettingsFile(const std::filesystem::path& programFolder) {
  qs::ScrambleOn = true;
  qs::TQuillstack database;
  qs::TQuillstackTable* table = LoadSettingsTable(database, SettingsFilePath(programFolder));
  if (table == nullptr) return std::nullopt;
  return WithDefaultsForMissingFields(*table, ReadRecord(*table));
}

// WriteRecord also adds the two volume fields this table lacks, so the new table ends with eight
// fields and the default record posted.
qs::TQuillstackTable* CreateDefaultTable(qs::TQuillstack& database) {
  qs::TQuillstackTable* table = database.CreateTable(std::string(kTableName));
  if (table == nullptr) return nullptr;
  table->AddField(kLanguageDeclared, qs::qftText);
  table->AddField(kScreenMode, qs::qftBoolean);
  table->AddField(kResolutionDeclared, qs::qftText);
  table->AddField(kTexture, qs::qftBoolean);
  table->AddField(kTextureFilter, qs::qftBoolean);
  table->AddField(kFlat, qs::qftBoolean);
  table->New();
  WriteRecord(*table, DefaultRecord());
  return table;
}

// Absent fields read as false or empty here, and the caller substitutes defaults. Missing volumes
// keep the struct's full volume.
TConfigRecord ReadRecord(qs::TQuillstackTable& table) {
  TConfigRecord record;
  record.Language = ReadText(table, kLanguage);
  record.ScreenMode = ReadBoolean(table, kScreenMode);
  record.Resolution = ReadText(table, kResolution);
  record.Texture = ReadBoolean(table, kTexture);
  record.TextureFilter = ReadBoolean(table, kTextureFilter);
  record.Flat = ReadBoolean(table, kFlat);
  detail::ReadVolumeFields(table, record);
  return record;
}

// Volumes are written just before Post, so a table without them gains both fields before the
// record is posted.
void WriteRecord(qs::TQuillstackTable& table, const TConfigRecord& record) {
  table.SetField(kLanguage, record.Language);
  table.SetField(kScreenMode, record.ScreenMode);
  table.SetField(kResolution, record.Resolution);
  table.SetField(kTexture, record.Texture);
  table.SetField(kTextureFilter, record.TextureFilter);
  table.SetField(kFlat, record.Flat);
  detail::WriteVolumeFields(table, record);
  table.Post();
}

}  // namespace pp::settings
