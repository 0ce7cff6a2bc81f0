#include "pp/codepage/windows1252.h"

#include <array>

namespace pp::codepage {
namespace {

// Windows-1252 bytes 0x80 to 0x9F; 0 marks the five undefined ones.
constexpr std::array<char32_t, 32> kHighControlRange = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

constexpr char kUnmappable = '?';

// A zero table entry stands for its own index, so U+0081 maps back to byte 0x81. U+20AC matches
// index 0 and gives 0x80.
char FromUnicode(char32_t code) {
  if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) return static_cast<char>(code);
  for (unsigned i = 0; i < kHighControlRange.size(); ++i) {
    const char32_t mapped = kHighControlRange[i] ? kHighControlRange[i] : 0x80 + i;
    if (mapped == code) return static_cast<char>(0x80 + i);
  }
  return kUnmappable;
}

// Length of the sequence a lead byte starts, 0 for a byte that cannot lead.
int SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  // 0xC0 and 0xC1 could only start overlong two-byte forms, and leads above 0xF4 would pass
  // U+10FFFF, so both get 0.
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

void AppendUtf8(std::string& out, char32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    // 0xE7 gives 0xC3 then 0xA7.
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {  // every Windows-1252 character lies in the Basic Multilingual Plane
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

}  // namespace

char32_t Windows1252ToUnicode(unsigned char code) {
  if (code >= 0x80 && code <= 0x9F) {
    const char32_t mapped = kHighControlRange[code - 0x80];
    return mapped ? mapped : code;
  }
  return code;  // ASCII and 0xA0-0xFF coincide with Unicode
}

std::string Utf8ToWindows1252(std::string_view utf8) {
  std::string result;
  result.reserve(utf8.size());
  size_t i = 0;
  while (i < utf8.size()) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    const int length = SequenceLength(lead);
    // Only the lead byte is consumed, so the bytes after it are tried as leads again: "a\xc3"
    // gives "a?".
    if (length == 0 || i + static_cast<size_t>(length) > utf8.size()) {
      result.push_back(kUnmappable);
      ++i;
      continue;
    }
    // The mask keeps the lead's payload bits: for length 2 it is 0x1F, so 0xC3 gives 3, and
    // continuation 0xA7 then gives (3 << 6) | 0x27 = 0xE7.
    char32_t code = length == 1 ? lead : lead & (0xFF >> (length + 1));
    bool wellFormed = true;
    for (int k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(utf8[i + static_cast<size_t>(k)]);
      if ((next & 0xC0) != 0x80) wellFormed = false;
      code = (code << 6) | (next & 0x3F);
    }
    // Overlong three- and four-byte forms, surrogates and code points past
    // U+10FFFF are malformed too.
    if (wellFormed && ((length == 3 && code < 0x800) || (length == 4 && code < 0x10000) ||
                       (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF)) {
      wellFormed = false;
    }
    // Continuation bytes 0x80–0xBF have length 0, so each later byte of a rejected sequence
    // becomes its own "?".
    if (!wellFormed) {
      result.push_back(kUnmappable);
      ++i;
      continue;
    }
    result.push_back(FromUnicode(code));
    i += static_cast<size_t>(length);
  }
  return result;
}

std::string Windows1252ToUtf8(std::string_view windows1252) {
  std::string out;
  // The quarter extra is only a guess; the string still grows when more multi-byte characters
  // occur.
  out.reserve(windows1252.size() + windows1252.size() / 4);
  for (const char c : windows1252) AppendUtf8(out, Windows1252ToUnicode(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace pp::codepage
