/*
 * Checks the settings record kept in config.dts through the record store. It covers the default
 * table's six fields, a round trip with scrambling on, and how an over-long resolution is cut. It
 * covers how reading copes with an absent file, a file with no tables, damaged bytes, missing
 * fields and fields of the wrong kind. Failures are observed through the boxes TMessageBoxes
 * collects and through TSettingsRead's UnreadFields and FileUnreadable. Further cases cover the
 * language test, the fixed-column resolution parser, the program folder and a folder named outside
 * ASCII.
 */
#include "pp/settings/settings_schema.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#endif

#include "pp/settings/software_mode.h"
#include "test_support.h"

namespace pp::settings {
namespace {

using config::testing::TMessageBoxes;
using config::testing::TTempFolder;
using config::testing::WriteSettingsFile;

TEST(SettingsSchema, DefaultTableHoldsTheSixFieldsInOrderWithLevel3Values) {
  // ScrambleOn is a global switch of the record store; each test that builds a database sets it
  // itself, as WriteSettingsFile and CreateTableOfFields do, rather than rely on an earlier test.
  qs::ScrambleOn = true;
  qs::TQuillstack database;
  qs::TQuillstackTable* table = CreateDefaultTable(database);
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->Name(), "Config");
  EXPECT_EQ(table->RecordCount(), 1u);

  struct TExpectedField {
    const char* name;
    qs::TQSFieldType type;
    int width;
  };
  const TExpectedField expected[] = {
      {"Language", qs::qftText, 1},      {"ScreenMode", qs::qftBoolean, 1},
      {"Resolution", qs::qftText, 10},   {"Texture", qs::qftBoolean, 1},
      {"TextureFilter", qs::qftBoolean, 1}, {"Flat", qs::qftBoolean, 1},
  };
  ASSERT_EQ(table->Fields().size(), std::size(expected));
  // The comparison is by position, so a field moved within the default table fails here even if
  // its name, type and width are right.
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_EQ(table->Fields()[i].Name, expected[i].name);
    EXPECT_EQ(table->Fields()[i].FieldType, expected[i].type) << expected[i].name;
    EXPECT_EQ(table->Fields()[i].Width, expected[i].width) << expected[i].name;
  }

  const TConfigRecord defaults = ReadRecord(*table).Record;
  EXPECT_EQ(defaults, (TConfigRecord{"E", true, "640x480x16", true, true, false}));
  // Reading the default table back and comparing it with DefaultRecord ties the table's stored
  // values to the in-code defaults, so the two cannot drift apart.
  EXPECT_EQ(defaults, DefaultRecord());
}

TEST(SettingsSchema, RecordSurvivesSaveAndLoadWithScrambling) {
  TTempFolder folder;
  const TConfigRecord written{"P", false, "800x600x24", true, false, true};
  WriteSettingsFile(folder.path(), written);
  EXPECT_EQ(ReadSettingsFile(folder.path()), written);
}

TEST(SettingsSchema, ResolutionLongerThanTenCharactersIsCut) {
  TTempFolder folder;
  WriteSettingsFile(folder.path(), {"E", true, "1024x768x32extra", true, true, false});
  // Resolution is declared as Resolution(010), so of the sixteen characters written only the first
  // ten are kept.
  EXPECT_EQ(ReadSettingsFile(folder.path())->Resolution, "1024x768x3");
}

TEST(SettingsSchema, FirstTableIsUsedWhateverItsName) {
  TTempFolder folder;
  const TConfigRecord written{"E", false, "320x240x24", false, false, true};
  // The table is named Settings, not Config; reading takes the database's first table, so its name
  // is never checked.
  WriteSettingsFile(folder.path(), written, "Settings");
  EXPECT_EQ(ReadSettingsFile(folder.path()), written);
}

TEST(SettingsSchema, ReadSettingsFileGivesNothingForAnAbsentOrUnusableFile) {
  TTempFolder folder;
  TMessageBoxes boxes;
  // An absent file is an ordinary first run: nothing comes back and no box is shown.
  EXPECT_EQ(ReadSettingsFile(folder.path()), std::nullopt);
  EXPECT_TRUE(boxes.shown.empty());  // no file is no failure

  qs::TQuillstack noTables;
  // A database with no table at all gives one box that names the file and says the defaults are
  // used.
  noTables.Save(qs::FileNameOfPath(SettingsFilePath(folder.path())));
  EXPECT_EQ(ReadSettingsFile(folder.path()), std::nullopt);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0], "config.dts holds no settings table: the default settings are used.");

  // Bytes that are no database at all also give nothing, and one more box.
  config::testing::WriteBytes(SettingsFilePath(folder.path()), "garbage");
  EXPECT_EQ(ReadSettingsFile(folder.path()), std::nullopt);
  EXPECT_EQ(boxes.shown.size(), 2u);  // the record store's own report
}

