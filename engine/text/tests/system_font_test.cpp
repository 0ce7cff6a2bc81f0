#include "pp/text/system_font.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <tuple>
#include <vector>
#include <unistd.h>

namespace pp::text {
namespace {

namespace fs = std::filesystem;

// The face the game ships beside its data file, taken from Debian's package.
constexpr const char* kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// The menu font as the game loads it: Tahoma where the system has it, else
// the face it ships.
const SystemFont& MenuFont() {
  static const SystemFont font = SystemFont::LoadWithFallbacks({}, kDejaVuSans);
  return font;
}

TEST(SystemFont, FindsTahomaOrTheShippedFace) {
  const FontFile& file = MenuFont().File();
  EXPECT_TRUE(fs::exists(file.path)) << file.path;
  EXPECT_TRUE(file.family == "Tahoma" || file.family == "DejaVu Sans") << file.family;
}

// Runs `check` in a process of its own whose fontconfig knows only the
// fonts in `fonts` (a folder; none when empty): fontconfig reads its
// configuration once, at the first lookup of a process.
void WithOnlyTheseFonts(const std::vector<fs::path>& fonts, void (*check)()) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        const fs::path folder = fs::temp_directory_path() / ("pp_fonts_" + std::to_string(::getpid()));
        fs::create_directories(folder / "fonts");
        for (const fs::path& font : fonts) fs::copy_file(font, folder / "fonts" / font.filename());
        std::ofstream(folder / "fonts.conf")
            << "<?xml version=\"1.0\"?>\n<fontconfig><dir>" << (folder / "fonts").string()
            << "</dir><cachedir>" << (folder / "cache").string() << "</cachedir></fontconfig>\n";
        ::setenv("FONTCONFIG_FILE", (folder / "fonts.conf").c_str(), 1);
        check();
        fs::remove_all(folder);
        std::exit(::testing::Test::HasFailure() ? 1 : 0);
      },
      ::testing::ExitedWithCode(0), "");
}

void ExpectTheShippedFace() {
  const SystemFont font = SystemFont::LoadWithFallbacks({}, kDejaVuSans);
  EXPECT_EQ(font.File().family, "DejaVu Sans");
  EXPECT_EQ(font.File().path, kDejaVuSans);
  EXPECT_NE(font.Glyphs().Find('A'), nullptr);
}

TEST(SystemFont, ShippedFaceWhereTheSystemHasNoFontAtAll) {
  WithOnlyTheseFonts({}, ExpectTheShippedFace);
}

TEST(SystemFont, ShippedFaceWhereTheDefaultSansIsAnotherFace) {
  WithOnlyTheseFonts({"/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf",
                      "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf"},
                     ExpectTheShippedFace);
}

TEST(SystemFont, NoFontAnywhereStillGivesAFontThatDrawsNothing) {
  WithOnlyTheseFonts({}, [] {
    const SystemFont font = SystemFont::LoadWithFallbacks({}, "/nonexistent/DejaVuSans.ttf");
    EXPECT_EQ(font.CharHeight(), 15);
    EXPECT_EQ(font.Glyphs().Find('A'), nullptr);
    const TextLayout layout = font.Layout("Fatal error");
    EXPECT_TRUE(layout.quads.empty());
    EXPECT_EQ(layout.lines, 1);
    EXPECT_TRUE(font.AtScale(0.5f, 0.5f).Layout("Fatal error").quads.empty());
  });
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

// At every layout the menu's frame is 600 pixels at 640 x 480 scaled by
// the screen's width, and the help text is drawn with the font rasterised
// at its scale, whose whole-pixel advances must not push the text out.
TEST(SystemFont, HelpTextFitsTheMenuFrameAtEveryScale) {
  // The longest line of the help text in either language.
  const std::string_view lines =
      "The CONTROL key reject condiments, put condiments on hamburguers and\n\r"
      "A tecla CONTROL rejeita ingredientes, coloca ingredientes nos hamburguers e";
  for (const float scale : {1.0f, 0.5f, 1.25f, 1.6f}) {
    const SystemFont font = MenuFont().AtScale(scale, scale);
    const TextLayout layout = font.Layout(lines, HorizontalAlignment::Center, VerticalLayout::Center);
    const float halfFrame = 300 * scale;
    EXPECT_LE(layout.width, 2 * halfFrame) << scale;
    for (const GlyphQuad& quad : layout.quads) {
      EXPECT_GE(quad.x, -halfFrame) << scale;
      EXPECT_LE(quad.x + quad.width, halfFrame) << scale;
    }
  }
}

// A text drawn at a scale gets the glyphs of the font at the size it shows:
// at 1.6 (1024 x 768) those of the 24-pixel font, pixel for pixel. Lines
// stay as far apart as the scaled font's, so a block keeps its height.
TEST(SystemFont, AtScaleRasterisesAtTheDrawnSize) {
  const SystemFont& font = MenuFont();
  for (const int pixels : {12, 24, 192}) {  // 192: an 8192 x 6144 screen, a wider atlas
    const float scale = static_cast<float>(pixels) / 15.0f;
    const SystemFont sized = font.AtScale(scale, scale);
    SystemFontRequest request;
    request.pixelHeight = pixels;
    const SystemFont direct = SystemFont::LoadFile(font.File(), request);
    EXPECT_EQ(sized.Atlas().coverage, direct.Atlas().coverage) << pixels;
    for (int code = 32; code <= 231; ++code) {
      const Glyph& a = *sized.Glyphs().Find(static_cast<unsigned char>(code));
      const Glyph& b = *direct.Glyphs().Find(static_cast<unsigned char>(code));
      ASSERT_EQ(std::tie(a.sourceX, a.sourceY, a.width, a.height, a.offsetX, a.offsetY, a.advance),
                std::tie(b.sourceX, b.sourceY, b.width, b.height, b.offsetX, b.offsetY, b.advance))
          << pixels << " " << code;
    }
    EXPECT_FLOAT_EQ(sized.Glyphs().lineHeight, font.Glyphs().lineHeight * scale);
  }
  // A window too small to read still gets glyphs, of one pixel at least.
  EXPECT_NE(font.AtScale(0.01f, 0.01f).Glyphs().Find('H'), nullptr);
}

TEST(SystemFont, MissingFileIsAClearError) {
  EXPECT_THROW(SystemFont::LoadFile({"/nonexistent/font.ttf", 0, ""}, {}), FontError);
  SystemFontRequest badSize;
  badSize.pixelHeight = 0;
  EXPECT_THROW(SystemFont::Load(badSize), FontError);
}

}  // namespace
}  // namespace pp::text
