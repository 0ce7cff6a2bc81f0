// A page control in the manner of the Windows control, for the keyboard:
// the tab strip is one stop in the form's tab order, Tab goes on from it into
// the current page and Shift+Tab from the page's first control comes back to
// it, while Shift+Tab from the control after the page control goes to the
// page's last control (the way back is the way forth); Left and Right on the strip, and Ctrl+Tab (Ctrl+Shift+Tab backwards)
// from anywhere in the window, turn the page. A page turned from the keyboard
// fires the callback as a click on its tab does.
#pragma once

#include <FL/Fl_Tabs.H>

namespace pp::config {

class TPageControlWidget : public Fl_Tabs {
 public:
  using Fl_Tabs::Fl_Tabs;
  int handle(int event) override;

 private:
  int HandleStripKey();
  // Turns to the next page (step 1) or the previous one (step -1), round.
  void TurnPage(int step);
};

}  // namespace pp::config