// Each missing field takes its own default, the others keep the file's
// values: a missing ScreenMode must not read as false (full screen), nor a
// missing Language as Portuguese.
TEST(SettingsSchema, EachMissingFieldTakesItsDefaultAndIsReported) {
  TTempFolder folder;
  qs::ScrambleOn = true;
  qs::TQuillstack database;
  // Only Resolution and Flat are declared, so four of the six fields are missing from the file.
  qs::TQuillstackTable* table = database.CreateTable("Config");
  table->AddField("Resolution(010)", qs::qftText);
  table->AddField("Flat", qs::qftBoolean);
  table->New();
  table->SetField("Resolution", "800x600x24");
  table->SetField("Flat", true);
  table->Post();
  database.Save(qs::FileNameOfPath(SettingsFilePath(folder.path())));

  TMessageBoxes boxes;
  const TSettingsRead read = ReadSettings(folder.path());
  // Language, ScreenMode, Texture and TextureFilter take the defaults E, true, true, true;
  // Resolution and Flat keep the file's 800x600x24 and true.
  EXPECT_EQ(read.Record, (TConfigRecord{"E", true, "800x600x24", true, true, true}));
  EXPECT_EQ(read.UnreadFields,
            (std::vector<std::string>{"Language", "ScreenMode", "Texture", "TextureFilter"}));
  EXPECT_FALSE(read.FileUnreadable);
  // CouldNotBeRead is true when any field went unread, even though the file itself was readable.
  EXPECT_TRUE(read.CouldNotBeRead());
  ASSERT_EQ(boxes.shown.size(), 4u);  // each missing field is still reported
  EXPECT_EQ(boxes.shown[0], "Config:GetField:Unknow field \"Language\"");
}

