#include "cp1252.h"

#include <gtest/gtest.h>

namespace pp::config {
namespace {

struct TConversionCase {
  const char* cp1252;
  const char* utf8;
};

TEST(Utf8FromCp1252, MapsEachRangeOfTheCodePage) {
  const TConversionCase cases[] = {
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
  for (const TConversionCase& c : cases) EXPECT_EQ(Utf8FromCp1252(c.cp1252), c.utf8) << c.utf8;
}

TEST(DisplayText, TurnsEachLineBreakPairIntoOneNewline) {
  const TConversionCase cases[] = {
      {"a\n\rb", "a\nb"},          // the level descriptions' separator
      {"a\r\nb", "a\nb"},
      {"a\rb", "a\nb"},            // FLTK would draw a bare CR as ^M
      {"a\n\r\n\rb", "a\n\nb"},    // two separators: an empty line between
      {"a\n\r", "a\n"},
      {"Resolu\347\343o", "Resolução"},
  };
  for (const TConversionCase& c : cases) EXPECT_EQ(DisplayText(c.cp1252), c.utf8) << c.cp1252;
}

}  // namespace
}  // namespace pp::config
