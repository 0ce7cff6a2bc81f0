/*
 * Describes a bitmap font laid out on a fixed grid. GlyphIndex gives a character its cell number,
 * and GlyphColumnX and GlyphRowY turn that number into the cell's top-left pixel. The constructor
 * fills the glyph table from these once. Every glyph and every unmapped character advance by one
 * cell.
 */
#include "pp/text/bitmap_font.h"

namespace pp::text {

BitmapFont::BitmapFont() {
  // The unmapped characters, such as the space, use this same value, so they keep the spacing of
  // the grid.
  const float advance = static_cast<float>(grid_.cellWidth + grid_.horizontalSpacing);
  glyphs_.missingAdvance = advance;
  glyphs_.lineHeight = static_cast<float>(grid_.cellHeight);
  glyphs_.lineSpacing = static_cast<float>(grid_.verticalSpacing);
  for (int code = 0; code < 256; ++code) {
    const std::optional<int> index = GlyphIndex(static_cast<char>(code));
    if (!index) continue;
    Glyph glyph;
    glyph.sourceX = GlyphColumnX(*index);
    glyph.sourceY = GlyphRowY(*index);
    glyph.width = grid_.cellWidth;
    glyph.height = grid_.cellHeight;
    glyph.advance = advance;
    glyphs_.glyphs[code] = glyph;
  }
}

int BitmapFont::PictureWidth() const {
  return grid_.glyphsPerRow * (grid_.cellWidth + grid_.gapX);
}

int BitmapFont::PictureHeight() const {
  return grid_.rows * (grid_.cellHeight + grid_.gapY);
}

std::optional<int> BitmapFont::GlyphIndex(char c) {
  // The function never returns indexes 0 to 20 or 40. Bytes at or above 128 fall outside every
  // range.
  if (c >= '0' && c <= '9') return 21 + (c - '0');
  if (c >= 'A' && c <= 'I') return 31 + (c - 'A');
  if (c >= 'J' && c <= 'Z') return 41 + (c - 'J');
  if (c == 'a') return 58;
  if (c == 'b') return 59;
  return std::nullopt;
}

int BitmapFont::GlyphColumnX(int index) const {
  // In 20-cell rows with a 16-pixel pitch, index 41 ('J') is in column 1 at x 16. By the same
  // arithmetic it is in row 2 at y 32.
  return (index % grid_.glyphsPerRow) * (grid_.cellWidth + grid_.gapX);
}

int BitmapFont::GlyphRowY(int index) const {
  return (index / grid_.glyphsPerRow) * (grid_.cellHeight + grid_.gapY);
}

}  // namespace pp::text
