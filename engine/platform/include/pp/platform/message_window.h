// A message box of the program's own drawing, for machines where the
// system's box cannot open (SDL's box on X11 needs the server's core fonts
// or zenity, which a desktop may lack). It is drawn into a window of its
// own, without OpenGL: the text in the given font, one OK button below it,
// the whole centred on the first display and never larger than it. OK,
// Enter, Escape or closing the window dismisses it.
#pragma once

#include <string>
#include <string_view>

#include "pp/text/system_font.h"

namespace pp::platform {

// Shows `text` (Windows-1252, already broken into lines) under the window
// title `title` (UTF-8) and returns once it is dismissed: true then, false
// at once when no window can open (no display at all).
bool ShowMessageWindow(const std::string& title, std::string_view text, const text::SystemFont& font);

}  // namespace pp::platform
