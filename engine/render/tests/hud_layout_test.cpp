#include "pp/render/hud_layout.h"

#include <gtest/gtest.h>

#include "pp/text/bitmap_font.h"

namespace pp::render {
namespace {

TEST(SpriteRectTest, CentredOnPositionAndScaled) {
  engine::HUDSprite fade;
  fade.Position = {320, 240, 0};
  fade.Width = 640;
  fade.Height = 480;
  EXPECT_EQ(SpriteRect(fade), (PixelRect{0, 0, 640, 480}));
  engine::HUDSprite logo;
  logo.Position = {160, 50, 0};
  logo.Width = 268;
  logo.Height = 46.5f;
  logo.Scale = {2, 1, 1};
  EXPECT_EQ(SpriteRect(logo), (PixelRect{-108, 26.75f, 536, 46.5f}));
}

struct Placement {
  const char* name;
  const char* text;
  engine::HorizontalAlignment alignment;
  engine::VerticalLayout layout;
  glm::vec2 position;
  glm::vec2 scale;
  PixelRect first;  // where the first drawn glyph lands
  std::size_t glyphs;
};

class PlaceTextTest : public ::testing::TestWithParam<Placement> {};

TEST_P(PlaceTextTest, PlacesTheFirstGlyph) {
  const Placement& p = GetParam();
  const text::BitmapFont font;  // 14 x 14 cells, 2 pixels between lines
  engine::HUDText hud;
  hud.Text = p.text;
  hud.Alignment = p.alignment;
  hud.Layout = p.layout;
  hud.Position = {p.position, 0};
  hud.Scale = {p.scale, 1};
  const std::vector<PlacedGlyph> glyphs = PlaceText(hud, font.Glyphs(), {hud.Scale.x, hud.Scale.y});
  ASSERT_EQ(glyphs.size(), p.glyphs);
  EXPECT_EQ(glyphs[0].dest, p.first);
}

// Keeps test names and their listings short.
void PrintTo(const Placement& placement, std::ostream* out) { *out << placement.name; }

std::string PlacementName(const ::testing::TestParamInfo<Placement>& info) {
  return info.param.name;
}

using HA = engine::HorizontalAlignment;
using VL = engine::VerticalLayout;
INSTANTIATE_TEST_SUITE_P(
    Layouts, PlaceTextTest,
    ::testing::Values(
        // Score at (10, 10), scale 2, left/top: "0" is glyph 21.
        Placement{"ScoreScaled", "0", HA::Left, VL::Top, {10, 10}, {2, 2}, {10, 10, 28, 28}, 1},
        // The day caption centred on the screen: "DAY 1" is 5 cells (the
        // space draws nothing but advances), 70 x 14.
        Placement{"DayCaptionCentred", "DAY 1", HA::Center, VL::Center, {320, 240}, {1, 1}, {285, 233, 14, 14}, 4},
        // At 320 x 240 the same caption is half the size around (160, 120).
        Placement{"DayCaptionAtQuarterScreen", "DAY 1", HA::Center, VL::Center, {160, 120}, {0.5f, 0.5f}, {143, 117, 7, 7}, 4},
        // A position between pixels: the corner is rounded to the nearest.
        Placement{"BetweenPixels", "A", HA::Center, VL::Center, {320.4f, 240.6f}, {1, 1}, {313, 234, 14, 14}, 1},
        Placement{"RightBottom", "GAME", HA::Right, VL::Bottom, {630, 470}, {1, 1}, {574, 456, 14, 14}, 4},
        // Second line: LF then CR, 14 + 2 pixels down.
        Placement{"SecondLine", "\n\rB", HA::Left, VL::Top, {0, 0}, {1, 1}, {0, 16, 14, 14}, 1},
        // Characters without a glyph advance by one cell.
        Placement{"MissingGlyphsAdvance", "x-Z", HA::Left, VL::Top, {0, 0}, {1, 1}, {28, 0, 14, 14}, 1}),
    PlacementName);

TEST(PlaceTextTest, SourceRectangleIsTheGlyphCell) {
  const text::BitmapFont font;
  engine::HUDText hud;
  hud.Text = "D";  // glyph 34: column 14, row 1
  const std::vector<PlacedGlyph> glyphs = PlaceText(hud, font.Glyphs(), {hud.Scale.x, hud.Scale.y});
  ASSERT_EQ(glyphs.size(), 1u);
  EXPECT_EQ(glyphs[0].sourceX, 14 * 16);
  EXPECT_EQ(glyphs[0].sourceY, 16);
  EXPECT_EQ(glyphs[0].sourceWidth, 14);
  EXPECT_EQ(glyphs[0].sourceHeight, 14);
}

}  // namespace
}  // namespace pp::render
