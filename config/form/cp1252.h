// Windows-1252 to UTF-8.
//
// The dialog's texts are single-byte Windows-1252 strings, as the record
// store and the original form resources hold them. FLTK draws UTF-8, and its
// own fl_utf8from_mb() is a no-op on Linux, so the view converts every
// caption through this table before handing it to a widget.
#pragma once

#include <string>
#include <string_view>

namespace pp::config {

// Converts Windows-1252 bytes to UTF-8. Bytes 0x00-0x7F and 0xA0-0xFF map to
// the same code points (Latin-1); 0x80-0x9F map to the typographic
// characters Windows puts there (euro sign, curly quotes, dashes...). The
// five bytes Windows leaves undefined map to the C1 control of the same
// value, as Windows' own MultiByteToWideChar does.
std::string Utf8FromCp1252(std::string_view cp1252);

// A caption as a toolkit draws it: UTF-8, with each line break of the
// Windows texts ("\r\n", or "\n\r" as the level descriptions have it, or a
// lone "\n" or "\r") turned into one "\n". FLTK would draw a bare "\r" as
// "^M".
std::string DisplayText(std::string_view cp1252);

}  // namespace pp::config
