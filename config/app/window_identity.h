// What ties the dialog's window to its desktop entry: the window class
// (X11's WM_CLASS), which a taskbar matches with the desktop file's name,
// and the game's icon.
#pragma once

#include <FL/Fl_Window.H>

namespace pp::config {

// Before the window is shown: the window manager reads both when it maps it.
void IdentifyWindow(Fl_Window& window);

}  // namespace pp::config
