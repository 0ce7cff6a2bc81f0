// The pictures: HUD logos and font, and the order-board icons the game
// trims and swaps at run time.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "pp/databuilder/hud_pictures.h"
#include "pp/databuilder/textures.h"

namespace pp::databuilder {
namespace {

bool IsBlack(const Rgb& c) { return c.r == 0 && c.g == 0 && c.b == 0; }

TEST(HudPictures, HaveTheSizesTheHudLaysOut) {
  EXPECT_EQ(MakeTitleLogo().Width(), 536);
  EXPECT_EQ(MakeTitleLogo().Height(), 93);
  EXPECT_EQ(MakeMakerLogo().Width(), 280);
  EXPECT_EQ(MakeMakerLogo().Height(), 150);
  EXPECT_EQ(MakeHudFont().Width(), 320);
  EXPECT_EQ(MakeHudFont().Height(), 48);
}

TEST(HudPictures, TitleLogoKeysOnItsTopLeftBlackAndIsOrange) {
  const Image logo = MakeTitleLogo();
  const auto rgb = logo.ToRgb8();
  ASSERT_EQ(rgb[0] | rgb[1] | rgb[2], 0);  // the transparent colour
  long lettering = 0;
  double r = 0, g = 0, b = 0;
  for (size_t i = 0; i < rgb.size(); i += 3) {
    if ((rgb[i] | rgb[i + 1] | rgb[i + 2]) == 0) continue;
    ++lettering;
    r += rgb[i];
    g += rgb[i + 1];
    b += rgb[i + 2];
  }
  EXPECT_GT(lettering, 536 * 93 / 5);
  EXPECT_GT(r, g);  // orange: red over green over blue
  EXPECT_GT(g, b);
  // The border stays transparent all round, so no edge shows.
  for (int x = 0; x < logo.Width(); ++x) {
    EXPECT_TRUE(IsBlack(logo.At(x, 0)));
    EXPECT_TRUE(IsBlack(logo.At(x, logo.Height() - 1)));
  }
}

TEST(HudPictures, FontHasGlyphsExactlyInItsMappedCells) {
  const Image font = MakeHudFont();
  auto cellInk = [&font](int glyph) {
    int ink = 0;
    const int x0 = (glyph % 20) * 16, y0 = (glyph / 20) * 16;
    for (int y = y0; y < y0 + 14; ++y)
      for (int x = x0; x < x0 + 14; ++x) ink += !IsBlack(font.At(x, y));
    return ink;
  };
  const std::string mapped = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZab";
  for (char c : mapped) EXPECT_GT(cellInk(HudFontGlyph(c)), 20) << c;
  for (int glyph = 0; glyph < 60; ++glyph) {
    bool used = false;
    for (char c : mapped) used |= HudFontGlyph(c) == glyph;
    if (!used) {
      EXPECT_EQ(cellInk(glyph), 0) << "glyph " << glyph;
    }
  }
  for (int y = 0; y < font.Height(); ++y)
    for (int x = 0; x < font.Width(); ++x)
      if (x % 16 >= 14 || y % 16 >= 14) {
        ASSERT_TRUE(IsBlack(font.At(x, y))) << x << "," << y;
      }
  EXPECT_EQ(HudFontGlyph('0'), 21);
  EXPECT_EQ(HudFontGlyph('I'), 39);
  EXPECT_EQ(HudFontGlyph('J'), 41);
  EXPECT_EQ(HudFontGlyph('Z'), 57);
  EXPECT_EQ(HudFontGlyph(' '), -1);
}

// Pixel rectangle of a texture-coordinate rectangle on the board picture.
struct PixelBox {
  int x0, y0, x1, y1;
};
PixelBox ToPixels(const UvRect& r) {
  return {static_cast<int>(std::lround(r.s0 * kBoardPictureWidth)),
          static_cast<int>(std::lround((1 - r.t1) * kBoardPictureHeight)),
          static_cast<int>(std::lround(r.s1 * kBoardPictureWidth)),
          static_cast<int>(std::lround((1 - r.t0) * kBoardPictureHeight))};
}

TEST(BoardPicture, IconMarginsHoldOnlyTheIconBackground) {
  // The game trims kIconMarginS and kIconMarginT off every icon quad; what
  // the trim removes must be plain background, so no part of an icon is
  // cut and no neighbour shows.
  const Image board = MakeBoardTexture();
  for (int icon = 0; icon < kIconCount; ++icon) {
    const UvRect area = IconRect(icon);
    const PixelBox outer = ToPixels(area);
    const PixelBox inner = ToPixels({area.s0 + kIconMarginS, area.t0 + kIconMarginT,
                                     area.s1 - kIconMarginS, area.t1 - kIconMarginT});
    ASSERT_GE(inner.x0 - outer.x0, 5) << icon;
    ASSERT_GE(inner.y0 - outer.y0, 8) << icon;
    const Rgb background = board.At(outer.x0, outer.y0);
    for (int y = outer.y0; y < outer.y1; ++y)
      for (int x = outer.x0; x < outer.x1; ++x) {
        if (x >= inner.x0 && x < inner.x1 && y >= inner.y0 && y < inner.y1) continue;
        const Rgb p = board.At(x, y);
        ASSERT_NEAR(p.r, background.r, 1.0 / 255) << "icon " << icon << " at " << x << "," << y;
        ASSERT_NEAR(p.g, background.g, 1.0 / 255);
        ASSERT_NEAR(p.b, background.b, 1.0 / 255);
      }
  }
}

TEST(BoardPicture, IconsShowWhatTheirNumbersMean) {
  const Image board = MakeBoardTexture();
  // The lamp's glass beside the belt number in its middle.
  auto centre = [&board](int icon) {
    const PixelBox b = ToPixels(IconRect(icon));
    return board.At(b.x0 + (b.x1 - b.x0) * 3 / 10, (b.y0 + b.y1) / 2);
  };
  auto corner = [&board](int icon) {
    const PixelBox b = ToPixels(IconRect(icon));
    return board.At(b.x0 + 1, b.y0 + 1);
  };
  auto brightness = [](Rgb c) { return c.r + c.g + c.b; };
  for (int belt = 0; belt < 3; ++belt) {
    const Rgb color = BeltColor(belt);
    for (bool highlighted : {false, true}) {
      const Rgb off = centre(LampIcon(belt, false, highlighted));
      const Rgb on = centre(LampIcon(belt, true, highlighted));
      EXPECT_GT(brightness(on), brightness(off) + 0.8f) << belt;  // lit lamps glow
    }
    // A lamp of belt b is tinted with b's colour: its strongest channel.
    const Rgb off = centre(LampIcon(belt, false, false)) - Rgb{};
    const float strongest = std::max({color.r, color.g, color.b});
    const float tint = strongest == color.r ? off.r : strongest == color.g ? off.g : off.b;
    EXPECT_GE(tint, std::max({off.r, off.g, off.b}) - 1e-6f) << belt;
    // Highlighted icons blink against the plain ones: another background.
    EXPECT_GT(std::fabs(brightness(corner(LampIcon(belt, false, true))) -
                        brightness(corner(LampIcon(belt, false, false)))), 0.5f);
  }
  for (int kind = 0; kind < 3; ++kind)
    EXPECT_GT(std::fabs(brightness(corner(MeatIcon(kind, true))) -
                        brightness(corner(MeatIcon(kind, false)))), 0.5f);
  // The three meat kinds look different from each other.
  EXPECT_GT(std::fabs(brightness(centre(0)) - brightness(centre(1))), 0.3f);
  EXPECT_GT(std::fabs(brightness(centre(1)) - brightness(centre(2))), 0.3f);
}

// Luminance of an icon's inner area, scaled to mean 0 and spread 1: what a
// player who cannot tell the belts' colours apart still sees of it.
std::vector<float> ShapeOf(const Image& board, int icon) {
  const UvRect area = IconRect(icon);
  const PixelBox inner = ToPixels({area.s0 + kIconMarginS, area.t0 + kIconMarginT,
                                   area.s1 - kIconMarginS, area.t1 - kIconMarginT});
  std::vector<float> shape;
  for (int y = inner.y0; y < inner.y1; ++y)
    for (int x = inner.x0; x < inner.x1; ++x) {
      const Rgb p = board.At(x, y);
      shape.push_back(0.3f * p.r + 0.59f * p.g + 0.11f * p.b);
    }
  float mean = 0, spread = 0;
  for (float v : shape) mean += v;
  mean /= static_cast<float>(shape.size());
  for (float v : shape) spread += (v - mean) * (v - mean);
  spread = std::sqrt(spread / static_cast<float>(shape.size()));
  for (float& v : shape) v = (v - mean) / spread;
  return shape;
}

TEST(BoardPicture, LampIconsTellTheBeltsApartWithoutTheirColors) {
  // Each lamp carries its belt's number: in luminance alone, scaled alike,
  // the lamps of two belts still differ where the numbers are. (Lamps that
  // differ only in colour come out the same here.)
  const Image board = MakeBoardTexture();
  for (bool on : {false, true})
    for (bool highlighted : {false, true})
      for (int a = 0; a < 3; ++a)
        for (int b = a + 1; b < 3; ++b) {
          const std::vector<float> first = ShapeOf(board, LampIcon(a, on, highlighted));
          const std::vector<float> second = ShapeOf(board, LampIcon(b, on, highlighted));
          int differing = 0;
          for (std::size_t i = 0; i < first.size(); ++i)
            if (std::fabs(first[i] - second[i]) > 1.0f) ++differing;
          EXPECT_GT(differing, 150) << "belts " << a << " and " << b << (on ? ", lit" : ", dim")
                                    << (highlighted ? ", highlighted" : "");
        }
}

}  // namespace
}  // namespace pp::databuilder
