// The settings file "config.dts": its one table, the six fields, the default
// record and the three quality levels. The settings dialog writes the file
// and the game reads it at start; both go through this library so the two
// agree on every name, width and value.
//
// The file is a Quillstack database with ScrambleOn set. Readers take the
// first table whatever its name; the dialog creates it as "Config":
//
//   order  field          type     width  meaning
//   1      Language       text     1      "E" English, anything else Portuguese
//   2      ScreenMode     Boolean         true window, false full screen
//   3      Resolution     text     10     "WWWxHHHxDD", e.g. "640x480x16"
//   4      Texture        Boolean         draw textures
//   5      TextureFilter  Boolean         filter textures
//   6      Flat           Boolean         flat shading (false: smooth)
//   7      MusicVolume    Byte     3      0 to 100 (%)
//   8      SoundVolume    Byte     3      0 to 100 (%)
//
// Every file written before the volumes existed lacks fields 7 and 8: that
// means full volume and is no fault, so they are read only where present
// (and never listed as unread for being absent). A reader that knows only
// the six fields reads a file with eight as before: fields go by name.
//
// The software-rendering mode is not in the file: it lives in the names of
// two OpenGL library files beside the programs (the dialog's business).
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "quillstack/quillstack.h"

namespace pp::settings {

inline constexpr std::string_view kSettingsFileName = "config.dts";
inline constexpr std::string_view kTableName = "Config";
inline constexpr int kFullVolume = 100;

// The values of the one record, as read from or written to the table.
struct TConfigRecord {
  std::string Language;
  bool ScreenMode = false;
  std::string Resolution;
  bool Texture = false;
  bool TextureFilter = false;
  bool Flat = false;
  int MusicVolume = kFullVolume;  // 0 to 100; a larger stored value reads as 100
  int SoundVolume = kFullVolume;

