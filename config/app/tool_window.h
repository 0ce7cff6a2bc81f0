// The dialog's window as the window manager should treat it: a dialog with a
// title bar and a frame but no window menu, no minimise or maximise box, and
// no resizing. Moving it and closing it (a Cancel) stay possible.
#pragma once

#include <FL/Fl_Window.H>

namespace pp::config {

// Call right after the window's first show(), before the event loop runs:
// the window manager reads these properties when it takes the window on.
void MarkAsToolDialog(Fl_Window& window);

}  // namespace pp::config
