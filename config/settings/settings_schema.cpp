/*
 * Keeps the game's settings as one record in the first table of a record-store file and decides
 * which folder that file lives in. ProgramFolder finds the program's folder; SettingsFolder keeps
 * the settings there only when the copy is writable, owned by the runner and outside the install
 * prefixes, else it moves them to the player's folder, which PrepareSettingsFolder makes and seeds
 * with the software switch. ReadSettings loads the file with scrambling on, and ReadRecord starts
 * from DefaultRecord, replacing each field it can read and listing the rest. WriteRecord first
 * adds any missing fields, then sets every field and posts the record.
 */
#include "pp/settings/settings_schema.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <system_error>
#include <utility>

#include "pp/settings/software_mode.h"
#include "quillstack/file_name.h"
#include "quillstack/message_box.h"
#include "player_folder_names.h"
#include "settings_platform.h"

namespace pp::settings {
namespace {

using detail::kAppDataFolderName;
using detail::kXdgFolderName;

// Field names as AddField takes them: a text field carries its width.
constexpr const char* kLanguageDeclared = "Language(001)";
// A width of 10 fits a resolution such as "320x240x16" exactly.
constexpr const char* kResolutionDeclared = "Resolution(010)";

// The same fields without their widths, as GetField and SetField name them.
constexpr const char* kLanguage = "Language";
constexpr const char* kScreenMode = "ScreenMode";
constexpr const char* kResolution = "Resolution";
constexpr const char* kTexture = "Texture";
constexpr const char* kTextureFilter = "TextureFilter";
constexpr const char* kFlat = "Flat";
constexpr const char* kMusicVolume = "MusicVolume";
constexpr const char* kSoundVolume = "SoundVolume";

// Every character must be a decimal digit, so "320" gives 320 and "3x0" gives nothing; the length
// is not checked here, and empty text gives 0, so callers pass exactly three characters.
std::optional<int> ThreeDigits(std::string_view text) {
  int value = 0;
  for (const char c : text) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

bool HasField(const qs::TQuillstackTable& table, std::string_view name) {
  return std::any_of(table.Fields().begin(), table.Fields().end(),
                     [&](const qs::TQSField& field) { return field.Name == name; });
}

// The type of the first field with that name; a missing field gives nullopt, which never equals
// any field type.
std::optional<qs::TQSFieldType> TypeOfField(const qs::TQuillstackTable& table,
                                            std::string_view name) {
  for (const qs::TQSField& field : table.Fields())
    if (field.Name == name) return field.FieldType;
  return std::nullopt;
}

// Reads one field into `target` through `convert` (a TQSValue conversion).
// A field the table lacks is reported by GetField itself; a raw-data field,
// or a value the conversion refuses, is reported here in the record store's
// own form. Either way `target` keeps what it holds (the default) and the
// field is listed as unread.
template <class T>
void ReadField(qs::TQuillstackTable& table, const char* name, T (qs::TQSValue::*convert)() const,
               T& target, std::vector<std::string>& unread) {
  qs::TQSValue value;
  table.GetField(name, value);
  // GetField reports a missing field through LastError rather than by throwing, so a non-empty
  // error means nothing was read.
  if (!table.LastError().empty()) {
    unread.emplace_back(name);
    return;
  }
  try {
    // A raw-data field is sent down the same path as a refused conversion, so it gets the same
    // message and stays at the default.
    if (TypeOfField(table, name) == qs::qftRawData) throw qs::TQSConversionError("raw data");
    target = (value.*convert)();
  } catch (const qs::TQSConversionError&) {
    qs::ShowMessageBox(table.Name() + ":GetField:Incompatible association field/value for field \"" +
                       name + "\"");
    unread.emplace_back(name);
  }
}

// A volume the table lacks stays full without a word (files from before
// the volumes); one that is there is read like any field, and brought into
// 0 to 100.
void ReadVolume(qs::TQuillstackTable& table, const char* name, int& volume,
                std::vector<std::string>& unread) {
  if (!HasField(table, name)) return;
  // Read into a 64-bit copy that starts at the current volume, so an unread field leaves the
  // volume as it was.
  std::int64_t value = volume;
  ReadField(table, name, &qs::TQSValue::AsInteger, value, unread);
  // Out-of-range values are pulled to the nearest end: 150 becomes 100 and -5 becomes 0.
  volume = static_cast<int>(std::clamp<std::int64_t>(value, 0, kFullVolume));
}

void WriteVolume(qs::TQuillstackTable& table, const char* name, int volume) {
  // Clamped before narrowing, so the value always fits the byte field AddMissingFields declares.
  table.SetField(name, static_cast<std::int32_t>(std::clamp(volume, 0, kFullVolume)));
}

void AddMissingFields(qs::TQuillstackTable& table) {
  // Each field's lookup name with the declaration AddField needs; the Boolean fields are declared
  // under their plain names.
  const std::pair<const char*, const char*> declared[] = {
      {kLanguage, kLanguageDeclared}, {kScreenMode, kScreenMode},
      {kResolution, kResolutionDeclared}, {kTexture, kTexture},
      {kTextureFilter, kTextureFilter}, {kFlat, kFlat}};
  for (const auto& [name, declaration] : declared) {
    if (HasField(table, name)) continue;
    // The two fields with widths are the text fields; every other listed field is Boolean.
    const bool text = name == kLanguage || name == kResolution;
    table.AddField(declaration, text ? qs::qftText : qs::qftBoolean);
  }
  // The volumes are added last, so a file from before them gains both at its next write.
  for (const char* volume : {kMusicVolume, kSoundVolume})
    if (!HasField(table, volume)) table.AddField(volume, qs::qftByte);
}

// A Boolean field takes the value as it is; a field of another kind (an
// old or hand-made file) would store true as text "T", which does not read
// back as yes: 1 and 0 read back the same from every kind.
void WriteBoolean(qs::TQuillstackTable& table, const char* name, bool value) {
  if (TypeOfField(table, name) == qs::qftBoolean)
    table.SetField(name, value);
  else
    table.SetField(name, static_cast<std::int32_t>(value ? 1 : 0));
}

bool SettingsFilePresent(const std::filesystem::path& path) {
  std::error_code ec;
  // The error_code form makes a path that cannot be checked count as absent instead of throwing.
  return std::filesystem::exists(path, ec);
}

}  // namespace

TConfigRecord DefaultRecord() {
  // The third entry of kQualityLevels supplies the display fields; "E" is the code IsEnglish
  // accepts.
  const TQualityLevel& level = kQualityLevels[2];
  return {.Language = "E",
          .ScreenMode = level.ScreenMode,
          .Resolution = std::string(level.Resolution),
          .Texture = level.Texture,
          .TextureFilter = level.TextureFilter,
          .Flat = level.Flat};
}

bool IsEnglish(std::string_view language) { return language == "E"; }

// Expects the form "WWWxHHHxDD": width from characters 0 to 2, height from 4 to 6, depth from 8 to
// 9, with the separators not checked. "320x240x16" gives 320, 240, 16; "640x480x32" gives depth
// 24, since any depth but "16" counts as 24.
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

// Any one of the three facts is enough to treat the copy as installed.
bool InstalledCopy(const TProgramFolderFacts& facts) {
  return !facts.Writable || !facts.OwnedByRunner || facts.UnderInstallPrefix;
}

// AppData is tried first, then XDG_CONFIG_HOME, then HOME/.config; an empty or relative path is
// skipped. With only Home set to /home/p the result is /home/p/.config/kXdgFolderName; with
// nothing usable the settings stay beside the program.
std::filesystem::path ChooseSettingsFolder(const std::filesystem::path& programFolder,
                                           bool installedCopy, const TPlayerFolders& player) {
  if (!installedCopy) return programFolder;
  if (player.AppData.is_absolute()) return player.AppData / kAppDataFolderName;
  if (player.XdgConfigHome.is_absolute()) return player.XdgConfigHome / kXdgFolderName;
  if (player.Home.is_absolute()) return player.Home / ".config" / kXdgFolderName;
  return programFolder;
}

// The folder facts and the environment are read afresh on each call.
std::filesystem::path SettingsFolder(const std::filesystem::path& programFolder) {
  return ChooseSettingsFolder(programFolder, InstalledCopy(detail::ProgramFolderFacts(programFolder)),
                              detail::PlayerFoldersFromEnvironment());
}

std::filesystem::path PrepareSettingsFolder(const std::filesystem::path& programFolder) {
  const std::filesystem::path folder = SettingsFolder(programFolder);
  if (folder == programFolder) return folder;
  // The switch is copied only into a folder that exists; CopySoftwareSwitch leaves it alone once
  // it holds any switch file, so the player's own choice survives.
  if (detail::MakePlayerFolder(folder)) CopySoftwareSwitch(programFolder, folder);
  return folder;
}

// Returns nullptr when the file is absent, fails to load, or has no table with fields. The table
// returned belongs to `database` and lives only as long as it does.
qs::TQuillstackTable* LoadSettingsTable(qs::TQuillstack& database,
                                        const std::filesystem::path& path) {
  if (!SettingsFilePresent(path)) return nullptr;
  database.Load(qs::FileNameOfPath(path));
  if (!database.LastError().empty()) return nullptr;
  if (database.Tables().empty() || database.Tables()[0]->Fields().empty()) {
    qs::ShowMessageBox(qs::FileNameOfPath(path.filename()) +
                       " holds no settings table: the default settings are used.");
    return nullptr;
  }
  return database.Tables()[0].get();
}

TSettingsRead ReadSettings(const std::filesystem::path& settingsFolder) {
  // The scrambling flag must be set before Load, since files are written scrambled as
  // WriteSettingsFile shows.
  qs::ScrambleOn = true;
  qs::TQuillstack database;
  const std::filesystem::path path = SettingsFilePath(settingsFolder);
  qs::TQuillstackTable* table = LoadSettingsTable(database, path);
  if (table == nullptr)
    return {.Record = std::nullopt, .FileUnreadable = SettingsFilePresent(path), .UnreadFields = {}};
  // A table that loaded always yields a record; fields it could not supply keep their defaults and
  // are named in UnreadFields.
  TRecordRead read = ReadRecord(*table);
  return {.Record = std::move(read.Record), .UnreadFields = std::move(read.UnreadFields)};
}

std::optional<TConfigRecord> ReadSettingsFile(const std::filesystem::path& settingsFolder) {
  return ReadSettings(settingsFolder).Record;
}

// Returns nullptr when CreateTable fails. The volume fields are left out here; WriteRecord's
// AddMissingFields adds them, and New opens the record that WriteRecord fills and posts.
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

// Each field is read on its own, so one bad field spoils only itself and never the others.
TRecordRead ReadRecord(qs::TQuillstackTable& table) {
  TRecordRead read{.Record = DefaultRecord(), .UnreadFields = {}};
  TConfigRecord& record = read.Record;
  std::vector<std::string>& unread = read.UnreadFields;
  ReadField(table, kLanguage, &qs::TQSValue::AsText, record.Language, unread);
  ReadField(table, kScreenMode, &qs::TQSValue::AsBoolean, record.ScreenMode, unread);
  ReadField(table, kResolution, &qs::TQSValue::AsText, record.Resolution, unread);
  ReadField(table, kTexture, &qs::TQSValue::AsBoolean, record.Texture, unread);
  ReadField(table, kTextureFilter, &qs::TQSValue::AsBoolean, record.TextureFilter, unread);
  ReadField(table, kFlat, &qs::TQSValue::AsBoolean, record.Flat, unread);
  ReadVolume(table, kMusicVolume, record.MusicVolume, unread);
  ReadVolume(table, kSoundVolume, record.SoundVolume, unread);
  return read;
}

void WriteRecord(qs::TQuillstackTable& table, const TConfigRecord& record) {
  // Runs first so that no SetField below names a field the table lacks.
  AddMissingFields(table);
  table.SetField(kLanguage, record.Language);
  WriteBoolean(table, kScreenMode, record.ScreenMode);
  table.SetField(kResolution, record.Resolution);
  WriteBoolean(table, kTexture, record.Texture);
  WriteBoolean(table, kTextureFilter, record.TextureFilter);
  WriteBoolean(table, kFlat, record.Flat);
  WriteVolume(table, kMusicVolume, record.MusicVolume);
  WriteVolume(table, kSoundVolume, record.SoundVolume);
  // Nothing is stored until Post; the fields above are only set on the open record.
  table.Post();
}

}  // namespace pp::settings
