#include "scaled_glyph_picture.h"

#include <gtest/gtest.h>

#include <array>

namespace pp::render {
namespace {

using Rgba = std::array<int, 4>;

// The font's picture, clear, with glyph "A" (glyph 31) painted by `paint`
// (x, y from the cell's top-left).
template <class Paint>
engine::Image PictureWithA(const text::BitmapFont& font, Paint paint) {
  engine::Image picture;
  picture.Width = font.PictureWidth();
  picture.Height = font.PictureHeight();
  picture.Rgba.assign(static_cast<std::size_t>(picture.Width * picture.Height * 4), 0);
  const int index = *text::BitmapFont::GlyphIndex('A');
  for (int y = 0; y < 14; ++y) {
    for (int x = 0; x < 14; ++x) {
      const int row = picture.Height - 1 - (font.GlyphRowY(index) + y);  // stored bottom up
      std::uint8_t* p = &picture.Rgba[static_cast<std::size_t>((row * picture.Width + font.GlyphColumnX(index) + x) * 4)];
      const Rgba color = paint(x, y);
      for (int c = 0; c < 4; ++c) p[c] = static_cast<std::uint8_t>(color[c]);
    }
  }
  return picture;
}

Rgba ScaledA(const ScaledGlyphPicture& scaled, int x, int y) {
  const text::Glyph& glyph = *scaled.glyphs.Find('A');
  const std::uint8_t* p = &scaled.rgba[static_cast<std::size_t>(((glyph.sourceY + y) * scaled.width + glyph.sourceX + x) * 4)];
  return {p[0], p[1], p[2], p[3]};
}

// A checkerboard of colours, to see that whole scales copy every pixel.
Rgba Checker(int x, int y) { return {x * 18, y * 18, (x + y) % 2 * 255, 255}; }

TEST(ScaleGlyphPicture, WholeScalesCopyEveryPixel) {
  const text::BitmapFont font;
  const engine::Image picture = PictureWithA(font, Checker);
  for (const int scale : {1, 2, 3}) {
    const ScaledGlyphPicture scaled = ScaleGlyphPicture(font, picture, scale, scale);
    ASSERT_EQ(scaled.glyphs.Find('A')->width, 14 * scale);
    for (int y = 0; y < 14 * scale; ++y) {
      for (int x = 0; x < 14 * scale; ++x) ASSERT_EQ(ScaledA(scaled, x, y), Checker(x / scale, y / scale)) << x << ", " << y;
    }
  }
}

// Half of a target pixel on the glyph's red, half on the clear key colour:
// half as opaque, and as red as the glyph, not darkened by the key's black.
TEST(ScaleGlyphPicture, EdgesKeepTheGlyphsColour) {
  const text::BitmapFont font;
  const engine::Image picture = PictureWithA(font, [](int x, int) { return x < 7 ? Rgba{255, 0, 0, 255} : Rgba{}; });
  const ScaledGlyphPicture scaled = ScaleGlyphPicture(font, picture, 0.5f, 0.5f);
  EXPECT_EQ(ScaledA(scaled, 2, 0), (Rgba{255, 0, 0, 255}));
  EXPECT_EQ(ScaledA(scaled, 3, 0), (Rgba{255, 0, 0, 128}));
  EXPECT_EQ(ScaledA(scaled, 4, 0)[3], 0);
}

// The glyph table is in the screen's pixels: cells and advances whole
// (lround(14 x scale)), the gap between lines scaled as it is.
TEST(ScaleGlyphPicture, GlyphTableInTheScreensPixels) {
  const text::BitmapFont font;
  const ScaledGlyphPicture scaled = ScaleGlyphPicture(font, PictureWithA(font, Checker), 1.6f, 0.5f);
  const text::Glyph& a = *scaled.glyphs.Find('A');
  EXPECT_EQ(a.width, 22);
  EXPECT_EQ(a.height, 7);
  EXPECT_EQ(a.advance, 22);
  EXPECT_EQ(scaled.glyphs.missingAdvance, 22);
  EXPECT_EQ(scaled.glyphs.lineHeight, 7);
  EXPECT_FLOAT_EQ(scaled.glyphs.lineSpacing, 1);
  EXPECT_EQ(scaled.glyphs.Find('c'), nullptr);
  EXPECT_LE(a.sourceX + a.width, scaled.width);
  EXPECT_LE(a.sourceY + a.height, scaled.height);
}

}  // namespace
}  // namespace pp::render
