/*
 * Renders three images: a HUD font atlas (digits, capital letters and two icons), a title logo and
 * a maker logo. The atlas is a grid of 16-pixel cells, 20 per row. Only the top-left 14×14 of each
 * cell is drawn, and the 2-pixel gaps are forced to black. HudFontGlyph is the only mapping from a
 * character to its cell index, and MakeHudFont uses it to place every glyph. Sprites keyed on pure
 * black treat it as transparent, so each image keeps drawn pixels just off exact black.
 */
#include "pp/databuilder/hud_pictures.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "pp/databuilder/noise.h"
#include "pp/databuilder/stroke_font.h"

namespace pp::databuilder {

namespace {

// The atlas is 20 × 16 = 320 pixels wide and 3 × 16 = 48 tall.
constexpr int kCell = 14, kPitch = 16, kPerRow = 20;

// Shader that returns one colour everywhere, for DrawStrokes calls that need a single colour.
ShaderFn Solid(Rgb c) {
  return [c](float, float) { return c; };
}

// Black that still counts as "not transparent" for a colour-keyed sprite.
constexpr Rgb kNearBlack{0.055f, 0.02f, 0.0f};

// Centres one character inside its 14-pixel cell. Glyph width is 4/6 of the cap height, so a cap
// height of 10 gives about 6.67 px and an x offset of about 3.67 px. The glyph top sits 2 px down.
void DrawHudGlyph(Image& image, char c, int cellX, int cellY) {
  TextStyle style;
  style.capHeight = 10;
  style.strokeWidth = 2.4f;
  const float glyphWidth = 4 * style.capHeight / 6;
  const float x = cellX + (kCell - glyphWidth) * 0.5f;
  const float y = cellY + 2.0f;
  const auto strokes = LayoutText(std::string(1, c), x, y, style);
  // Dark outline first, so the white letters read on any background.
  DrawStrokes(image, strokes, style.strokeWidth + 2.2f, Solid(Hex(0x3A1A08)));
  // The fill shifts from white at the glyph top to a warm tint at the baseline, 10 px lower.
  DrawStrokes(image, strokes, style.strokeWidth, [y](float, float py) {
    return Mix(Hex(0xFFFFFF), Hex(0xFFE7A8), std::clamp((py - y) / 10.0f, 0.0f, 1.0f));
  });
}

// Burger icon made of layered shapes over a dark rounded backing that shows as the outline. Each
// layer overlaps the one above it by a fraction of a pixel.
void DrawBurgerIcon(Image& image, int cx0, int cy0) {
  const float cx = cx0 + 7.0f, top = cy0 + 1.5f;
  image.FillRoundRect(cx - 6.4f, top + 1.0f, cx + 6.4f, top + 12.2f, 3.0f, Hex(0x3A1A08));
  // Top bun dome.
  image.FillEllipse(cx, top + 4.2f, 5.8f, 3.6f, [top](float, float y) {
    return Mix(Hex(0xF7B04A), Hex(0xC86A1E), std::clamp((y - top) / 5.0f, 0.0f, 1.0f));
  });
  // Squares off the lower half of the dome, from its centre line down to 5.6.
  image.FillRect(cx - 5.8f, top + 4.2f, cx + 5.8f, top + 5.6f, Hex(0xC86A1E));
  // Three pale dots are the sesame seeds on the bun.
  image.FillCircle(cx - 2.2f, top + 2.4f, 0.55f, Hex(0xFFF4D6));
  image.FillCircle(cx + 1.2f, top + 1.9f, 0.55f, Hex(0xFFF4D6));
  image.FillCircle(cx + 3.0f, top + 3.4f, 0.5f, Hex(0xFFF4D6));
  // Lettuce, cheese, patty.
  image.FillRoundRect(cx - 6.2f, top + 5.5f, cx + 6.2f, top + 7.0f, 0.7f, Hex(0x58C23A));
  image.FillRect(cx - 5.4f, top + 6.6f, cx + 5.4f, top + 7.6f, Hex(0xFFCC2E));
  image.FillRoundRect(cx - 6.0f, top + 7.4f, cx + 6.0f, top + 9.4f, 1.0f, Hex(0x6B3416));
  // Bottom bun.
  image.FillRoundRect(cx - 5.6f, top + 9.3f, cx + 5.6f, top + 11.6f, 1.1f, Hex(0xE0913A));
}

// Each white part is drawn one pixel smaller than a matching dark shape, which leaves a 1-pixel
// outline (3.9 vs 2.9, 4.3 vs 3.3, ±5.0 vs ±4.0).
void DrawChefHat(Image& image, int cx0, int cy0) {
  const float cx = cx0 + 7.0f, top = cy0 + 0.8f;
  // Vertical shading from white at the top to a grey-blue about 12 px down.
  auto white = [top](float, float y) {
    return Mix(Hex(0xFFFFFF), Hex(0xD8DCE6), std::clamp((y - top) / 12.0f, 0.0f, 1.0f));
  };
  // Outline, then the three puffs and the band.
  image.FillCircle(cx - 3.4f, top + 4.6f, 3.9f, Hex(0x3A1A08));
  image.FillCircle(cx + 3.4f, top + 4.6f, 3.9f, Hex(0x3A1A08));
  image.FillCircle(cx, top + 3.6f, 4.3f, Hex(0x3A1A08));
  image.FillRoundRect(cx - 5.0f, top + 5.5f, cx + 5.0f, top + 12.6f, 1.2f, Hex(0x3A1A08));
  image.FillCircle(cx - 3.4f, top + 4.6f, 2.9f, white);
  image.FillCircle(cx + 3.4f, top + 4.6f, 2.9f, white);
  image.FillCircle(cx, top + 3.6f, 3.3f, white);
  image.FillRoundRect(cx - 4.0f, top + 5.0f, cx + 4.0f, top + 9.4f, 0, white);
  // Red band across the bottom of the hat, overlapping the white body from 9.0 to 9.4.
  image.FillRoundRect(cx - 4.0f, top + 9.0f, cx + 4.0f, top + 11.6f, 0.6f, Hex(0xE8413A));
}

}  // namespace

int HudFontGlyph(char c) {
  if (c >= '0' && c <= '9') return 21 + (c - '0');
  if (c >= 'A' && c <= 'I') return 31 + (c - 'A');
  if (c >= 'J' && c <= 'Z') return 41 + (c - 'J');
  if (c == 'a') return 58;
  if (c == 'b') return 59;
  return -1;
}

Image MakeHudFont() {
  // Unused cells keep whatever fill the Image constructor gives them.
  Image image(kPerRow * kPitch, 3 * kPitch);
  // Converts a cell index to the pixel origin of its cell.
  auto cellOf = [](int glyph, int& x, int& y) {
    x = (glyph % kPerRow) * kPitch;
    y = (glyph / kPerRow) * kPitch;
  };
  for (char c : std::string("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ")) {
    int x, y;
    // Every character in this string has a mapping, so −1 never reaches cellOf here.
    cellOf(HudFontGlyph(c), x, y);
    DrawHudGlyph(image, c, x, y);
  }
  int x, y;
  cellOf(HudFontGlyph('a'), x, y);
  DrawBurgerIcon(image, x, y);
  cellOf(HudFontGlyph('b'), x, y);
  DrawChefHat(image, x, y);
  // Nothing may leak into the 2-pixel gaps between cells.
  for (int py = 0; py < image.Height(); ++py)
    for (int px = 0; px < image.Width(); ++px)
      if (px % kPitch >= kCell || py % kPitch >= kCell) image.At(px, py) = {};
  return image;
}

// Lays out the title one letter at a time so each letter can be moved up or down on its own. Each
// letter is drawn as a shadow, a rim, a shaded body and a gloss, in that order.
Image MakeTitleLogo() {
  Image image(536, 93);
  const std::string title = "PATTY PANIC";
  TextStyle style;
  style.capHeight = 49;
  style.strokeWidth = 12.5f;
  style.tracking = 1.5f;
  style.slant = 0.12f;
  // Width of the whole string, used only to centre the row of letters.
  const float width = TextWidth(title, style);
  // The slant leans the tops right by capHeight x slant; centre the lean.
  const float x0 = (536 - width - style.capHeight * style.slant) * 0.5f;
  const float unit = style.capHeight / 6;
  // unit = 49/6 ≈ 8.17, so each letter advances (4 + 1.5) × 8.17 ≈ 44.9 px. The space also takes
  // one advance.
  const float advance = (4 + style.tracking) * unit;
  for (size_t i = 0; i < title.size(); ++i) {
    // A little bounce: letters alternate up and down.
    const float top = 19.0f + ((i % 2) ? 3.0f : -3.0f);
    const auto strokes = LayoutText(title.substr(i, 1), x0 + advance * i, top, style);
    const float bottom = top + style.capHeight;
    // Drop shadow, dark rim, orange body with a glossy top and crust speckle.
    std::vector<Stroke> shadow = strokes;
    for (Stroke& s : shadow)
      for (Point& p : s) {
        p.x += 4;
        p.y += 5;
      }
    // Shadow and rim are 7 px wider than the body, so 3.5 px of rim shows on each side.
    DrawStrokes(image, shadow, style.strokeWidth + 7, Solid(Hex(0x2A0E04)));
    DrawStrokes(image, strokes, style.strokeWidth + 7, Solid(Hex(0x7A1E06)));
    DrawStrokes(image, strokes, style.strokeWidth, [top, bottom, i](float x, float y) {
      // t runs from 0 at 6 px above the letter top to 1 at 6 px below its bottom. Past t = 0.7 a
      // third, deeper colour blends in, reaching 0.6 weight at t = 1.
      const float t = std::clamp((y - top + 6) / (bottom - top + 12), 0.0f, 1.0f);
      Rgb base = Mix(Hex(0xFFD25A), Hex(0xF06A12), t);
      base = Mix(base, Hex(0xC8400A), std::max(0.0f, t - 0.7f) * 2.0f);
      // The noise seed changes with the letter index (17 + i), so each letter gets its own grain
      // pattern.
      const float grain = Fbm(x * 0.35f, y * 0.35f, 17 + i, 3);
      base = base * (0.86f + 0.28f * grain);
      // Halving and truncating the coordinates before hashing makes each speck fill a 2×2 pixel
      // block. Blocks whose hash is above 0.985 get a pale speck.
      const float speck = HashUnit(static_cast<std::uint32_t>(x * 0.5f),
                                   static_cast<std::uint32_t>(y * 0.5f), 99);
      if (speck > 0.985f) base = Mix(base, Hex(0xFFF1C8), 0.7f);
      return base;
    });
    // Gloss: a soft light band in the upper part of each stroke.
    std::vector<Stroke> gloss = strokes;
    for (Stroke& s : gloss)
      for (Point& p : s) {
        p.x -= 1.5f;
        p.y -= 2.5f;
      }
    // Gloss is thinner (0.35× the stroke), shifted up and left, and drawn at 0.55 opacity.
    DrawStrokes(image, gloss, style.strokeWidth * 0.35f, Solid(Hex(0xFFF3C4)), 0.55f);
  }
  // Keep pure black only where nothing was drawn: the sprite keys on it.
  for (int y = 0; y < image.Height(); ++y)
    for (int x = 0; x < image.Width(); ++x) {
      // A pixel whose brightest channel is almost zero becomes exact black, so it is keyed out. A
      // drawn pixel dimmer than kNearBlack.r is pulled halfway to kNearBlack, which keeps its red
      // channel at 0.0275 or more, so it stays visible.
      Rgb& p = image.At(x, y);
      const float m = std::max({p.r, p.g, p.b});
      if (m > 0 && m < 1.5f / 255) p = {};
      else if (m > 0 && m < kNearBlack.r) p = Mix(p, kNearBlack, 0.5f);
    }
  return image;
}

// Maker logo: a glow, a ringed disc with three swooshes, and a two-line caption, all centred on x
// = 140.
Image MakeMakerLogo() {
  Image image(280, 150);
  // Night-blue glow fading to black at the edges, so the sprite's rectangle
  // vanishes into the black intro screen.
  image.Paint([](float x, float y) {
    // Elliptical distance from (140, 66) with radii 150 and 90. The glow is (1 − d)², which is
    // zero wherever d ≥ 1 and fades faster than a linear falloff.
    const float d = std::hypot((x - 140) / 150, (y - 66) / 90);
    const float glow = std::clamp(1.0f - d, 0.0f, 1.0f);
    return Hex(0x0B2A4A) * (glow * glow);
  });
  // Emblem: a disc with three wind swooshes.
  const float cx = 140, cy = 58, r = 38;
  // Light disc 3 px larger than the emblem, which shows as its rim.
  image.FillCircle(cx, cy, r + 3, Hex(0x9FE8FF));
  image.FillCircle(cx, cy, r, [cy, r](float, float y) {
    return Mix(Hex(0x2FA8E0), Hex(0x123C8C), std::clamp((y - cy + r) / (2 * r), 0.0f, 1.0f));
  });
  for (int k = 0; k < 3; ++k) {
    Stroke swoosh;
    // Swooshes start 16 px above cy and are 15 px apart. Each has 25 points spanning 56 px, shifts
    // 4 px further left per k, and follows a 4.5 px sine wave that rises 3 px overall.
    const float yy = cy - 16 + k * 15;
    for (int s = 0; s <= 24; ++s) {
      const float t = s / 24.0f;
      const float x = cx - 30 + t * 56 - k * 4;
      const float y = yy + std::sin(t * 5.2f + k) * 4.5f - t * 3;
      swoosh.push_back({x, y});
    }
    // Curl at the end of each swoosh.
    const Point end = swoosh.back();
    // Curl: points on a circle of radius 5 whose top touches the swoosh end, since −1.57 is about
    // −π/2. Starting at s = 1 avoids repeating the end point, and the sweep reaches about 2.93
    // rad.
    for (int s = 1; s <= 10; ++s) {
      const float a = -1.57f + s * 0.45f;
      swoosh.push_back({end.x + 5 * std::cos(a) - 0, end.y + 5 + 5 * std::sin(a)});
    }
    // Swoosh widths are 5.5, 4.5 and 3.5 px, thinning downward.
    DrawStrokes(image, {swoosh}, 5.5f - k, Solid(Hex(0xFFFFFF)));
  }
  TextStyle style;
  style.capHeight = 17;
  style.strokeWidth = 4.2f;
  style.tracking = 2.2f;
  const std::string name = "ZEPHYRIX";
  // Left edge chosen so the name's measured width is centred on x = 140.
  const float nameX = 140 - TextWidth(name, style) * 0.5f;
  const auto strokes = LayoutText(name, nameX, 106, style);
  DrawStrokes(image, strokes, style.strokeWidth + 3, Solid(Hex(0x06182E)));
  DrawStrokes(image, strokes, style.strokeWidth, [](float, float y) {
    // Shades from white at the cap top (y = 106) to light blue at the baseline, 17 px lower.
    return Mix(Hex(0xFFFFFF), Hex(0x8FD8FF), std::clamp((y - 106) / 17, 0.0f, 1.0f));
  });
  TextStyle small;
  small.capHeight = 7;
  small.strokeWidth = 1.6f;
  small.tracking = 3.0f;
  // Small caption centred under the name.
  DrawTextCentred(image, "GAMES", 140, 131, small, Hex(0x7FB8E0));
  return image;
}

}  // namespace pp::databuilder
