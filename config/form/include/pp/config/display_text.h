// Captions as FLTK draws them.
//
// The dialog's texts are single-byte Windows-1252 strings, as the record
// store holds them and as the form's captions are written in the source
// ("Portugu\352s"). FLTK draws UTF-8, and its own fl_utf8from_mb() is a
// no-op on Linux, so the view converts every caption through the shared
// code-page table before handing it to a widget.
#pragma once

#include <string>
#include <string_view>

namespace pp::config {

// A caption as a toolkit draws it: UTF-8, with each line break of the
// Windows texts ("\r\n", or "\n\r" as the level descriptions have it, or a
// lone "\n" or "\r") turned into one "\n". FLTK would draw a bare "\r" as
// "^M".
std::string DisplayText(std::string_view cp1252);

}  // namespace pp::config
