/*
 * Tests the bitmap font's character map and grid arithmetic. Through the font's Layout, it also
 * tests the shared text layout: advance over characters without glyphs, line breaks, empty text,
 * trailing breaks and centring.
 */
#include "pp/text/bitmap_font.h"

#include <gtest/gtest.h>

namespace pp::text {
namespace {

// The grid has 20 cells of 14 pixels with 2-pixel gaps, which makes 320. Three rows of 16 pixels
// make 48.
TEST(BitmapFont, PictureIsTwentyCellsByThreeRows) {
  BitmapFont font;
  EXPECT_EQ(font.PictureWidth(), 320);
  EXPECT_EQ(font.PictureHeight(), 48);
}

TEST(BitmapFont, CharacterMapAndCellPositions) {
  struct Case {
    char c;
    int glyph, x, y;
  };
  // For example, '0' is index 21, which is row 1, column 1, so it sits at 16, 16. 'J' is index 41,
  // which is row 2, column 1.
  const Case cases[] = {
      {'0', 21, 16, 16},  {'9', 30, 160, 16}, {'A', 31, 176, 16},
      {'I', 39, 304, 16}, {'J', 41, 16, 32},  {'Z', 57, 272, 32},
      {'a', 58, 288, 32}, {'b', 59, 304, 32},
  };
  BitmapFont font;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.c);
    ASSERT_EQ(BitmapFont::GlyphIndex(c.c), c.glyph);
    const Glyph* glyph = font.Glyphs().Find(static_cast<unsigned char>(c.c));
    ASSERT_NE(glyph, nullptr);
    EXPECT_EQ(glyph->sourceX, c.x);
    EXPECT_EQ(glyph->sourceY, c.y);
    EXPECT_EQ(glyph->width, 14);
    EXPECT_EQ(glyph->height, 14);
  }
}

TEST(BitmapFont, OnlyDigitsCapitalsAndTwoSymbolsHaveGlyphs) {
  int withGlyph = 0;
  for (int code = 0; code < 256; ++code) {
    if (BitmapFont::GlyphIndex(static_cast<char>(code))) ++withGlyph;
  }
  // That is ten digits, 26 capitals, 'a' and 'b'.
  EXPECT_EQ(withGlyph, 10 + 26 + 2);
  for (char c : {' ', 'c', 'z', '-', '\xe7'}) EXPECT_FALSE(BitmapFont::GlyphIndex(c)) << c;
}

TEST(BitmapFont, CharacterWithoutGlyphDrawsNothingButAdvances) {
  const TextLayout layout = BitmapFont().Layout("DAY 12");
  ASSERT_EQ(layout.quads.size(), 5u);
  // The space gets no quad but still advances 14, so the '1' is quad 3, at 56.
  const float expectedX[] = {0, 14, 28, 56, 70};
  for (size_t i = 0; i < layout.quads.size(); ++i) EXPECT_EQ(layout.quads[i].x, expectedX[i]);
  EXPECT_EQ(layout.quads[3].code, '1');
  EXPECT_EQ(layout.width, 84);
  EXPECT_EQ(layout.height, 14);
}

TEST(BitmapFont, LineBreaksAreLfThenCr) {
  BitmapFont font;
  const TextLayout layout = font.Layout("GAME\n\rOVER");
  EXPECT_EQ(layout.lines, 2);
  ASSERT_EQ(layout.quads.size(), 8u);
  EXPECT_EQ(layout.quads[4].x, 0);      // the CR does not advance
  EXPECT_EQ(layout.quads[4].y, 16);     // 14-pixel cells, 2 pixels apart
  EXPECT_EQ(layout.height, 30);
  EXPECT_EQ(layout.width, 56);

  // A lone LF or the CR LF order breaks the line the same way.
  for (const char* text : {"GAME\nOVER", "GAME\r\nOVER"}) {
    const TextLayout other = font.Layout(text);
    ASSERT_EQ(other.quads.size(), layout.quads.size()) << text;
    for (size_t i = 0; i < other.quads.size(); ++i) {
      EXPECT_EQ(other.quads[i].x, layout.quads[i].x) << text;
      EXPECT_EQ(other.quads[i].y, layout.quads[i].y) << text;
    }
  }
}

TEST(BitmapFont, TrailingBreakAddsAnEmptyLine) {
  // The trailing LF starts a second line that holds only the CR, and the CR draws nothing.
  const TextLayout layout = BitmapFont().Layout("A\n\r");
  EXPECT_EQ(layout.lines, 2);
  EXPECT_EQ(layout.height, 30);
  EXPECT_EQ(layout.quads.size(), 1u);
}

TEST(BitmapFont, EmptyTextHasNoLines) {
  const TextLayout layout = BitmapFont().Layout("");
  EXPECT_EQ(layout.lines, 0);
  EXPECT_TRUE(layout.quads.empty());
  EXPECT_EQ(layout.height, 0);
}

TEST(BitmapFont, CentredBothWaysLikeTheDayCaption) {
  const TextLayout layout =
      BitmapFont().Layout("DAY 1", HorizontalAlignment::Center, VerticalLayout::Center);
  ASSERT_EQ(layout.quads.size(), 4u);
  // "DAY 1" is five 14-pixel advances, 70 in all, so it is centred from -35 to 35. The single
  // 14-pixel line is centred at -7.
  EXPECT_EQ(layout.quads.front().x, -35);
  EXPECT_EQ(layout.quads.back().x + layout.quads.back().width, 35);
  EXPECT_EQ(layout.quads.front().y, -7);
}

TEST(BitmapFont, CentredLinesAreCentredEachOnItsOwn) {
  const TextLayout layout =
      BitmapFont().Layout("AB\n\rABCD", HorizontalAlignment::Center, VerticalLayout::Bottom);
  ASSERT_EQ(layout.quads.size(), 6u);
  // Each line is centred on its own width: the 28-pixel line starts at -14 and the 56-pixel line
  // at -28. Bottom layout lifts the 30-pixel block to -30.
  EXPECT_EQ(layout.quads[0].x, -14);
  EXPECT_EQ(layout.quads[2].x, -28);
  EXPECT_EQ(layout.quads[0].y, -30);
  EXPECT_EQ(layout.quads[2].y + layout.quads[2].height, 0);
}

}  // namespace
}  // namespace pp::text
