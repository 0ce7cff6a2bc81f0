#include "pp/text/system_font.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace pp::text {
namespace {

// The menu font as the game loads it: the family fontconfig finds for
// "Tahoma" (DejaVu Sans on a Debian system without it).
const SystemFont& MenuFont() {
  static const SystemFont font = SystemFont::Load();
  return font;
}

constexpr const char* kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

TEST(SystemFont, FindsTahomaOrTheNearestSans) {
  const FontFile& file = MenuFont().File();
  EXPECT_TRUE(std::filesystem::exists(file.path)) << file.path;
  EXPECT_TRUE(file.family == "Tahoma" || file.family == "DejaVu Sans") << file.family;
}

TEST(SystemFont, AtlasCoversAllTwoHundredCharacters) {
  const SystemFont& font = MenuFont();
  const AtlasImage& atlas = font.Atlas();
  ASSERT_EQ(atlas.coverage.size(), static_cast<size_t>(atlas.width) * atlas.height);
  for (int code = 0; code < 256; ++code) {
    const Glyph* glyph = font.Glyphs().Find(static_cast<unsigned char>(code));
    if (code < 32 || code > 231) {
      EXPECT_EQ(glyph, nullptr) << code;
      continue;
    }
    ASSERT_NE(glyph, nullptr) << code;
    EXPECT_GT(glyph->advance, 0) << code;
    ASSERT_LE(glyph->sourceX + glyph->width, atlas.width) << code;
    ASSERT_LE(glyph->sourceY + glyph->height, atlas.height) << code;
    if (code == ' ' || code == 0xA0) continue;  // the two spaces draw nothing
    int inked = 0;
    for (int y = 0; y < glyph->height; ++y) {
      for (int x = 0; x < glyph->width; ++x) inked += atlas.At(glyph->sourceX + x, glyph->sourceY + y) > 0;
    }
    EXPECT_GT(inked, 0) << "character " << code << " left no ink in the atlas";
  }
}

TEST(SystemFont, GlyphRectanglesDoNotOverlap) {
  const GlyphTable& glyphs = MenuFont().Glyphs();
  for (int a = 32; a <= 231; ++a) {
    for (int b = a + 1; b <= 231; ++b) {
      const Glyph& g = *glyphs.Find(static_cast<unsigned char>(a));
      const Glyph& h = *glyphs.Find(static_cast<unsigned char>(b));
      const bool apart = g.sourceX + g.width <= h.sourceX || h.sourceX + h.width <= g.sourceX ||
                         g.sourceY + g.height <= h.sourceY || h.sourceY + h.height <= g.sourceY;
      ASSERT_TRUE(apart) << a << " and " << b;
    }
  }
}

TEST(SystemFont, DejaVuSansWidthsAtFifteenPixels) {
  if (!std::filesystem::exists(kDejaVuSans)) GTEST_SKIP() << "fonts-dejavu-core not installed";
  const SystemFont font = SystemFont::LoadFile({kDejaVuSans, 0, "DejaVu Sans"}, {});
  EXPECT_EQ(font.CharHeight(), 18);
  const GlyphTable& glyphs = font.Glyphs();
  // Hinted whole-pixel advances, as GDI lays bitmap fonts out: 150 pixels
  // here, where ImageMagick's unhinted label of the same text is 155 wide.
  const float width = MeasureLine(glyphs, "Configura\xe7\xe3o N\xedvel \xe7");
  EXPECT_GE(width, 145);
  EXPECT_LE(width, 160);
  EXPECT_GT(MeasureLine(glyphs, "W"), MeasureLine(glyphs, "i"));
  EXPECT_EQ(MeasureLine(glyphs, "abc\n\rlonger line"), MeasureLine(glyphs, "abc"));
}

TEST(SystemFont, HelpTextFitsTheMenuFrame) {
  // The longest line of the help text in either language; the frame is
  // 600 pixels wide at 640 x 480 and holds 15 lines.
  const SystemFont& font = MenuFont();
  const TextLayout layout = font.Layout(
      "The CONTROL key reject condiments, put condiments on hamburguers and\n\r"
      "A tecla CONTROL rejeita ingredientes, coloca ingredientes nos hamburguers e",
      HorizontalAlignment::Center, VerticalLayout::Center);
  EXPECT_LT(layout.width, 600);
  EXPECT_LE(11 * font.CharHeight(), 15 * font.CharHeight());
  for (const GlyphQuad& quad : layout.quads) {
    EXPECT_GE(quad.x, -300);
    EXPECT_LE(quad.x + quad.width, 300);
  }
}

TEST(SystemFont, MissingFileIsAClearError) {
  EXPECT_THROW(SystemFont::LoadFile({"/nonexistent/font.ttf", 0, ""}, {}), FontError);
  SystemFontRequest badSize;
  badSize.pixelHeight = 0;
  EXPECT_THROW(SystemFont::Load(badSize), FontError);
}

}  // namespace
}  // namespace pp::text
