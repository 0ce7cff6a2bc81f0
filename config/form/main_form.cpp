#include "pp/config/main_form.h"

#include <cstddef>
#include <string>
#include <strings.h>
#include <utility>

#include "pp/config/captions.h"
#include "pp/settings/software_mode.h"
#include "quillstack/file_name.h"

namespace pp::config {
namespace {

bool SameTextIgnoringCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

int ItemIndexOf(const TComboBox& combo, const std::string& text) {
  for (std::size_t i = 0; i < combo.Items().size(); ++i)
    if (SameTextIgnoringCase(combo.Items()[i], text)) return static_cast<int>(i);
  return -1;
}

// What the six graphics controls show. The one mapping between them and the
// values: a stored record, a quality level and the controls all go through
// it. The resolution is the list's item, so a stored text that differs from
// an item only in letter case still selects it.
struct TGraphicsValues {
  bool SoftwareMode;
  bool ScreenMode;  // true: a window
  std::string Resolution;
  bool Texture;
  bool TextureFilter;
  bool Flat;

  friend bool operator==(const TGraphicsValues&, const TGraphicsValues&) = default;
};

// Where software rendering is not available a level's software mode is left
// out of its values: the check box could not carry it to the next start, and
// the level would reopen as "Custom configuration".
TGraphicsValues GraphicsOf(const settings::TQualityLevel& level, bool softwareAvailable) {
  return {.SoftwareMode = level.SoftwareMode && softwareAvailable,
          .ScreenMode = level.ScreenMode,
          .Resolution = std::string(level.Resolution),
          .Texture = level.Texture,
          .TextureFilter = level.TextureFilter,
          .Flat = level.Flat};
}

TGraphicsValues GraphicsOf(const settings::TConfigRecord& record, bool softwareMode) {
  return {.SoftwareMode = softwareMode,
          .ScreenMode = record.ScreenMode,
          .Resolution = record.Resolution,
          .Texture = record.Texture,
          .TextureFilter = record.TextureFilter,
          .Flat = record.Flat};
}

// A resolution the list does not offer (a hand-made "999x999x32", which the
// game honours) joins the list and stays the choice until the player picks
// another, so OK without touching it keeps it.
void SelectResolution(TComboBox& combo, const std::string& resolution) {
  if (!resolution.empty() && ItemIndexOf(combo, resolution) < 0) combo.AddItem(resolution);
  combo.SetItemIndex(ItemIndexOf(combo, resolution));
}

void ShowGraphics(TfrmMain& form, const TGraphicsValues& values) {
  form.ckbForceSoft.SetChecked(values.SoftwareMode);
  if (values.ScreenMode)
    form.rdbWindow.SetChecked(true);
  else
    form.rdbFullScreen.SetChecked(true);
  SelectResolution(form.cboRes, values.Resolution);
  form.ckbEnableTexture.SetChecked(values.Texture);
  form.ckbTextureFilter.SetChecked(values.TextureFilter);
  form.ckbForceFlat.SetChecked(values.Flat);
}

// The resolution read back is the selected item's text, empty when none is.
TGraphicsValues GraphicsShown(const TfrmMain& form) {
  return {.SoftwareMode = form.ckbForceSoft.Checked(),
          .ScreenMode = form.rdbWindow.Checked(),
          .Resolution = form.cboRes.Text(),
          .Texture = form.ckbEnableTexture.Checked(),
          .TextureFilter = form.ckbTextureFilter.Checked(),
          .Flat = form.ckbForceFlat.Checked()};
}

// "Music volume: 80 %".
std::string WithPercent(const char* caption, int percent) {
  return std::string(caption) + ": " + std::to_string(percent) + " %";
}

}  // namespace

TfrmMain::TfrmMain(std::filesystem::path programFolder)
    : TControl("frmMain"), program_folder_(std::move(programFolder)) {
  // Design-time state: the texts that never change, English and a window
  // checked, the track bar at level 3, no resolution, the first page.
  Caption = "Patty Panic Config";
  lblInterface.Caption = "Selecione a  linguagem / Select the language";
  rdbPortuguese.Caption = "Portugu\352s";
  rdbPortuguese.Tag = 0;
  rdbEnglish.Caption = "English";
  rdbEnglish.Tag = 1;
  cmdOK.Caption = "OK";
  cmdCancel.Caption = "Cancel";
  cmdRestore.Visible = false;
  lblSoftNote.Visible = false;
  TRadioButton::Group({&rdbPortuguese, &rdbEnglish});
  TRadioButton::Group({&rdbFullScreen, &rdbWindow});
  rdbEnglish.SetChecked(true);
  rdbWindow.SetChecked(true);
  BindHandlers();  // after the design state: setting it fires nothing
}

TfrmMain::~TfrmMain() = default;

void TfrmMain::BindHandlers() {
  rdbPortuguese.OnClick = [this](TControl& s) { SetLanguage(s); };
  rdbEnglish.OnClick = [this](TControl& s) { SetLanguage(s); };
  trbLevel.OnChange = [this](TControl& s) { SetAutoLevel(s); };
  pagConfig.OnChange = [this](TControl& s) { pagConfigChange(s); };
  cmdRestore.OnClick = [this](TControl& s) { Restore(s); };
  cmdOK.OnClick = [this](TControl& s) { Ok(s); };
  cmdCancel.OnClick = [this](TControl& s) { Exit(s); };
  trbMusicVolume.OnChange = [this](TControl&) { SetLanguage(CheckedLanguageButton()); };
  trbSoundVolume.OnChange = [this](TControl&) { SetLanguage(CheckedLanguageButton()); };
}

void TfrmMain::Init(TControl& /*Sender*/) {
  software_available_ = settings::SoftwareModeAvailable(program_folder_);
  ckbForceSoft.Enabled = software_available_;
  OpenSettings();
  ShowRecord(settings::ReadRecord(*database_->Tables()[0]).Record);
  pagConfigChange(*this);  // the first page is active at design
  if (!trbLevel.Visible) pagConfig.SetActivePage(tabAdvanced);
}

// Leaves database_ holding the settings table as its first table: the one
// loaded from the file, or the defaults when there is no usable file (OK
// then writes a valid file over an unusable one).
void TfrmMain::OpenSettings() {
  qs::ScrambleOn = true;
  database_ = std::make_unique<qs::TQuillstack>();
  if (settings::LoadSettingsTable(*database_, settings::SettingsFilePath(program_folder_)))
    return;
  // A fresh component: a failed load may have left half-read tables behind.
  database_ = std::make_unique<qs::TQuillstack>();
  settings::CreateDefaultTable(*database_);
}

void TfrmMain::ShowRecord(const settings::TConfigRecord& record) {
  if (settings::IsEnglish(record.Language))
    rdbEnglish.SetChecked(true);
  else
    rdbPortuguese.SetChecked(true);
  ShowGraphics(*this, GraphicsOf(record, settings::SoftwareModeOn(program_folder_)));
  trbMusicVolume.SetPosition(record.MusicVolume);
  trbSoundVolume.SetPosition(record.SoundVolume);
}

settings::TConfigRecord TfrmMain::RecordFromControls() const {
  TGraphicsValues shown = GraphicsShown(*this);
  return {.Language = rdbEnglish.Checked() ? "E" : "P",
          .ScreenMode = shown.ScreenMode,
          .Resolution = std::move(shown.Resolution),
          .Texture = shown.Texture,
          .TextureFilter = shown.TextureFilter,
          .Flat = shown.Flat,
          .MusicVolume = trbMusicVolume.Position(),
          .SoundVolume = trbSoundVolume.Position()};
}

void TfrmMain::SetLanguage(TControl& Sender) {
  const TFormTexts& texts =
      TextsFor(Sender.Tag == 0 ? TLanguage::Portuguese : TLanguage::English);
  lblLangNote.Caption = texts.lblLangNote;
  lblSelectGraph.Caption = texts.lblSelectGraph;
  tabAutomatic.Caption = texts.tabAutomatic;
  tabAdvanced.Caption = texts.tabAdvanced;
  ckbForceSoft.Caption = texts.ckbForceSoft;
  lblScreenMode.Caption = texts.lblScreenMode;
  rdbFullScreen.Caption = texts.rdbFullScreen;
  rdbWindow.Caption = texts.rdbWindow;
  lblRes.Caption = texts.lblRes;
  lblTextures.Caption = texts.lblTextures;
  ckbEnableTexture.Caption = texts.ckbEnableTexture;
  ckbTextureFilter.Caption = texts.ckbTextureFilter;
  ckbForceFlat.Caption = texts.ckbForceFlat;
  cmdRestore.Caption = texts.cmdRestore;
  lblSound.Caption = texts.lblSound;
  lblMusicVolume.Caption = WithPercent(texts.lblMusicVolume, trbMusicVolume.Position());
  lblSoundVolume.Caption = WithPercent(texts.lblSoundVolume, trbSoundVolume.Position());
  if (trbLevel.Visible) {
    lblLevel.Caption = texts.LevelNames[trbLevel.Position()];
    lblLevelDesc.Caption = texts.LevelDescriptions[trbLevel.Position()];
  } else {
    lblLevel.Caption = texts.CustomLevelName;
    lblLevelDesc.Caption = texts.CustomLevelDescription;
  }
  lblSoftNote.Caption = texts.lblSoftNote;
  lblSoftNote.Visible = !software_available_ && trbLevel.Visible &&
                        settings::kQualityLevels[trbLevel.Position()].SoftwareMode;
}

void TfrmMain::SetAutoLevel(TControl& /*Sender*/) {
  ApplyLevel(settings::kQualityLevels[trbLevel.Position()]);
  SetLanguage(CheckedLanguageButton());
}

void TfrmMain::ApplyLevel(const settings::TQualityLevel& level) {
  ShowGraphics(*this, GraphicsOf(level, software_available_));
}

std::optional<int> TfrmMain::MatchingLevel() const {
  const TGraphicsValues shown = GraphicsShown(*this);
  for (std::size_t i = 0; i < settings::kQualityLevels.size(); ++i)
    if (shown == GraphicsOf(settings::kQualityLevels[i], software_available_))
      return static_cast<int>(i);
  return std::nullopt;
}

void TfrmMain::pagConfigChange(TControl& /*Sender*/) {
  if (&pagConfig.ActivePage() == &tabAutomatic) {
    trbLevel.Visible = true;
    if (const std::optional<int> level = MatchingLevel())
      trbLevel.SetPosition(*level);
    else
      trbLevel.Visible = false;
  }
  cmdRestore.Visible = !trbLevel.Visible;
  SetLanguage(CheckedLanguageButton());
}

void TfrmMain::Restore(TControl& Sender) {
  SetAutoLevel(Sender);
  pagConfigChange(Sender);
}

void TfrmMain::Ok(TControl& /*Sender*/) {
  settings::WriteRecord(*database_->Tables()[0], RecordFromControls());
  database_->Save(qs::FileNameOfPath(settings::SettingsFilePath(program_folder_)));
  settings::SetSoftwareMode(program_folder_, ckbForceSoft.Checked());
  Close();
}

void TfrmMain::Exit(TControl& /*Sender*/) { Close(); }

TRadioButton& TfrmMain::CheckedLanguageButton() {
  return rdbPortuguese.Checked() ? rdbPortuguese : rdbEnglish;
}

void TfrmMain::Close() {
  if (closed_) return;
  closed_ = true;
  if (OnClose) OnClose();
}

}  // namespace pp::config
