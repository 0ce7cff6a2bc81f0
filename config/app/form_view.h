// The FLTK face of TfrmMain: one window with a widget for each control at
// the form's positions. Every widget callback hands the user's action to the
// matching model control (which runs the bound handler) and then mirrors the
// whole model back, so the widgets never hold state of their own.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Pixmap.H>
#include <FL/Fl_Round_Button.H>

#include "pp/config/main_form.h"
#include "page_control.h"
#include "push_button.h"
#include "track_bar.h"

namespace pp::config {

class TfrmMainView {
 public:
  // Builds the widgets; call after the form's Init, then Show.
  explicit TfrmMainView(TfrmMain& form);
  ~TfrmMainView();
  TfrmMainView(const TfrmMainView&) = delete;
  TfrmMainView& operator=(const TfrmMainView&) = delete;

  // Colours and fonts for every window of the program, message boxes
  // included; call once before any window opens.
  static void SetUpToolkit();

  void Show();
  // Copies every control's caption, state and visibility into its widget.
  void Sync();

 private:
  // How a caption is made to fit its widget when the font substituted for
  // Tahoma runs wider than Tahoma.
  enum class TFit { Fixed, Autosize, SingleLine, Wrapped };
  struct TBinding {
    const TControl* control;
    Fl_Widget* widget;
    TFit fit;
    int nominalSize;
  };

  void Build();
  void BuildLanguagePanel();
  void BuildAutomaticPage(int x, int y, int w, int h);
  void BuildAdvancedPage(int x, int y, int w, int h);
  void BuildSoundGroup(int x, int y);
  TTrackBarWidget* VolumeBar(const TLabel& label, TTrackBar& control, int x, int y);
  void BuildLogo();
  Fl_Box* Label(const TControl& control, int x, int y, int w, int h, TFit fit, int size);
  Fl_Round_Button* Radio(TRadioButton& control, int x, int y, int w, int h);
  Fl_Check_Button* Check(TCheckBox& control, int x, int y, int w, int h);
  TPushButton* Button(TButton& control, int x, int y, int w, int h);
  void Bind(const TControl& control, Fl_Widget* widget, TFit fit, int size);
  static void FitCaption(const TBinding& binding);
  // Runs `act` on the model for a user's action on `widget`, then mirrors.
  void OnUserAction(Fl_Widget* widget, std::function<void(Fl_Widget&)> act);
  static void Dispatch(Fl_Widget* widget, void* action);

  struct TUserAction {
    TfrmMainView* view;
    std::function<void(Fl_Widget&)> act;
  };

  TfrmMain& form_;
  std::vector<TBinding> bindings_;
  std::vector<std::unique_ptr<TUserAction>> actions_;
  std::unique_ptr<Fl_Image> logo_;
  std::unique_ptr<Fl_Pixmap> ok_glyph_;
  std::unique_ptr<Fl_Pixmap> cancel_glyph_;
  // Owns every widget below; declared last so it goes first, while the
  // images and callbacks its widgets point to still exist.
  std::unique_ptr<Fl_Double_Window> window_;

  Fl_Round_Button* rdbPortuguese_ = nullptr;
  Fl_Round_Button* rdbEnglish_ = nullptr;
  TPageControlWidget* pagConfig_ = nullptr;
  Fl_Group* tabAutomatic_ = nullptr;
  Fl_Group* tabAdvanced_ = nullptr;
  TTrackBarWidget* trbLevel_ = nullptr;
  TPushButton* cmdRestore_ = nullptr;
  Fl_Check_Button* ckbForceSoft_ = nullptr;
  Fl_Round_Button* rdbFullScreen_ = nullptr;
  Fl_Round_Button* rdbWindow_ = nullptr;
  Fl_Choice* cboRes_ = nullptr;
  Fl_Check_Button* ckbEnableTexture_ = nullptr;
  Fl_Check_Button* ckbTextureFilter_ = nullptr;
  Fl_Check_Button* ckbForceFlat_ = nullptr;
  TTrackBarWidget* trbMusicVolume_ = nullptr;
  TTrackBarWidget* trbSoundVolume_ = nullptr;
};

}  // namespace pp::config
