#include "pp/text/text_wrap.h"

#include <gtest/gtest.h>

namespace pp::text {
namespace {

TEST(WrapLines, BreaksLongLinesAtSpacesAndKeepsTheTextsOwnBreaks) {
  struct Case {
    const char* text;
    std::size_t columns;
    const char* wrapped;
  };
  const Case cases[] = {
      {"short line", 20, "short line"},
      {"one two three four", 9, "one two\nthree\nfour"},
      {"exactly nine", 12, "exactly nine"},
      // The game's paragraph break, LF CR LF CR, stays; CR counts as a
      // character of the line it starts.
      {"first paragraph here\n\r\n\rsecond one", 12, "first\nparagraph\nhere\n\r\n\rsecond one"},
      {"averyveryverylongword end", 8, "averyver\nyverylon\ngword\nend"},
      // "ç" and "ã" are two bytes each but one character.
      {"fa\xC3\xA7" "a o download n\xC3\xA3o", 10, "fa\xC3\xA7" "a o\ndownload\nn\xC3\xA3o"},
      {"", 10, ""},
      {"trailing\n", 10, "trailing\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(WrapLines(c.text, c.columns), c.wrapped) << c.text;
}

TEST(WrapLines, NoLineIsLongerThanItsColumns) {
  const std::string text =
      "The file gamedata.dts was not found. Please download the game again from "
      "https://pattypanic.example.org/\n\r\n\rO arquivo gamedata.dts n\xC3\xA3o foi encontrado.";
  const std::string wrapped = WrapLines(text, 60);
  std::size_t start = 0;
  for (std::size_t end; (end = wrapped.find('\n', start)) != std::string::npos; start = end + 1) {
    EXPECT_LE(end - start, 61u) << wrapped.substr(start, end - start);
  }
}

}  // namespace
}  // namespace pp::text
