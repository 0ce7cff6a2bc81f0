// The game's and the settings dialog's texts are single-byte Windows-1252,
// as the record store and the fonts are; the scene and the toolkits work in
// UTF-8. These convert between the two. No other dependency, and it lives
// below the engine (in the top-level text/), so the settings dialog links
// this alone.
#pragma once

#include <string>
#include <string_view>

namespace pp::codepage {

// The Unicode code point of a Windows-1252 byte. The five bytes the code
// page leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) keep their own value,
// a C1 control, which fonts draw as their missing-glyph box, as Windows
// does.
char32_t Windows1252ToUnicode(unsigned char code);

// UTF-8 to Windows-1252 for laying a text out. A character the code page
// lacks becomes "?", and so does each byte of a malformed sequence.
std::string Utf8ToWindows1252(std::string_view utf8);

// Windows-1252 to UTF-8 for a toolkit that draws UTF-8.
std::string Windows1252ToUtf8(std::string_view windows1252);

}  // namespace pp::codepage
