#include "page_control.h"

#include <FL/Fl.H>

namespace pp::config {
namespace {

bool TabKey() { return Fl::event_key() == FL_Tab; }
bool Held(int modifier) { return Fl::event_state(modifier) != 0; }

}  // namespace

int TPageControlWidget::handle(int event) {
  const bool key = event == FL_KEYBOARD || event == FL_SHORTCUT;
  if (key && TabKey() && Held(FL_CTRL)) {
    TurnPage(Held(FL_SHIFT) ? -1 : 1);
    return 1;
  }
  if (event == FL_KEYBOARD && Fl::focus() == this) return HandleStripKey();
  // Shift+Tab from the control after the page control (round to the
  // language buttons) comes back into the page, to its last control, as Tab
  // leaves it; the strip comes after the page's controls going backwards.
  if (event == FL_FOCUS && TabKey() && Held(FL_SHIFT) && value() != nullptr && value()->take_focus())
    return 1;
  // Shift+Tab that the page's own controls passed on: the focus is on the
  // page's first control, and the strip comes before it.
  if (event == FL_KEYBOARD && TabKey() && Held(FL_SHIFT) && value() != nullptr &&
      value()->contains(Fl::focus())) {
    Fl::focus(this);
    redraw_tabs();
    return 1;
  }
  return Fl_Tabs::handle(event);
}

int TPageControlWidget::HandleStripKey() {
  switch (Fl::event_key()) {
    case FL_Left:
      TurnPage(-1);
      return 1;
    case FL_Right:
      TurnPage(1);
      return 1;
    case FL_Tab:
      // Into the page; a page with nothing to focus leaves Tab to the form.
      if (!Held(FL_SHIFT) && value() != nullptr && value()->take_focus()) return 1;
      return Fl_Tabs::handle(FL_KEYBOARD);
    default:
      return Fl_Tabs::handle(FL_KEYBOARD);
  }
}

void TPageControlWidget::TurnPage(int step) {
  const int count = children();
  if (count < 2) return;
  const int current = value() != nullptr ? find(value()) : 0;
  value(child((current + step + count) % count));
  set_changed();
  do_callback();
  // A control on the page just hidden cannot keep the focus.
  if (Fl::focus() == nullptr || !Fl::focus()->visible_r()) Fl::focus(this);
  redraw_tabs();
}

}  // namespace pp::config
