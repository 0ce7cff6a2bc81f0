// The HUD's bitmap font `Font`: its glyphs are cells of one picture (the
// glyph picture from the game data file), and a fixed character map says
// which cell draws which character.
//
// The picture is 320 x 48 pixels: cells of 14 x 14 pixels, each followed by
// 2 pixels of gap to the right and below, 20 cells a row, 3 rows; glyph i is
// at column i mod 20, row i div 20. Characters "0" to "9" are glyphs 21 to
// 30, "A" to "I" 31 to 39, "J" to "Z" 41 to 57, "a" and "b" 58 and 59 (two
// picture symbols); no other character has a glyph. A character without a
// glyph (the space among them) draws nothing and advances the pen by one
// cell. Characters sit side by side (horizontal spacing 0) and lines are 2
// pixels apart.
//
// This class is only the layout math: it knows nothing of the picture's
// pixels, which the renderer uploads as they are.
#pragma once

#include <optional>
#include <string_view>

#include "pp/text/text_layout.h"

namespace pp::text {

struct BitmapFontGrid {
  int cellWidth = 14, cellHeight = 14;
  int gapX = 2, gapY = 2;  // between cells in the picture
  int glyphsPerRow = 20, rows = 3;
  int horizontalSpacing = 0, verticalSpacing = 2;  // between drawn characters
};

class BitmapFont {
 public:
  // The game's `Font`: the grid and character map described above.
  BitmapFont();

  const BitmapFontGrid& Grid() const { return grid_; }
  int PictureWidth() const;   // 320
  int PictureHeight() const;  // 48

  // The glyph number drawing `c`, if it has one.
  static std::optional<int> GlyphIndex(char c);
  // Top-left corner of glyph `index` in the picture, in pixels.
  int GlyphColumnX(int index) const;
  int GlyphRowY(int index) const;

  const GlyphTable& Glyphs() const { return glyphs_; }

  TextLayout Layout(std::string_view text,
                    HorizontalAlignment alignment = HorizontalAlignment::Left,
                    VerticalLayout layout = VerticalLayout::Top) const {
    return LayoutText(glyphs_, text, alignment, layout);
  }

 private:
  BitmapFontGrid grid_;
  GlyphTable glyphs_;
};

}  // namespace pp::text
