// TfrmMain: the settings dialog's logic, apart from any toolkit.
//
// The form holds a model of each control the handlers read or write; the
// FLTK view (config/app) builds the real widgets, forwards each user action
// to the matching control here and then mirrors the whole model back. The
// handlers are the dialog's event handlers and call one another directly,
// exactly as they are bound: clicking a language button runs SetLanguage,
// moving the track bar runs SetAutoLevel, turning the page runs
// pagConfigChange, and a change made from code fires the same handler.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "pp/config/controls.h"
#include "pp/settings/settings_schema.h"
#include "quillstack/quillstack.h"

namespace pp::config {

class TfrmMain : public TControl {
 public:
  // `programFolder` is where the settings file and the OpenGL library files
  // live: the folder of the running program, or for an installed copy the
  // player's own (settings::PrepareSettingsFolder).
  explicit TfrmMain(std::filesystem::path programFolder);
  ~TfrmMain() override;

  // --- controls (captions in Windows-1252) ---
  TLabel lblInterface{"lblInterface"};
  TRadioButton rdbPortuguese{"rdbPortuguese"};
  TRadioButton rdbEnglish{"rdbEnglish"};
  TButton cmdOK{"cmdOK"};
  TButton cmdCancel{"cmdCancel"};
  TTabSheet tabAutomatic{"tabAutomatic"};
  TTabSheet tabAdvanced{"tabAdvanced"};
  TPageControl pagConfig{"pagConfig", {&tabAutomatic, &tabAdvanced}};
  TLabel lblLangNote{"lblLangNote"};
  TTrackBar trbLevel{"trbLevel", 0, 2, 2};
  TLabel lblSelectGraph{"lblSelectGraph"};
  TCheckBox ckbForceFlat{"ckbForceFlat"};
  TLabel lblScreenMode{"lblScreenMode"};
  TLabel lblRes{"lblRes"};
  TComboBox cboRes{"cboRes", {settings::kResolutions.begin(), settings::kResolutions.end()}};
  TCheckBox ckbTextureFilter{"ckbTextureFilter"};
  TCheckBox ckbEnableTexture{"ckbEnableTexture"};
  TLabel lblTextures{"lblTextures"};
  TRadioButton rdbFullScreen{"rdbFullScreen"};
  TRadioButton rdbWindow{"rdbWindow"};
  TCheckBox ckbForceSoft{"ckbForceSoft"};
  TLabel lblLevel{"lblLevel"};
  TLabel lblLevelDesc{"lblLevelDesc"};
  TButton cmdRestore{"cmdRestore"};
  // Under the level's description: shown while a level with software mode is
  // shown where software rendering is not available (ckbForceSoft is then
  // disabled and the levels leave it clear).
  TLabel lblSoftNote{"lblSoftNote"};
  // The sound group (Advanced page): volumes from 0 to 100 %.
  TLabel lblSound{"lblSound"};
  TLabel lblMusicVolume{"lblMusicVolume"};
  TTrackBar trbMusicVolume{"trbMusicVolume", 0, settings::kFullVolume, settings::kFullVolume};
  TLabel lblSoundVolume{"lblSoundVolume"};
  TTrackBar trbSoundVolume{"trbSoundVolume", 0, settings::kFullVolume, settings::kFullVolume};

  // --- event handlers ---
  // Form creation: reads the settings (or builds the defaults) into the controls.
  void Init(TControl& Sender);
  // Sets every language-dependent caption; Sender's Tag 0 means Portuguese.
  // Moving a volume track bar runs it too, for the percentage it shows.
  void SetLanguage(TControl& Sender);
  // Applies the quality level at the track bar's position to the controls.
  void SetAutoLevel(TControl& Sender);
  // On the first page, shows the level the controls match, or the custom state.
  void pagConfigChange(TControl& Sender);
  // Puts the last shown level back.
  void Restore(TControl& Sender);
  // Stores the controls, saves the file, switches the software mode, closes.
  void Ok(TControl& Sender);
  // Closes without writing anything.
  void Exit(TControl& Sender);

  bool Closed() const { return closed_; }
  // Called once when the form closes (the view hides its window).
  std::function<void()> OnClose;

  // The record store holding the settings table; null before Init.
  qs::TQuillstack* Database() const { return database_.get(); }

 private:
  void BindHandlers();
  void OpenSettings();
  void ShowRecord(const settings::TConfigRecord& record);
  settings::TConfigRecord RecordFromControls() const;
  void ApplyLevel(const settings::TQualityLevel& level);
  std::optional<int> MatchingLevel() const;
  TRadioButton& CheckedLanguageButton();
  void Close();

  const std::filesystem::path program_folder_;
  bool software_available_ = true;  // settings::SoftwareModeAvailable, read by Init
  std::unique_ptr<qs::TQuillstack> database_;
  bool closed_ = false;
};

}  // namespace pp::config
