#include "pp/codepage/windows1252.h"

#include <gtest/gtest.h>

namespace pp::codepage {
namespace {

TEST(Windows1252, BytesToUnicode) {
  EXPECT_EQ(Windows1252ToUnicode('A'), U'A');
  EXPECT_EQ(Windows1252ToUnicode(0x80), U'\u20AC');
  EXPECT_EQ(Windows1252ToUnicode(0x93), U'\u201C');
  EXPECT_EQ(Windows1252ToUnicode(0x81), U'\u0081');  // undefined in the code page
  EXPECT_EQ(Windows1252ToUnicode(0xE7), U'\u00E7');
}

TEST(Windows1252, FromUtf8) {
  struct Case {
    const char* utf8;
    const char* expected;
  };
  const Case cases[] = {
      {"Pressione ENTER para come\xc3\xa7"
       "ar",
       "Pressione ENTER para come\xe7"
       "ar"},
      {"\n\r", "\n\r"},
      {"\xe2\x82\xac \xe2\x80\x9cquoted\xe2\x80\x9d", "\x80 \x93quoted\x94"},
      {"\xc2\x81", "\x81"},               // undefined byte kept as its C1 code
      {"\xe6\x97\xa5", "?"},              // not in the code page
      {"\xf0\x9f\x8d\x94!", "?!"},        // four bytes, not in the code page
      {"a\xff" "b", "a?b"},               // byte that cannot start a sequence
      {"a\xc3", "a?"},                    // sequence cut short at the end
      {"\xc3(", "?("},                    // continuation missing
      {"\xe0\x80\xaf", "???"},            // overlong slash
      {"\xed\xa0\x80", "???"},            // surrogate
  };
  for (const Case& c : cases) EXPECT_EQ(Utf8ToWindows1252(c.utf8), c.expected) << c.utf8;
}

TEST(Windows1252, RoundTripOfEveryDefinedByte) {
  for (int code = 1; code < 256; ++code) {
    const char32_t unicode = Windows1252ToUnicode(static_cast<unsigned char>(code));
    std::string utf8;
    if (unicode < 0x80) {
      utf8 = std::string(1, static_cast<char>(unicode));
    } else if (unicode < 0x800) {
      utf8 = {static_cast<char>(0xC0 | (unicode >> 6)), static_cast<char>(0x80 | (unicode & 0x3F))};
    } else {
      utf8 = {static_cast<char>(0xE0 | (unicode >> 12)),
              static_cast<char>(0x80 | ((unicode >> 6) & 0x3F)),
              static_cast<char>(0x80 | (unicode & 0x3F))};
    }
    const std::string byte(1, static_cast<char>(code));
    EXPECT_EQ(Windows1252ToUtf8(byte), utf8) << code;
    EXPECT_EQ(Utf8ToWindows1252(utf8), byte) << code;
  }
}

TEST(Windows1252, ToUtf8MapsEachRangeOfTheCodePage) {
  struct Case {
    const char* windows1252;
    const char* utf8;
  };
  const Case cases[] = {
      {"Patty Panic Config", "Patty Panic Config"},
      {"Portugu\352s", "Português"},
      {"N\355vel", "Nível"},
      {"\347\343\351\341", "çãéá"},
      {"\200", "€"},                  // 0x80: three UTF-8 bytes
      {"\223quoted\224", "“quoted”"},  // curly quotes from the 0x80-0x9F block
      {"\226\227\205", "–—…"},
      {"\201", "\xC2\x81"},           // undefined in the code page: kept as C1 control
      {"\240\377", "\xC2\xA0ÿ"},      // Latin-1 range, both ends
  };
  for (const Case& c : cases) EXPECT_EQ(Windows1252ToUtf8(c.windows1252), c.utf8) << c.utf8;
}

}  // namespace
}  // namespace pp::codepage