  friend bool operator==(const TConfigRecord&, const TConfigRecord&) = default;
};

// English in a window at 640x480x16 with textures and filtering, smooth
// shading: the values of level 2 with Language "E".
TConfigRecord DefaultRecord();

// Only "E" means English; "P", empty or any other text means Portuguese.
bool IsEnglish(std::string_view language);

// The six resolutions the dialog offers, in its list order.
inline constexpr std::array<std::string_view, 6> kResolutions = {
    "320x240x16", "320x240x24", "640x480x16", "640x480x24", "800x600x16", "800x600x24"};

// What a quality level sets (levels 0, 1, 2 are shown as "Graphic level 1"
// to "Graphic level 3"). Language does not depend on the level.
struct TQualityLevel {
  bool SoftwareMode;
  bool ScreenMode;
  std::string_view Resolution;
  bool Texture;
  bool TextureFilter;
  bool Flat;
};

inline constexpr std::array<TQualityLevel, 3> kQualityLevels = {{
    {.SoftwareMode = true, .ScreenMode = false, .Resolution = "320x240x16", .Texture = false,
     .TextureFilter = false, .Flat = true},
    {.SoftwareMode = true, .ScreenMode = false, .Resolution = "320x240x16", .Texture = true,
     .TextureFilter = false, .Flat = false},
    {.SoftwareMode = false, .ScreenMode = true, .Resolution = "640x480x16", .Texture = true,
     .TextureFilter = true, .Flat = false},
}};

// A Resolution text taken apart: width from characters 1-3, height from 5-7,
// 16-bit colour when characters 9-10 are "16" and 24-bit otherwise. Empty
// when the text is shorter than ten characters or a size is not three digits.
struct TDisplayResolution {
  int Width;
  int Height;
  int ColorDepth;  // 16 or 24
  friend bool operator==(const TDisplayResolution&, const TDisplayResolution&) = default;
};
std::optional<TDisplayResolution> ParseResolution(std::string_view resolution);

// The folder of the running program's own file (/proc/self/exe on Linux,
// GetModuleFileNameW on Windows), and the settings file in it. Both programs
// open the file there, never in the current directory.
std::filesystem::path ProgramFolder();
std::filesystem::path SettingsFilePath(const std::filesystem::path& programFolder);

// The player's own folders as the environment names them; an empty path
// stands for a variable that is unset or empty. Each system fills in its
// own: $XDG_CONFIG_HOME and $HOME on Linux, %APPDATA% on Windows.
struct TPlayerFolders {
  std::filesystem::path XdgConfigHome;
  std::filesystem::path Home;
  std::filesystem::path AppData;
};

// What tells an installed copy of the programs from one run from its own
// build or unpacked folder. Each system finds out what it can: whether the
// folder may be written is found out by creating and removing a file on
// Windows (its ACLs decide), by access() elsewhere; owner and install
// prefix are asked on Linux only.
struct TProgramFolderFacts {
  bool Writable;
  bool OwnedByRunner;       // the folder's owner is the user running the program
  bool UnderInstallPrefix;  // below /usr or the prefix this build installs to
};

// An installed copy: a folder the runner may not write, or one that belongs
// to someone else, or one under an install prefix. The last two matter for
// root, who may write anywhere: the package's folder is still not the place
// for one player's settings (nor its switch files for one player's choice).
bool InstalledCopy(const TProgramFolderFacts& facts);

// The folder that holds the settings file and the software-rendering switch,
// the same for both programs: the program folder for a copy run from its
// build or unpacked folder, otherwise (an installed copy, whoever runs it)
// the player's own configuration folder: "PattyPanic" in %APPDATA% on
// Windows; on Linux "pattypanic" in $XDG_CONFIG_HOME, or in $HOME/.config
// when that is unset, empty or not an absolute path. With none of these
// usable the program folder stays. Nothing is created.
std::filesystem::path SettingsFolder(const std::filesystem::path& programFolder);

// The rule of SettingsFolder on given facts. Only absolute paths in
// `player` count.
std::filesystem::path ChooseSettingsFolder(const std::filesystem::path& programFolder,
                                           bool installedCopy, const TPlayerFolders& player);

// SettingsFolder for the settings tool, which writes there: the player's
// folder is made when missing (on Linux private to the player, as the XDG
// rules ask; the player's AppData on Windows is private already), and while
// it holds no software-rendering switch of its own, the program folder's
// switch files are copied in so the switch has files to rename. A folder
// that cannot be made is returned all the same: the save that follows
// reports the failure.
std::filesystem::path PrepareSettingsFolder(const std::filesystem::path& programFolder);

// Loads the settings file at `path` into `database` (ScrambleOn must be set
// already) and gives its first table. Null when there is no file (nothing
// is reported: the defaults apply), or when the file is unusable: it did not
// load (the record store has reported why) or it holds no table with fields
// (reported here, once, through the record store's message box).
qs::TQuillstackTable* LoadSettingsTable(qs::TQuillstack& database,
                                        const std::filesystem::path& path);

// The current record as read, with the names of the fields that could not
// be read: a field the table lacks (the record store reports it) or one
// whose value is not of the field's kind, such as a yes/no field holding
// "X" or raw data (reported here through the record store's message box).
// Each of those takes its own value from DefaultRecord; the others keep
// what the file holds. So a file without `Language` plays in English in
// both programs.
struct TRecordRead {
  TConfigRecord Record;
  std::vector<std::string> UnreadFields;
};
TRecordRead ReadRecord(qs::TQuillstackTable& table);

// What reading the settings file gave a program.
struct TSettingsRead {
  // Nothing when there is no file or it is unusable (as LoadSettingsTable):
  // the program's own defaults apply.
  std::optional<TConfigRecord> Record;
  // A file is there but it is not a usable settings database.
  bool FileUnreadable = false;
  // The fields of a usable file that took their default (TRecordRead).
  std::vector<std::string> UnreadFields;

  // The player's settings were (wholly or partly) not read: a program may
  // say so, and the settings tool repairs the file on OK.
  bool CouldNotBeRead() const { return FileUnreadable || !UnreadFields.empty(); }
};

// The game's read: sets ScrambleOn, loads the settings file in
// `settingsFolder` into a component of its own and reads the record.
TSettingsRead ReadSettings(const std::filesystem::path& settingsFolder);

// ReadSettings(settingsFolder).Record.
std::optional<TConfigRecord> ReadSettingsFile(const std::filesystem::path& settingsFolder);

// Builds table "Config" in `database` (in memory only) holding the default
// record: CreateTable, six AddField, New, six SetField, Post. Returns the
// table, or null when the record store refused it (it has reported why).
qs::TQuillstackTable* CreateDefaultTable(qs::TQuillstack& database);

// Stores `record` into the current record (six SetField in field order) and
// posts it. Resolution is cut to ten characters by the field's width. A
// field the table lacks is added first (at the end of the record), so a
// saved file always holds the whole schema and no choice is dropped; the
// table's other fields and values stay. A yes/no value goes into a field of
// another kind as 1 or 0, which reads back as the same yes or no.
void WriteRecord(qs::TQuillstackTable& table, const TConfigRecord& record);

}  // namespace pp::settings
