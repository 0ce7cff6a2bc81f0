// A push button in the manner of the Windows control: Enter presses the
// button that has the keyboard focus, as Space does. The dialog's default
// button takes Enter as its shortcut, so it is pressed only when no other
// push button has the focus.
#pragma once

#include <FL/Fl_Button.H>

namespace pp::config {

class TPushButton : public Fl_Button {
 public:
  using Fl_Button::Fl_Button;
  int handle(int event) override;
};

}  // namespace pp::config
