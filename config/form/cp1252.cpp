/*
 * Converts Windows-1252 text to UTF-8 one byte at a time: CodePointOf maps each byte to a code
 * point and AppendUtf8 encodes it. DisplayText first folds each line break into a single "\n" and
 * then runs the same conversion.
 */
#include "cp1252.h"

#include <array>
#include <cstdint>

namespace pp::config {
namespace {

// Code points of bytes 0x80-0x9F; zero marks a byte Windows leaves undefined.
constexpr std::array<char32_t, 32> kHighControlRange = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,       // 88-8F
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,  // 98-9F
};

char32_t CodePointOf(unsigned char byte) {
  if (byte >= 0x80 && byte <= 0x9F) {
    const char32_t mapped = kHighControlRange[byte - 0x80];
    // A zero entry returns the byte unchanged as its code point.
    return mapped != 0 ? mapped : byte;
  }
  return byte;
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    // Two bytes cover code points below 0x800; for example, 0xE9 gives 0xC3 0xA9.
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {  // every Windows-1252 character lies in the Basic Multilingual Plane
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace

std::string Utf8FromCp1252(std::string_view cp1252) {
  std::string out;
  out.reserve(cp1252.size() + cp1252.size() / 4);
  for (const char c : cp1252) AppendUtf8(out, CodePointOf(static_cast<unsigned char>(c)));
  return out;
}

std::string DisplayText(std::string_view cp1252) {
  std::string lines;
  lines.reserve(cp1252.size());
  for (std::size_t i = 0; i < cp1252.size(); ++i) {
    const char c = cp1252[i];
    if (c != '\n' && c != '\r') {
      lines += c;
      continue;
    }
    lines += '\n';
    const char partner = c == '\n' ? '\r' : '\n';
    // "\r\n" and "\n\r" each collapse to one "\n", but "\n\n" stays two breaks, because the
    // partner must be the other character.
    if (i + 1 < cp1252.size() && cp1252[i + 1] == partner) ++i;
  }
  return Utf8FromCp1252(lines);
}

}  // namespace pp::config
