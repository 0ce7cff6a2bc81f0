/*
 * Makes Enter or keypad Enter press the push button holding the keyboard focus; all other events
 * go to Fl_Button.
 */
#include "push_button.h"

#include <FL/Fl.H>

namespace pp::config {

int TPushButton::handle(int event) {
  const bool enter = Fl::event_key() == FL_Enter || Fl::event_key() == FL_KP_Enter;
  if (event == FL_KEYBOARD && enter && Fl::focus() == this) {
    // Shows the press as a key would, then fires the callback a click fires.
    simulate_key_action();
    do_callback();
    return 1;
  }
  return Fl_Button::handle(event);
}

}  // namespace pp::config