// A yes/no field of another kind holding what does not convert to yes or
// no takes its default with the record store's alert; nothing throws.
TEST(SettingsSchema, AFieldOfTheWrongKindTakesItsDefaultAndIsReported) {
  struct TCase {
    const char* what;
    std::uint8_t type;
    const char* declared;
    std::string value;
  };
  // Even T and yes count as not converting, so Flat ends at its default false in every case.
  const TCase cases[] = {
      {"text X", qs::qftText, "Flat(001)", "X"},
      {"text T", qs::qftText, "Flat(001)", "T"},
      {"empty text", qs::qftText, "Flat(003)", ""},
      {"text yes", qs::qftText, "Flat(003)", "yes"},
      {"raw data", qs::qftRawData, "Flat", ""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    TTempFolder folder;
    qs::TQuillstack database;
    qs::TQuillstackTable* table = config::testing::CreateTableOfFields(
        database, {{"Language(001)", qs::qftText}, {"ScreenMode", qs::qftBoolean},
                   {"Resolution(010)", qs::qftText}, {"Texture", qs::qftBoolean},
                   {"TextureFilter", qs::qftBoolean}, {c.declared, c.type}});
    WriteRecord(*table, {"P", false, "320x240x24", false, true, false});
    // For the text cases, this replaces Flat's value with the case's own before posting; the
    // raw-data case posts whatever WriteRecord left.
    if (c.type == qs::qftText) table->SetField("Flat", c.value);
    table->Post();
    database.Save(qs::FileNameOfPath(SettingsFilePath(folder.path())));

    TMessageBoxes boxes;
    const TSettingsRead read = ReadSettings(folder.path());
    // The other five fields keep the file's values; the expected false for Flat is the default's,
    // the value the case's content could not become.
    EXPECT_EQ(read.Record, (TConfigRecord{"P", false, "320x240x24", false, true, false}));
    EXPECT_EQ(read.UnreadFields, std::vector<std::string>{"Flat"});
    EXPECT_EQ(boxes.shown, std::vector<std::string>{
                               "Config:GetField:Incompatible association field/value for field \"Flat\""});
  }
}

TEST(SettingsSchema, AFileThatIsNoSettingsDatabaseIsReadAsUnreadable) {
  TTempFolder folder;
  TMessageBoxes boxes;
  EXPECT_FALSE(ReadSettings(folder.path()).CouldNotBeRead());  // no file: the defaults, quietly

  config::testing::WriteBytes(SettingsFilePath(folder.path()), "garbage");
  const TSettingsRead read = ReadSettings(folder.path());
  // A file that cannot be read at all gives no record, unlike missing fields, which still give a
  // complete one.
  EXPECT_EQ(read.Record, std::nullopt);
  EXPECT_TRUE(read.FileUnreadable);
  EXPECT_TRUE(read.CouldNotBeRead());
}

// On OK a file that lacks fields is completed: the record store does not
// report a SetField to a missing field, the choice is saved, and the fields
// and values that were there stay.
TEST(SettingsSchema, WritingAddsTheMissingFieldsAndKeepsTheOthers) {
  TTempFolder folder;
  qs::ScrambleOn = true;
  qs::TQuillstack database;
  qs::TQuillstackTable* table = database.CreateTable("Config");
  // Only Language and Flat among the settings are declared, so ScreenMode, Resolution, Texture and
  // TextureFilter are missing, and Extra is a field the settings never use.
  table->AddField("Language(001)", qs::qftText);
  table->AddField("Extra(005)", qs::qftText);
  table->AddField("Flat(001)", qs::qftText);  // an old file's kind: yes/no kept as text
  table->New();
  table->SetField("Extra", "keep");
  table->Post();

  TMessageBoxes boxes;
  const TConfigRecord chosen{"P", false, "800x600x16", true, false, true};
  // WriteRecord receives the table as an old file would hold it; no box may appear while it adds
  // the missing fields and sets the text Flat.
  WriteRecord(*table, chosen);
  database.Save(qs::FileNameOfPath(SettingsFilePath(folder.path())));
  EXPECT_TRUE(boxes.shown.empty()) << boxes.shown.front();

  const TSettingsRead read = ReadSettings(folder.path());
  // Reading back gives every chosen value, with no field left unread.
  EXPECT_EQ(read.Record, chosen);
  EXPECT_TRUE(read.UnreadFields.empty());
  qs::TQuillstack saved;
  // The file is loaded directly, bypassing the settings code, to check that Extra still holds its
  // value.
  saved.Load(qs::FileNameOfPath(SettingsFilePath(folder.path())));
  qs::TQSValue extra;
  saved.Tables()[0]->GetField("Extra", extra);
  EXPECT_EQ(extra.AsText(), "keep");
}

TEST(SettingsSchema, OnlyEMeansEnglish) {
  EXPECT_TRUE(IsEnglish("E"));
  // Only the exact single capital E counts: lower case, empty and longer codes such as EN do not.
  for (const char* other : {"P", "", "e", "X", "EN"}) EXPECT_FALSE(IsEnglish(other)) << other;
}

TEST(SettingsSchema, ParseResolutionReadsFixedColumns) {
  struct TCase {
    const char* text;
    std::optional<TDisplayResolution> expected;
  };
  // Numbers are read at fixed positions, so a nine-character text is refused, and so is a letter
  // among the digits, as in 64a.
  const TCase cases[] = {
      {"640x480x16", TDisplayResolution{640, 480, 16}},
      {"800x600x24", TDisplayResolution{800, 600, 24}},
      {"320x240x32", TDisplayResolution{320, 240, 24}},  // anything but "16" is 24-bit
      {"320x240x1", std::nullopt},                       // too short
      {"", std::nullopt},
      {"64ax480x16", std::nullopt},
  };
  for (const TCase& c : cases) EXPECT_EQ(ParseResolution(c.text), c.expected) << c.text;
}

// Asked of the system another way than ProgramFolder asks.
std::filesystem::path RunningProgram() {
#ifdef _WIN32
  // The buffer is made large; size goes in as its capacity and comes back as the length written,
  // and the string is cut to that length.
  std::wstring name(32768, L'\0');
  DWORD size = static_cast<DWORD>(name.size());
  if (!::QueryFullProcessImageNameW(::GetCurrentProcess(), 0, name.data(), &size)) return {};
  name.resize(size);
  return name;
#else
  // /proc/self/exe is a link to the running executable, so reading it gives its full path.
  return std::filesystem::read_symlink("/proc/self/exe");
#endif
}

TEST(SettingsSchema, ProgramFolderIsTheRunningProgramsFolder) {
  // Comparing the parent folder checks that ProgramFolder gives the executable's folder, not the
  // current one.
  EXPECT_EQ(ProgramFolder(), RunningProgram().parent_path());
  // SettingsFilePath joins config.dts to the folder it is given.
  EXPECT_EQ(SettingsFilePath("/opt/pp"), std::filesystem::path("/opt/pp/config.dts"));
}

// A player's folder such as C:\Users\João on Windows: the settings file and
// the switch work there as anywhere (Greek is outside code page 1252).
TEST(SettingsSchema, AFolderNamedOutsideAsciiWorksLikeAnyOther) {
  TTempFolder parent;
  // The name is built from UTF-8 through u8string, so the path holds the same characters on each
  // platform whatever the narrow code page.
  const std::filesystem::path folder = parent.path() / std::u8string(u8"Jo\u00e3o \u03b1\u03b2");
  ASSERT_TRUE(std::filesystem::create_directory(folder));
  TConfigRecord written = DefaultRecord();
  written.Language = "P";
  TMessageBoxes boxes;
  WriteSettingsFile(folder, written);
  EXPECT_EQ(ReadSettingsFile(folder), written);
  EXPECT_TRUE(boxes.shown.empty());

  config::testing::WriteBytes(folder / "_GLU32.dll", "glu");
  // The underscore names are the switch in its off state; SetSoftwareMode renames them within this
  // folder.
  config::testing::WriteBytes(folder / "_OpenGL32.dll", "gl");
  SetSoftwareMode(folder, true);
  EXPECT_TRUE(SoftwareModeOn(folder));
}

}  // namespace
}  // namespace pp::settings
