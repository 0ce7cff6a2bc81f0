#include "pp/config/display_text.h"

#include <gtest/gtest.h>

namespace pp::config {
namespace {

struct TConversionCase {
  const char* cp1252;
  const char* utf8;
};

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
