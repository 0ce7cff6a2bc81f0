#include "main_form.h"

#include <cstddef>
#include <string>
#include <strings.h>

#include "captions.h"
#include "pp/settings/software_mode.h"

namespace pp::config {
namespace {

bool SameTextIgnoringCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

int ItemIndexOf(const TComboBox& combo, const std::string& text) {
  for (std::size_t i = 0; i < combo.Items.size(); ++i)
    if (SameTextIgnoringCase(combo.Items[i], text)) return static_cast<int>(i);
  return -1;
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
}

void TfrmMain::Init(TControl& /*Sender*/) {
  OpenSettings();
  const settings::TConfigRecord record = settings::ReadRecord(*database_->Tables()[0]);
  ShowRecord(record);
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
  ckbForceSoft.SetChecked(settings::SoftwareModeOn(program_folder_));
  if (record.ScreenMode)
    rdbWindow.SetChecked(true);
  else
    rdbFullScreen.SetChecked(true);
  cboRes.SetItemIndex(ItemIndexOf(cboRes, record.Resolution));
  ckbEnableTexture.SetChecked(record.Texture);
  ckbTextureFilter.SetChecked(record.TextureFilter);
  ckbForceFlat.SetChecked(record.Flat);
}

settings::TConfigRecord TfrmMain::RecordFromControls() const {
  return {.Language = rdbEnglish.Checked() ? "E" : "P",
          .ScreenMode = rdbWindow.Checked(),
          .Resolution = cboRes.Text(),
          .Texture = ckbEnableTexture.Checked(),
          .TextureFilter = ckbTextureFilter.Checked(),
          .Flat = ckbForceFlat.Checked()};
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
  if (trbLevel.Visible) {
    lblLevel.Caption = texts.LevelNames[trbLevel.Position()];
    lblLevelDesc.Caption = texts.LevelDescriptions[trbLevel.Position()];
  } else {
    lblLevel.Caption = texts.CustomLevelName;
    lblLevelDesc.Caption = texts.CustomLevelDescription;
  }
}

void TfrmMain::SetAutoLevel(TControl& /*Sender*/) {
  ApplyLevel(settings::kQualityLevels[trbLevel.Position()]);
  SetLanguage(CheckedLanguageButton());
}

void TfrmMain::ApplyLevel(const settings::TQualityLevel& level) {
  ckbForceSoft.SetChecked(level.SoftwareMode);
  if (level.ScreenMode)
    rdbWindow.SetChecked(true);
  else
    rdbFullScreen.SetChecked(true);
  cboRes.SetItemIndex(ItemIndexOf(cboRes, std::string(level.Resolution)));
  ckbEnableTexture.SetChecked(level.Texture);
  ckbTextureFilter.SetChecked(level.TextureFilter);
  ckbForceFlat.SetChecked(level.Flat);
}

std::optional<int> TfrmMain::MatchingLevel() const {
  for (std::size_t i = 0; i < settings::kQualityLevels.size(); ++i) {
    const settings::TQualityLevel& level = settings::kQualityLevels[i];
    const bool screenModeMatches =
        level.ScreenMode ? rdbWindow.Checked() : rdbFullScreen.Checked();
    if (ckbForceSoft.Checked() == level.SoftwareMode && screenModeMatches &&
        cboRes.ItemIndex() == ItemIndexOf(cboRes, std::string(level.Resolution)) &&
        ckbEnableTexture.Checked() == level.Texture &&
        ckbTextureFilter.Checked() == level.TextureFilter &&
        ckbForceFlat.Checked() == level.Flat)
      return static_cast<int>(i);
  }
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
  database_->Save(settings::SettingsFilePath(program_folder_).string());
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
