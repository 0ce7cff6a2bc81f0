#include "pp/config/main_form.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <future>

#include "pp/config/captions.h"
#include "pp/codepage/windows1252.h"
#include "test_support.h"

namespace pp::config {
namespace {

using settings::TConfigRecord;
using testing::ReadBytes;
using settings::ReadSettingsFile;
using testing::TMessageBoxes;
using testing::TTempFolder;
using testing::WriteBytes;
using testing::WriteSettingsFile;

// The records the three quality levels store, with Language "E".
const TConfigRecord kLevelRecords[] = {
    {"E", false, "320x240x16", false, false, true},
    {"E", false, "320x240x16", true, false, false},
    {"E", true, "640x480x16", true, true, false},
};

class TfrmMainTest : public ::testing::Test {
 protected:
  // Creates the form on the scratch program folder and runs its creation
  // handler, as the program does before it shows the window.
  TfrmMain& Open() {
    form_ = std::make_unique<TfrmMain>(folder_.path());
    form_->Init(*form_);
    return *form_;
  }
  // Empties the program folder, for tables of cases in one test.
  void ClearFolder() {
    for (const auto& entry : std::filesystem::directory_iterator(folder_.path()))
      std::filesystem::remove_all(entry.path());
    boxes_.shown.clear();
  }
  // The bundled renderer's two files, switched on or off.
  void InstallRenderer(bool on) {
    WriteBytes(folder_.path() / (on ? "GLU32.dll" : "_GLU32.dll"), "glu");
    WriteBytes(folder_.path() / (on ? "OpenGL32.dll" : "_OpenGL32.dll"), "gl");
  }
  bool Exists(const char* name) const { return std::filesystem::exists(folder_.path() / name); }
  std::filesystem::path SettingsPath() const { return settings::SettingsFilePath(folder_.path()); }

