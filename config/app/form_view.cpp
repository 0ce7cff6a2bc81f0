#include "form_view.h"

#include <FL/Fl.H>
#include <FL/fl_ask.H>
#include <FL/Fl_Light_Button.H>
#include <FL/fl_draw.H>

#include "pp/config/display_text.h"
#include "title_logo.h"
#include "tool_window.h"
#include "window_identity.h"

namespace pp::config {
namespace {

// Form geometry, in pixels of the form's client area.
// The sound group at the foot of the Advanced page makes the pages, and the
// form below them, this much taller than the graphics options alone.
constexpr int kSoundGroupHeight = 72;
constexpr int kFormWidth = 450;
constexpr int kFormHeight = 354 + kSoundGroupHeight;
constexpr int kLogoHeight = 65;
constexpr int kFontSize = 13;       // the form's font: Tahoma, 13 pixels
constexpr int kDescFontSize = 11;   // lblLevelDesc
constexpr int kMinFontSize = 9;     // a caption never shrinks below this to fit

// The page control and where its pages' client area begins: 4 pixels in
// from its left edge and 24 down, below the tabs (the page holds its
// controls at 425 x 141 from there, and the sound group below).
constexpr int kPageX = 8, kPageY = 144, kPageW = 433, kPageH = 169 + kSoundGroupHeight;
constexpr int kTabHeight = 22;
constexpr int kSheetX = kPageX + 4;
constexpr int kSheetY = kPageY + 24;

// FLTK draws a left-aligned label 3 pixels in from its box; labels are
// built that much wider on the left so their text stands where the form
// puts it.
constexpr int kLabelInset = 3;

// The glyphs the OK and Cancel buttons carry: a green tick, a red cross.
const char* const kOkGlyph[] = {
    "13 11 2 1", "  c None", "g c #008000",
    "           gg", "          ggg", "         ggg ", "        ggg  ",
    "gg     ggg   ", "ggg   ggg    ", " ggg ggg     ", "  ggggg      ",
    "   ggg       ", "    g        ", "             ",
};
const char* const kCancelGlyph[] = {
    "11 11 2 1", "  c None", "r c #C00000",
    "rr       rr", "rrr     rrr", " rrr   rrr ", "  rrr rrr  ",
    "   rrrrr   ", "    rrr    ", "   rrrrr   ", "  rrr rrr  ",
    " rrr   rrr ", "rrr     rrr", "rr       rr",
};

// The button face colour of the classic Windows scheme.
constexpr unsigned char kButtonFace[3] = {212, 208, 200};

template <class Widget>
void SetShown(Widget* widget, bool shown) {
  if (shown == (widget->visible() != 0)) return;
  if (shown)
    widget->show();
  else
    widget->hide();
}

void SetActive(Fl_Widget* widget, bool active) {
  if (active == (widget->active() != 0)) return;
  if (active)
    widget->activate();
  else
    widget->deactivate();
}

// A menu item's text as Fl_Menu_::add reads it literally: it takes "/" as a
// submenu, "&" as a shortcut mark and "_" as a divider unless escaped (a
// hand-made resolution the list shows may hold any of them).
std::string MenuLabel(const std::string& text) {
  std::string label;
  for (const char c : text) {
    if (c == '/' || c == '\\' || c == '&' || c == '_') label += '\\';
    label += c;
  }
  return label;
}

}  // namespace

void TfrmMainView::SetUpToolkit() {
  Fl::background(kButtonFace[0], kButtonFace[1], kButtonFace[2]);
  // Ask fontconfig for Tahoma; where it is missing it gives the nearest sans
  // (DejaVu Sans on Debian), which runs wider: FitCaption makes up for it.
  Fl::set_font(FL_HELVETICA, " Tahoma");
  Fl::set_font(FL_HELVETICA_BOLD, "BTahoma");
  FL_NORMAL_SIZE = kFontSize;
  fl_message_font(FL_HELVETICA, kFontSize);
}

TfrmMainView::TfrmMainView(TfrmMain& form) : form_(form) {
  ok_glyph_ = std::make_unique<Fl_Pixmap>(kOkGlyph);
  cancel_glyph_ = std::make_unique<Fl_Pixmap>(kCancelGlyph);
  Build();
  form_.OnClose = [this] { window_->hide(); };
  Sync();
}

TfrmMainView::~TfrmMainView() { form_.OnClose = nullptr; }

void TfrmMainView::Show() {
  IdentifyWindow(*window_);
  window_->show();
  MarkAsToolDialog(*window_);
}

void TfrmMainView::Build() {
  window_ = std::make_unique<Fl_Double_Window>((Fl::w() - kFormWidth) / 2,
                                               (Fl::h() - kFormHeight) / 2, kFormWidth,
                                               kFormHeight);
  // Escape, or a close request from the window manager, is a Cancel.
  OnUserAction(window_.get(), [this](Fl_Widget&) { form_.cmdCancel.Click(); });

  BuildLogo();
  new Fl_Box(FL_ENGRAVED_FRAME, 0, kLogoHeight, kFormWidth, kFormHeight - kLogoHeight,
             nullptr);  // Bevel3
  Label(form_.lblInterface, 8, 72, 259, 16, TFit::SingleLine, kFontSize);
  Label(form_.lblLangNote, 288, 72, 153, 48, TFit::Wrapped, kFontSize);
  Fl_Box* selectGraph = Label(form_.lblSelectGraph, 8, 125, 0, 16, TFit::Autosize, kFontSize);
  selectGraph->labelfont(FL_HELVETICA_BOLD);
  new Fl_Box(FL_THIN_DOWN_FRAME, 280, 72, 2, 49, nullptr);  // Bevel4

  // Tab order among the form's own controls: Panel1, OK, Cancel, pages.
  BuildLanguagePanel();
  // OK is the default button: Enter presses it unless another push button
  // has the focus, which then takes Enter itself.
  constexpr int kButtonY = 320 + kSoundGroupHeight;
  TPushButton* ok = Button(form_.cmdOK, 232, kButtonY, 97, 25);
  ok->image(ok_glyph_.get());
  ok->shortcut(FL_Enter);
  TPushButton* cancel = Button(form_.cmdCancel, 344, kButtonY, 97, 25);
  cancel->image(cancel_glyph_.get());
  cancel->shortcut(FL_Escape);

  pagConfig_ = new TPageControlWidget(kPageX, kPageY, kPageW, kPageH);
  OnUserAction(pagConfig_, [this](Fl_Widget& w) {
    const bool first = static_cast<Fl_Tabs&>(w).value() == tabAutomatic_;
    form_.pagConfig.SelectPageByUser(first ? 0 : 1);
  });
  BuildAutomaticPage(kPageX, kPageY + kTabHeight, kPageW, kPageH - kTabHeight);
  BuildAdvancedPage(kPageX, kPageY + kTabHeight, kPageW, kPageH - kTabHeight);
  pagConfig_->end();

  window_->end();
}

void TfrmMainView::BuildLogo() {
  Fl_Box* imgLogo = new Fl_Box(FL_FLAT_BOX, 0, 0, kFormWidth, kLogoHeight, nullptr);
  imgLogo->color(FL_BLACK);
  logo_ = LoadTitleLogo(kFormWidth, kLogoHeight);
  if (logo_) imgLogo->image(logo_.get());
}

void TfrmMainView::BuildLanguagePanel() {
  constexpr int x = 8, y = 88;
  Fl_Group* panel1 = new Fl_Group(x, y, 265, 33);
  panel1->box(FL_ENGRAVED_BOX);  // outer bevel lowered, inner raised
  rdbPortuguese_ = Radio(form_.rdbPortuguese, x + 144, y + 8, 81, 17);
  rdbEnglish_ = Radio(form_.rdbEnglish, x + 40, y + 8, 81, 17);
  panel1->end();
}

void TfrmMainView::BuildAutomaticPage(int x, int y, int w, int h) {
  constexpr int sx = kSheetX, sy = kSheetY;
  tabAutomatic_ = new Fl_Group(x, y, w, h);
  Bind(form_.tabAutomatic, tabAutomatic_, TFit::Fixed, kFontSize);
  Label(form_.lblLevel, sx + 8, sy + 40, 0, 16, TFit::Autosize, kFontSize);
  new Fl_Box(FL_THIN_DOWN_FRAME, sx + 8, sy + 56, 409, 73, nullptr);  // Bevel5
  Label(form_.lblLevelDesc, sx + 16, sy + 64, 393, 57, TFit::Wrapped, kDescFontSize);
  Label(form_.lblSoftNote, sx + 8, sy + 137, 409, 44, TFit::Wrapped, kDescFontSize);

  trbLevel_ = new TTrackBarWidget(sx + 36, sy + 8, 353, 27, form_.trbLevel.Min,
                                  form_.trbLevel.Max);
  Bind(form_.trbLevel, trbLevel_, TFit::Fixed, kFontSize);
  OnUserAction(trbLevel_, [this](Fl_Widget& w) {
    form_.trbLevel.SetPosition(static_cast<int>(static_cast<Fl_Slider&>(w).value()));
  });
  cmdRestore_ = Button(form_.cmdRestore, sx + 32, sy + 10, 361, 22);
  tabAutomatic_->end();
}

void TfrmMainView::BuildAdvancedPage(int x, int y, int w, int h) {
  constexpr int sx = kSheetX, sy = kSheetY;
  tabAdvanced_ = new Fl_Group(x, y, w, h);
  Bind(form_.tabAdvanced, tabAdvanced_, TFit::Fixed, kFontSize);
  Label(form_.lblScreenMode, sx + 8, sy + 32, 0, 16, TFit::Autosize, kFontSize);
  new Fl_Box(FL_ENGRAVED_FRAME, sx + 8, sy + 48, 201, 33, nullptr);  // Bevel1
  Label(form_.lblRes, sx + 8, sy + 88, 0, 16, TFit::Autosize, kFontSize);
  new Fl_Box(FL_THIN_DOWN_FRAME, sx + 220, sy + 35, 2, 93, nullptr);  // Bevel2
  Label(form_.lblTextures, sx + 232, sy + 32, 0, 16, TFit::Autosize, kFontSize);

  // Created in the page's tab order.
  ckbForceFlat_ = Check(form_.ckbForceFlat, sx + 232, sy + 104, 193, 17);
  cboRes_ = new Fl_Choice(sx + 8, sy + 104, 201, 24);
  for (const std::string& item : form_.cboRes.Items()) cboRes_->add(MenuLabel(DisplayText(item)).c_str());
  cboRes_->textsize(kFontSize);
  OnUserAction(cboRes_, [this](Fl_Widget& w) {
    form_.cboRes.SetItemIndex(static_cast<Fl_Choice&>(w).value());
  });
  ckbTextureFilter_ = Check(form_.ckbTextureFilter, sx + 232, sy + 80, 113, 17);
  ckbEnableTexture_ = Check(form_.ckbEnableTexture, sx + 232, sy + 56, 121, 17);
  rdbFullScreen_ = Radio(form_.rdbFullScreen, sx + 16, sy + 56, 105, 17);
  rdbWindow_ = Radio(form_.rdbWindow, sx + 120, sy + 56, 85, 17);
  ckbForceSoft_ = Check(form_.ckbForceSoft, sx + 8, sy + 8, 409, 17);
  BuildSoundGroup(sx, sy + 136);
  tabAdvanced_->end();
}

// A bold heading over a rule, as the form's own "Graphic quality level",
// then a labelled track bar per volume, ticks every 10 %, moving by 5 %.
void TfrmMainView::BuildSoundGroup(int x, int y) {
  new Fl_Box(FL_THIN_DOWN_FRAME, x + 8, y, 409, 2, nullptr);
  Label(form_.lblSound, x + 8, y + 6, 0, 16, TFit::Autosize, kFontSize)->labelfont(FL_HELVETICA_BOLD);
  trbMusicVolume_ = VolumeBar(form_.lblMusicVolume, form_.trbMusicVolume, x, y + 26);
  trbSoundVolume_ = VolumeBar(form_.lblSoundVolume, form_.trbSoundVolume, x, y + 50);
}

TTrackBarWidget* TfrmMainView::VolumeBar(const TLabel& label, TTrackBar& control, int x, int y) {
  constexpr int kVolumeStep = 5, kTickEvery = 10;
  Label(label, x + 16, y + 2, 185, 16, TFit::SingleLine, kFontSize);
  auto* bar = new TTrackBarWidget(x + 208, y, 209, 24, control.Min, control.Max, kTickEvery);
  bar->step(kVolumeStep);
  Bind(control, bar, TFit::Fixed, kFontSize);
  OnUserAction(bar, [&control](Fl_Widget& w) {
    control.SetPosition(static_cast<int>(static_cast<Fl_Slider&>(w).value()));
  });
  return bar;
}

Fl_Box* TfrmMainView::Label(const TControl& control, int x, int y, int w, int h, TFit fit,
                            int size) {
  Fl_Box* box = new Fl_Box(x - kLabelInset, y, w + 2 * kLabelInset, h);
  Fl_Align align = FL_ALIGN_LEFT | FL_ALIGN_TOP | FL_ALIGN_INSIDE;
  if (fit == TFit::Wrapped) align |= FL_ALIGN_WRAP;
  box->align(align);
  Bind(control, box, fit, size);
  return box;
}

Fl_Round_Button* TfrmMainView::Radio(TRadioButton& control, int x, int y, int w, int h) {
  auto* button = new Fl_Round_Button(x, y, w, h);
  button->type(FL_RADIO_BUTTON);
  OnUserAction(button, [&control](Fl_Widget& w) {
    if (static_cast<Fl_Button&>(w).value()) control.SetChecked(true);
  });
  Bind(control, button, TFit::SingleLine, kFontSize);
  return button;
}

Fl_Check_Button* TfrmMainView::Check(TCheckBox& control, int x, int y, int w, int h) {
  auto* button = new Fl_Check_Button(x, y, w, h);
  OnUserAction(button, [&control](Fl_Widget& w) {
    control.SetChecked(static_cast<Fl_Button&>(w).value() != 0);
  });
  Bind(control, button, TFit::SingleLine, kFontSize);
  return button;
}

TPushButton* TfrmMainView::Button(TButton& control, int x, int y, int w, int h) {
  auto* button = new TPushButton(x, y, w, h);
  button->align(FL_ALIGN_CENTER | FL_ALIGN_INSIDE | FL_ALIGN_IMAGE_NEXT_TO_TEXT);
  OnUserAction(button, [&control](Fl_Widget&) { control.Click(); });
  Bind(control, button, TFit::Fixed, kFontSize);
  return button;
}

void TfrmMainView::Bind(const TControl& control, Fl_Widget* widget, TFit fit, int size) {
  widget->labelsize(size);
  bindings_.push_back({&control, widget, fit, size});
}

void TfrmMainView::OnUserAction(Fl_Widget* widget, std::function<void(Fl_Widget&)> act) {
  actions_.push_back(std::make_unique<TUserAction>(TUserAction{this, std::move(act)}));
  widget->callback(&TfrmMainView::Dispatch, actions_.back().get());
}

void TfrmMainView::Dispatch(Fl_Widget* widget, void* action) {
  auto* userAction = static_cast<TUserAction*>(action);
  userAction->act(*widget);
  userAction->view->Sync();
}

void TfrmMainView::Sync() {
  window_->copy_label(DisplayText(form_.Caption).c_str());
  for (const TBinding& binding : bindings_) {
    const std::string text = DisplayText(binding.control->Caption);
    if (text != (binding.widget->label() ? binding.widget->label() : "")) {
      binding.widget->copy_label(text.c_str());
      FitCaption(binding);
    }
    SetShown(binding.widget, binding.control->Visible);
    SetActive(binding.widget, binding.control->Enabled);
  }
  rdbPortuguese_->value(form_.rdbPortuguese.Checked());
  rdbEnglish_->value(form_.rdbEnglish.Checked());
  trbLevel_->value(form_.trbLevel.Position());
  ckbForceSoft_->value(form_.ckbForceSoft.Checked());
  rdbFullScreen_->value(form_.rdbFullScreen.Checked());
  rdbWindow_->value(form_.rdbWindow.Checked());
  cboRes_->value(form_.cboRes.ItemIndex());
  ckbEnableTexture_->value(form_.ckbEnableTexture.Checked());
  ckbTextureFilter_->value(form_.ckbTextureFilter.Checked());
  ckbForceFlat_->value(form_.ckbForceFlat.Checked());
  trbMusicVolume_->value(form_.trbMusicVolume.Position());
  trbSoundVolume_->value(form_.trbSoundVolume.Position());
  pagConfig_->value(form_.pagConfig.ActivePageIndex() == 0 ? tabAutomatic_ : tabAdvanced_);
  window_->redraw();
}

// Shrinks a caption's font from its nominal size until the text fits the
// widget (never below kMinFontSize). With Tahoma nothing shrinks; with a
// wider substitute only the few long captions do, and none is cut off.
void TfrmMainView::FitCaption(const TBinding& binding) {
  Fl_Widget& widget = *binding.widget;
  const char* text = widget.label();
  if (binding.fit == TFit::Fixed || text == nullptr) return;
  const bool indicator = dynamic_cast<Fl_Light_Button*>(&widget) != nullptr;
  int size = binding.nominalSize;
  for (;; --size) {
    fl_font(widget.labelfont(), size);
    if (binding.fit == TFit::Autosize || size == kMinFontSize) break;
    if (binding.fit == TFit::Wrapped) {
      int w = widget.w() - 2 * kLabelInset, h = 0;
      fl_measure(text, w, h, 0);
      if (h <= widget.h()) break;
    } else {
      // A check or radio button draws its box, as wide as the font is
      // high, and 4 pixels of gap before the text.
      const int room = indicator ? widget.w() - (size + 4) : widget.w() - 2 * kLabelInset;
      if (fl_width(text) <= room) break;
    }
  }
  widget.labelsize(size);
  if (binding.fit == TFit::Autosize)
    widget.size(static_cast<int>(fl_width(text)) + 2 * kLabelInset + 1, widget.h());
}

}  // namespace pp::config