  TTempFolder folder_;
  TMessageBoxes boxes_;
  std::unique_ptr<TfrmMain> form_;
};

std::string Shown(const TControl& control) { return pp::codepage::Windows1252ToUtf8(control.Caption); }

void ExpectLevelShown(const TfrmMain& form, int position) {
  EXPECT_TRUE(form.trbLevel.Visible);
  EXPECT_EQ(form.trbLevel.Position(), position);
  EXPECT_FALSE(form.cmdRestore.Visible);
}

void ExpectCustom(const TfrmMain& form) {
  EXPECT_FALSE(form.trbLevel.Visible);
  EXPECT_TRUE(form.cmdRestore.Visible);
}

void ExpectControlsHold(const TfrmMain& form, const TConfigRecord& record) {
  EXPECT_EQ(form.rdbEnglish.Checked(), record.Language == "E");
  EXPECT_EQ(form.rdbPortuguese.Checked(), record.Language != "E");
  EXPECT_EQ(form.rdbWindow.Checked(), record.ScreenMode);
  EXPECT_EQ(form.rdbFullScreen.Checked(), !record.ScreenMode);
  EXPECT_EQ(form.cboRes.Text(), record.Resolution);
  EXPECT_EQ(form.ckbEnableTexture.Checked(), record.Texture);
  EXPECT_EQ(form.ckbTextureFilter.Checked(), record.TextureFilter);
  EXPECT_EQ(form.ckbForceFlat.Checked(), record.Flat);
}

TEST_F(TfrmMainTest, NoFileNoRendererOpensOnFirstPageAtLevel3) {
  TfrmMain& form = Open();
  EXPECT_EQ(&form.pagConfig.ActivePage(), &form.tabAutomatic);
  ExpectLevelShown(form, 2);
  EXPECT_EQ(Shown(form.lblLevel), "Graphic level 3");
  ExpectControlsHold(form, settings::DefaultRecord());
  EXPECT_FALSE(form.ckbForceSoft.Checked());
  EXPECT_TRUE(boxes_.shown.empty());
  EXPECT_FALSE(Exists("config.dts"));  // nothing is written before OK
}

TEST_F(TfrmMainTest, NoFileWithRendererOpensCustomOnSecondPageAndRestoreGivesLevel3) {
  InstallRenderer(true);
  TfrmMain& form = Open();
  EXPECT_TRUE(form.ckbForceSoft.Checked());
  EXPECT_EQ(&form.pagConfig.ActivePage(), &form.tabAdvanced);
  ExpectCustom(form);
  EXPECT_EQ(Shown(form.lblLevel), "Custom configuration");

  form.pagConfig.SelectPageByUser(0);
  ExpectCustom(form);  // the defaults plus software mode match no level
  form.cmdRestore.Click();
  ExpectLevelShown(form, 2);
  EXPECT_FALSE(form.ckbForceSoft.Checked());
  EXPECT_EQ(Shown(form.lblLevel), "Graphic level 3");
}

// Levels 0 and 1 include the software mode, level 2 excludes it: a stored
// level shows only when the renderer files agree.
TEST_F(TfrmMainTest, StoredLevelOpensAsThatLevelOnlyWithMatchingRendererFiles) {
  for (int level = 0; level < 3; ++level) {
    for (const bool renderer : {false, true}) {
      SCOPED_TRACE("level " + std::to_string(level) + (renderer ? ", renderer on" : ", off"));
      ClearFolder();
      WriteSettingsFile(folder_.path(), kLevelRecords[level]);
      InstallRenderer(renderer);
      const TfrmMain& form = Open();
      ExpectControlsHold(form, kLevelRecords[level]);
      EXPECT_TRUE(form.ckbForceSoft.Enabled);
      EXPECT_FALSE(form.lblSoftNote.Visible);
      if (settings::kQualityLevels[level].SoftwareMode == renderer) {
        EXPECT_EQ(&form.pagConfig.ActivePage(), &form.tabAutomatic);
        ExpectLevelShown(form, level);
      } else {
        EXPECT_EQ(&form.pagConfig.ActivePage(), &form.tabAdvanced);
        ExpectCustom(form);
      }
      EXPECT_TRUE(boxes_.shown.empty());
    }
  }
}

// A folder without the switch files (a build folder, the Windows zip): a
// level with software rendering, once saved, opens as that level again.
// Where the names alone are the switch the mode is then on; on Windows
// nothing can switch it, so the check box stays clear and disabled, and a
// note under the level says why while such a level is shown.
TEST_F(TfrmMainTest, ALevelWithSoftwareRenderingReopensAsChosenWithoutTheFiles) {
#ifdef _WIN32
  constexpr bool kAvailable = false;
#else
  constexpr bool kAvailable = true;
#endif
  for (const int level : {0, 1}) {
    SCOPED_TRACE("level " + std::to_string(level));
    ClearFolder();
    TfrmMain& form = Open();
    EXPECT_FALSE(form.lblSoftNote.Visible);  // level 3 has no software mode
    form.trbLevel.SetPosition(level);
    EXPECT_EQ(form.lblSoftNote.Visible, !kAvailable);
    form.cmdOK.Click();

    TfrmMain& reopened = Open();
    ExpectLevelShown(reopened, level);
    EXPECT_EQ(reopened.ckbForceSoft.Checked(), kAvailable);
    EXPECT_EQ(reopened.ckbForceSoft.Enabled, kAvailable);
    EXPECT_EQ(reopened.lblSoftNote.Visible, !kAvailable);
    reopened.ckbForceFlat.SetChecked(!reopened.ckbForceFlat.Checked());
    reopened.pagConfigChange(reopened.pagConfig);
    ExpectCustom(reopened);
    EXPECT_FALSE(reopened.lblSoftNote.Visible);  // the note is about a level
  }
}

TEST_F(TfrmMainTest, OnlyLanguageEChecksEnglish) {
  for (const char* language : {"E", "P", "", "X"}) {
    SCOPED_TRACE(language);
    ClearFolder();
    TConfigRecord record = kLevelRecords[2];
    record.Language = language;
    WriteSettingsFile(folder_.path(), record);
    const TfrmMain& form = Open();
    const bool english = std::string(language) == "E";
    EXPECT_EQ(form.rdbEnglish.Checked(), english);
    EXPECT_EQ(form.rdbPortuguese.Checked(), !english);
    EXPECT_EQ(Shown(form.lblLevel), english ? "Graphic level 3" : "Nível gráfico 3");
  }
}

TEST_F(TfrmMainTest, ResolutionIsMatchedWithoutRegardToCase) {
  TConfigRecord record = kLevelRecords[2];
  record.Resolution = "640X480X16";
  WriteSettingsFile(folder_.path(), record);
  const TfrmMain& form = Open();
  EXPECT_EQ(form.cboRes.ItemIndex(), 2);
  ExpectLevelShown(form, 2);
}

// A resolution the list does not offer (the game honours it) is shown as
// the current choice and kept by OK until the player picks another.
TEST_F(TfrmMainTest, UnlistedResolutionIsShownAndKeptUntilAnotherIsPicked) {
  TConfigRecord record = kLevelRecords[2];
  record.Resolution = "999x999x32";
  WriteSettingsFile(folder_.path(), record);
  TfrmMain& form = Open();
  EXPECT_EQ(form.cboRes.Text(), "999x999x32");
  EXPECT_EQ(&form.pagConfig.ActivePage(), &form.tabAdvanced);
  ExpectCustom(form);

  form.cmdOK.Click();
  EXPECT_EQ(ReadSettingsFile(folder_.path()), record);

  TfrmMain& again = Open();
  EXPECT_EQ(again.cboRes.Items().size(), settings::kResolutions.size() + 1);  // listed once
  again.cboRes.SetItemIndex(4);
  again.cmdOK.Click();
  record.Resolution = "800x600x16";
  EXPECT_EQ(ReadSettingsFile(folder_.path()), record);
}

struct TCaptionCase {
  const TControl& (*control)(const TfrmMain&);
  const char* english;
  const char* portuguese;
};

#define CONTROL(member) [](const TfrmMain& form) -> const TControl& { return form.member; }

const TCaptionCase kLanguageCaptions[] = {
    {CONTROL(lblLangNote), "This language will be used inside the game too.",
     "Esta linguagem também será usada dentro do jogo."},
    {CONTROL(lblSelectGraph), "Graphic quality level:", "Nível de qualidade gráfica:"},
    {CONTROL(tabAutomatic), "Automatic", "Automático"},
    {CONTROL(tabAdvanced), "Advanced", "Avançado"},
    {CONTROL(ckbForceSoft), "Force software mode (to computers without 3D board)",
     "Forçar modo software (para computadores sem placa 3D)"},
    {CONTROL(lblScreenMode), "Screen mode", "Modo de tela"},
    {CONTROL(rdbFullScreen), "Full screen", "Tela cheia"},
    {CONTROL(rdbWindow), "Window", "Janela"},
    {CONTROL(lblRes), "Resolution", "Resolução"},
    {CONTROL(lblTextures), "Textures and ilumination", "Texturas e iluminação"},
    {CONTROL(ckbEnableTexture), "Enable textures", "Habilitar texturas"},
    {CONTROL(ckbTextureFilter), "Texture filter", "Filtro de textura"},
    {CONTROL(ckbForceFlat), "Flat ilumination model", "Modo de iluminação simples"},
    {CONTROL(cmdRestore), "Restore automatic configuration",
     "Restaurar configuração automática"},
    {CONTROL(lblSoftNote),
     "Software mode is not available in this copy of the game: this level will use the 3D "
     "board. README.txt tells how to add a software renderer.",
     "O modo software não está disponível nesta cópia do jogo: este nível usará a placa 3D. "
     "O README.txt explica como adicionar um renderizador por software."},
    // never translated
    {CONTROL(lblInterface), "Selecione a  linguagem / Select the language",
     "Selecione a  linguagem / Select the language"},
    {CONTROL(rdbPortuguese), "Português", "Português"},
    {CONTROL(rdbEnglish), "English", "English"},
    {CONTROL(cmdOK), "OK", "OK"},
    {CONTROL(cmdCancel), "Cancel", "Cancel"},
};

TEST_F(TfrmMainTest, LanguageButtonsSwitchEveryCaptionAndKeepTheLevel) {
  TfrmMain& form = Open();
  form.trbLevel.SetPosition(1);
  for (const TCaptionCase& c : kLanguageCaptions) EXPECT_EQ(Shown(c.control(form)), c.english);

  form.rdbPortuguese.SetChecked(true);  // fires SetLanguage as a click would
  for (const TCaptionCase& c : kLanguageCaptions)
    EXPECT_EQ(Shown(c.control(form)), c.portuguese);
  ExpectLevelShown(form, 1);
  EXPECT_EQ(Shown(form.lblLevel), "Nível gráfico 2");
  EXPECT_EQ(Shown(form), "Patty Panic Config");

  form.rdbEnglish.SetChecked(true);
  EXPECT_EQ(Shown(form.lblLevel), "Graphic level 2");
  EXPECT_EQ(Shown(form.lblLangNote), "This language will be used inside the game too.");
}

TEST_F(TfrmMainTest, LevelTextsFollowTheTrackBarInBothLanguages) {
  struct TLevelText {
    int position;  // -1: custom
    const char* name;
    const char* description;
  };
  const TLevelText english[] = {
      {0, "Graphic level 1",
       "- Low visual quality (no textures, flat ilumintation mode)\n\r"
       "- Low resolution (320x240)\n\r- No need of 3D board\n\r"
       "- Select this option if the game is running too slow"},
      {1, "Graphic level 2",
       "- Medium visual quality (no texture filter)\n\r- Low resolution (320x240)\n\r"
       "- No need of 3D board\n\r"},
      {2, "Graphic level 3",
       "- High visual quality (textures and texture filter)\n\r- Needs 3D board\n\r"},
      {-1, "Custom configuration",
       "To return to use an automatic configuration level, click on button above"},
  };
  const TLevelText portuguese[] = {
      {0, "Nível gráfico 1",
       "- Qualidade visual baixa (nenhuma textura, modo de iluminação simplificado)\n\r"
       "- Baixa resolução (320x240)\n\r- Não requer placa 3D\n\r"
       "- Selecione esta opção se o jogo estiver rodando muito lento"},
      {1, "Nível gráfico 2",
       "- Qualidade visual média (nenhum filtro de textura)\n\r- Baixa resolução (320x240)\n\r"
       "- Não requer placa 3D\n\r"},
      {2, "Nível gráfico 3",
       "- Qualidade visual máxima (textura e filtro de textura)\n\r- Requer placa 3D\n\r"},
      {-1, "Configuração customizada",
       "Para voltar a usar um nível automático de configuração, clique no botão acima"},
  };
  TfrmMain& form = Open();
  for (const auto* texts : {english, portuguese}) {
    (texts == english ? form.rdbEnglish : form.rdbPortuguese).SetChecked(true);
    for (int i = 0; i < 4; ++i) {
      const TLevelText& expected = texts[i];
      SCOPED_TRACE(expected.name);
      if (expected.position >= 0) {
        form.trbLevel.SetPosition(expected.position);
      } else {  // leave every level: flat shading with level 3's other values
        form.ckbForceFlat.SetChecked(true);
        form.pagConfigChange(form.pagConfig);
        ExpectCustom(form);
      }
      EXPECT_EQ(Shown(form.lblLevel), expected.name);
      EXPECT_EQ(Shown(form.lblLevelDesc), expected.description);
    }
    form.cmdRestore.Click();
  }
}

// Moving the track bar rewrites the six controls at once; OK then stores
// that level and puts the renderer files in the level's state.
TEST_F(TfrmMainTest, OkStoresTheLevelChosenOnTheTrackBar) {
  for (int level = 0; level < 3; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    ClearFolder();
    InstallRenderer(false);
    TfrmMain& form = Open();
    form.trbLevel.SetPosition(level == 2 ? 0 : 2);  // start elsewhere so the move fires
    form.trbLevel.SetPosition(level);
    ExpectControlsHold(form, kLevelRecords[level]);
    EXPECT_EQ(form.ckbForceSoft.Checked(), settings::kQualityLevels[level].SoftwareMode);

    form.cmdOK.Click();
    EXPECT_TRUE(form.Closed());
    EXPECT_EQ(ReadSettingsFile(folder_.path()), kLevelRecords[level]);
    const bool software = settings::kQualityLevels[level].SoftwareMode;
    EXPECT_EQ(Exists("OpenGL32.dll"), software);
    EXPECT_EQ(Exists("GLU32.dll"), software);
    EXPECT_EQ(Exists("_OpenGL32.dll"), !software);
    EXPECT_TRUE(boxes_.shown.empty());
  }
}

TEST_F(TfrmMainTest, SecondPageChangesShowOnReturnToTheFirstPage) {
  TfrmMain& form = Open();
  form.pagConfig.SelectPageByUser(1);
  ExpectLevelShown(form, 2);  // turning to the second page keeps the state
  form.ckbForceFlat.SetChecked(true);
  ExpectLevelShown(form, 2);  // takes effect only on return
  form.pagConfig.SelectPageByUser(0);
  ExpectCustom(form);

  form.pagConfig.SelectPageByUser(1);
  form.ckbForceFlat.SetChecked(false);
  form.pagConfig.SelectPageByUser(0);
  ExpectLevelShown(form, 2);
  EXPECT_EQ(Shown(form.lblLevel), "Graphic level 3");
}

TEST_F(TfrmMainTest, RestorePutsBackTheLastShownLevel) {
  InstallRenderer(false);
  TfrmMain& form = Open();
  form.trbLevel.SetPosition(1);
  form.pagConfig.SelectPageByUser(1);
  form.ckbTextureFilter.SetChecked(true);
  form.rdbWindow.SetChecked(true);
  form.pagConfig.SelectPageByUser(0);
  ExpectCustom(form);

  form.cmdRestore.Click();
  ExpectLevelShown(form, 1);
  ExpectControlsHold(form, kLevelRecords[1]);
  EXPECT_TRUE(form.ckbForceSoft.Checked());
}

TEST_F(TfrmMainTest, CancelAfterChangesTouchesNothing) {
  WriteSettingsFile(folder_.path(), kLevelRecords[2]);
  InstallRenderer(false);
  const std::string before = ReadBytes(SettingsPath());
  TfrmMain& form = Open();
  form.trbLevel.SetPosition(0);
  form.rdbPortuguese.SetChecked(true);

  form.cmdCancel.Click();
  EXPECT_TRUE(form.Closed());
  EXPECT_EQ(ReadBytes(SettingsPath()), before);
  EXPECT_TRUE(Exists("_OpenGL32.dll"));
  EXPECT_TRUE(Exists("_GLU32.dll"));
  EXPECT_FALSE(Exists("OpenGL32.dll"));
}

// A settings file that is there but unusable is reported once; the dialog
// starts from the defaults, and OK replaces the file with a valid one.
TEST_F(TfrmMainTest, UnusableFileIsReportedOnceAndOkWritesAValidFile) {
  WriteSettingsFile(folder_.path(), kLevelRecords[0]);
  const std::string valid = ReadBytes(SettingsPath());
  qs::TQuillstack noTables;
  noTables.Save(SettingsPath().string());
  const std::string empty = ReadBytes(SettingsPath());

  struct TCase {
    const char* what;
    std::string bytes;
  };
  const TCase cases[] = {
      {"not a record-store file", "this is not a settings file at all"},
      {"empty file", ""},
      {"truncated", valid.substr(0, valid.size() / 2)},
      {"no table", empty},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    ClearFolder();
    WriteBytes(SettingsPath(), c.bytes);
    TfrmMain& form = Open();
    EXPECT_EQ(boxes_.shown.size(), 1u);
    ExpectControlsHold(form, settings::DefaultRecord());
    ExpectLevelShown(form, 2);

    form.cmdOK.Click();
    EXPECT_EQ(ReadSettingsFile(folder_.path()), settings::DefaultRecord());
    EXPECT_EQ(boxes_.shown.size(), 1u);
  }
}

// A file that lacks fields: each one is reported, its control shows the
// field's default (the same rule as the game's: no Language is English,
// no ScreenMode a window), and OK saves the whole record without a report.
TEST_F(TfrmMainTest, MissingFieldsShowTheirDefaultsAndOkSavesThemAll) {
  qs::ScrambleOn = true;
  qs::TQuillstack database;
  qs::TQuillstackTable* table = database.CreateTable("Config");
  for (const char* field : {"Texture", "TextureFilter", "Flat"})
    table->AddField(field, qs::qftBoolean);
  table->New();
  table->SetField("Texture", true);
  table->SetField("TextureFilter", false);
  table->SetField("Flat", true);
  table->Post();
  database.Save(SettingsPath().string());

  TfrmMain& form = Open();
  EXPECT_EQ(boxes_.shown, (std::vector<std::string>{
                              "Config:GetField:Unknow field \"Language\"",
                              "Config:GetField:Unknow field \"ScreenMode\"",
                              "Config:GetField:Unknow field \"Resolution\""}));
  ExpectControlsHold(form, {"E", true, "640x480x16", true, false, true});
  ExpectCustom(form);

  boxes_.shown.clear();
  form.rdbPortuguese.SetChecked(true);
  form.rdbFullScreen.SetChecked(true);
  form.cboRes.SetItemIndex(5);
  form.cmdOK.Click();
  EXPECT_TRUE(boxes_.shown.empty()) << boxes_.shown.front();
  const settings::TSettingsRead read = settings::ReadSettings(folder_.path());
  EXPECT_EQ(read.Record, (TConfigRecord{"P", false, "800x600x24", true, false, true}));
  EXPECT_TRUE(read.UnreadFields.empty());
  EXPECT_TRUE(boxes_.shown.empty());
}

// A yes/no field holding what is not yes or no opens the dialog with the
// record store's alert and that field's default; OK then repairs it.
TEST_F(TfrmMainTest, AYesNoFieldThatDoesNotConvertOpensWithItsDefault) {
  qs::TQuillstack database;
  qs::TQuillstackTable* table = testing::CreateTableOfFields(
      database, {{"Language(001)", qs::qftText}, {"ScreenMode(001)", qs::qftText},
                 {"Resolution(010)", qs::qftText}, {"Texture", qs::qftBoolean},
                 {"TextureFilter", qs::qftBoolean}, {"Flat", qs::qftBoolean}});
  settings::WriteRecord(*table, kLevelRecords[0]);
  table->SetField("ScreenMode", "X");
  table->Post();
  database.Save(SettingsPath().string());

  TfrmMain& form = Open();
  EXPECT_EQ(boxes_.shown, std::vector<std::string>{"Config:GetField:Incompatible association "
                                                   "field/value for field \"ScreenMode\""});
  TConfigRecord shown = kLevelRecords[0];
  shown.ScreenMode = true;
  ExpectControlsHold(form, shown);

  form.rdbFullScreen.SetChecked(true);
  form.cmdOK.Click();
  const settings::TSettingsRead read = settings::ReadSettings(folder_.path());
  EXPECT_EQ(read.Record, kLevelRecords[0]);
  EXPECT_TRUE(read.UnreadFields.empty());
}

TEST_F(TfrmMainTest, FirstTableIsReadAndWrittenWhateverItsName) {
  TConfigRecord record = kLevelRecords[2];
  record.Language = "P";
  WriteSettingsFile(folder_.path(), record, "Settings");
  TfrmMain& form = Open();
  EXPECT_TRUE(form.rdbPortuguese.Checked());

  form.rdbEnglish.SetChecked(true);
  form.cmdOK.Click();
  EXPECT_EQ(ReadSettingsFile(folder_.path()), kLevelRecords[2]);
  qs::TQuillstack saved;
  saved.Load(SettingsPath().string());
  ASSERT_EQ(saved.Tables().size(), 1u);
  EXPECT_EQ(saved.Tables()[0]->Name(), "Settings");
}

// When the file cannot be written the record store reports it under "Save";
// the renames and the closing still follow. A file the user made read-only
// is such a file, even in a folder where it could be replaced.
TEST_F(TfrmMainTest, SaveFailureIsReportedAndOkStillFinishes) {
  struct TCase {
    const char* what;
    std::function<void()> block;
    std::string message;
  };
  const TCase cases[] = {
      {"a folder in the way",
       [&] { std::filesystem::create_directory(SettingsPath()); },
#ifdef _WIN32
       "cannot replace " + SettingsPath().string() + ": Access denied"},
#else
       "cannot replace " + SettingsPath().string() + ": Is a directory"},
#endif
      {"a read-only file",
       [&] {
         WriteSettingsFile(folder_.path(), kLevelRecords[2]);
         std::filesystem::permissions(SettingsPath(), std::filesystem::perms::owner_read);
       },
       "cannot replace " + SettingsPath().string() + ": the file is read-only"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    ClearFolder();
    InstallRenderer(false);
    TfrmMain& form = Open();
    c.block();
    const std::string before = std::filesystem::is_regular_file(SettingsPath())
                                   ? ReadBytes(SettingsPath())
                                   : std::string();
    form.trbLevel.SetPosition(0);
    form.cmdOK.Click();

    EXPECT_EQ(boxes_.shown,
              std::vector<std::string>{"<DATABASE>:Save:Unknow Error - \"" + c.message + "\""});
    if (std::filesystem::is_regular_file(SettingsPath())) {
      EXPECT_TRUE(ReadBytes(SettingsPath()) == before) << "the file was replaced";
    }
    EXPECT_TRUE(Exists("OpenGL32.dll"));
    EXPECT_TRUE(form.Closed());
  }
}

// A settings file that is a named pipe is reported like any unusable file,
// at once: reading it must not wait for a writer before the window shows.
// Should it wait after all, the test opens the writing end to let it go.
TEST_F(TfrmMainTest, NamedPipeAsSettingsFileIsReportedWithoutWaiting) {
#ifdef _WIN32
  GTEST_SKIP() << "a POSIX named pipe (mkfifo); the record store's own tests cover Windows pipes";
#else
  ASSERT_EQ(::mkfifo(SettingsPath().c_str(), 0644), 0);
  auto opening = std::async(std::launch::async, [&] { Open(); });
  if (opening.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
    const int writer = ::open(SettingsPath().c_str(), O_WRONLY | O_NONBLOCK);
    opening.wait();
    if (writer >= 0) ::close(writer);
    FAIL() << "opening the dialog waited for a writer on the pipe";
  }
  EXPECT_EQ(boxes_.shown, std::vector<std::string>{"<DATABASE>:Load:Unknow Error - \"" +
                                                   SettingsPath().string() +
                                                   " is not a regular file\""});
  ExpectControlsHold(*form_, settings::DefaultRecord());
  ExpectLevelShown(*form_, 2);
#endif
}

// The sound group: the stored volumes on the track bars, each caption with
// its percentage in the chosen language, and OK storing what the bars show;
// the volumes take no part in the quality levels.
TEST_F(TfrmMainTest, VolumesShowTheirPercentagesAndOkStoresThem) {
  WriteSettingsFile(folder_.path(), {"P", true, "640x480x16", true, true, false, 40, 100});
  TfrmMain& form = Open();
  EXPECT_EQ(form.trbMusicVolume.Position(), 40);
  EXPECT_EQ(form.trbSoundVolume.Position(), 100);
  EXPECT_EQ(Shown(form.lblSound), "Som");
  EXPECT_EQ(Shown(form.lblMusicVolume), "Volume da música: 40 %");
  EXPECT_EQ(Shown(form.lblSoundVolume), "Volume dos efeitos: 100 %");
  ExpectLevelShown(form, 2);

  form.trbSoundVolume.SetPosition(15);
  form.rdbEnglish.SetChecked(true);
  EXPECT_EQ(Shown(form.lblSound), "Sound");
  EXPECT_EQ(Shown(form.lblMusicVolume), "Music volume: 40 %");
  EXPECT_EQ(Shown(form.lblSoundVolume), "Effects volume: 15 %");
  form.trbLevel.SetPosition(0);
  EXPECT_EQ(form.trbSoundVolume.Position(), 15);
  form.cmdOK.Click();
  EXPECT_EQ(ReadSettingsFile(folder_.path()),
            (TConfigRecord{"E", false, "320x240x16", false, false, true, 40, 15}));
}

}  // namespace
}  // namespace pp::config
