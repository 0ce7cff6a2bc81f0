// "deco.bmp": the signs, labels and posters that make the hall a burger
// factory rather than a set of boxes.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

#include "pp/databuilder/food_icons.h"
#include "pp/databuilder/noise.h"
#include "pp/databuilder/stroke_font.h"
#include "pp/databuilder/textures.h"

namespace pp::databuilder {

namespace {

// Size of the decoration atlas in pixels. Every box in BoxOf lies inside it.
constexpr int kWidth = 512, kHeight = 1024;

// A pixel rectangle given by its top-left corner plus width and height.
struct Box {
  float x, y, w, h;
  float Cx() const { return x + w / 2; }
  float Cy() const { return y + h / 2; }
};

// Fixed atlas layout in which no two boxes overlap. The banner fills the top 128 rows, the menu
// fills the last 256, and the strip x 128 to 256, y 704 to 768 is not used by any box. Count and
// any other value fall through to a 1 x 1 box at the origin.
Box BoxOf(Deco d) {
  switch (d) {
    case Deco::Banner: return {0, 0, 512, 128};
    case Deco::BeltSign0: return {0, 128, 128, 128};
    case Deco::BeltSign1: return {128, 128, 128, 128};
    case Deco::BeltSign2: return {256, 128, 128, 128};
    case Deco::Clock: return {384, 128, 128, 128};
    case Deco::KetchupLabel: return {0, 256, 256, 64};
    case Deco::MustardLabel: return {256, 256, 256, 64};
    case Deco::Mascot: return {0, 320, 128, 192};
    case Deco::SafetySign: return {128, 320, 128, 192};
    case Deco::RecycleSign: return {256, 320, 128, 128};
    case Deco::HotSign: return {384, 320, 128, 64};
    case Deco::BunsSign: return {384, 384, 128, 64};
    case Deco::Heater: return {256, 448, 128, 64};
    case Deco::Vent: return {384, 448, 64, 64};
    case Deco::Hatch: return {448, 448, 64, 64};
    case Deco::Window: return {0, 512, 128, 256};
    case Deco::EmployeeSign: return {128, 512, 128, 192};
    case Deco::TomatoTank: return {256, 512, 256, 64};
    case Deco::LettuceTank: return {256, 576, 256, 64};
    case Deco::CheeseTank: return {256, 640, 256, 64};
    case Deco::OnionTank: return {256, 704, 256, 64};
    case Deco::Menu: return {0, 768, 512, 256};
    case Deco::Count: break;
  }
  return {0, 0, 1, 1};
}

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
ShaderFn Solid(Rgb c) {
  return [c](float, float) { return c; };
}

// Centres the text on cx and draws a copy shifted right by 0.35 and down by 0.45 stroke widths
// first, so the coloured text lands on top. For example, a stroke width of 7 gives a shadow offset
// of 2.45 by 3.15 px.
void ShadowedText(Image& im, const std::string& text, float cx, float y,
                  const TextStyle& style, Rgb color, Rgb shadow) {
  const auto strokes = LayoutText(text, cx - TextWidth(text, style) / 2, y, style);
  auto moved = strokes;
  for (auto& s : moved)
    for (auto& p : s) {
      p.x += style.strokeWidth * 0.35f;
      p.y += style.strokeWidth * 0.45f;
    }
  DrawStrokes(im, moved, style.strokeWidth, Solid(shadow));
  DrawStrokes(im, strokes, style.strokeWidth, Solid(color));
}

void PaintBanner(Image& im, Box b) {
  // Red and cream awning stripes behind a cream plate with the name.
  im.FillRect(b.x, b.y, b.x + b.w, b.y + b.h, [b](float x, float y) {
    // Stripes are 32 px wide, alternating from red at the box's left edge, which gives 16 stripes
    // across 512 px.
    const bool stripe = static_cast<int>((x - b.x) / 32) % 2 == 0;
    Rgb c = stripe ? Hex(0xD6352B) : Hex(0xF6E7C8);
    // The stripes darken from full brightness at the top to 0.8 at the bottom.
    return c * (0.8f + 0.2f * Clamp01(1 - (y - b.y) / b.h));
  });
  // The dark plate sits 4 px outside the cream one, so it shows as a border around it.
  im.FillRoundRect(b.x + 20, b.y + 14, b.x + b.w - 20, b.y + b.h - 14, 18, Hex(0x2A0E06));
  im.FillRoundRect(b.x + 24, b.y + 18, b.x + b.w - 24, b.y + b.h - 18, 15, [b](float, float y) {
    return Mix(Hex(0xFFF4DA), Hex(0xF2D49A), Clamp01((y - b.y - 18) / (b.h - 36)));
  });
  TextStyle big;
  big.capHeight = 44;
  big.strokeWidth = 11;
  big.tracking = 1.5f;
  big.slant = 0.1f;
  const std::string name = "PATTY PANIC";
  // "PATTY PANIC" measures (11 * 5.5 - 1.5) * 44 / 6 ≈ 433 px, which fits the 464 px cream plate.
  // The slant moves cap tops 4.4 px right, and the start is set 3 px left of centre.
  const auto strokes = LayoutText(name, b.Cx() - TextWidth(name, big) / 2 - 3, b.y + 26, big);
  // The outline is drawn first, 6 px wider (3 px on each side), and the gradient fill goes over
  // it.
  DrawStrokes(im, strokes, big.strokeWidth + 6, Solid(Hex(0x7A1E06)));
  DrawStrokes(im, strokes, big.strokeWidth, [b](float, float y) {
    // The gradient spans the 48 rows from b.y + 24, which covers the 44 px caps that start at b.y
    // + 26.
    return Mix(Hex(0xFFC94A), Hex(0xE8561A), Clamp01((y - b.y - 24) / 48));
  });
  TextStyle small;
  small.capHeight = 9;
  small.strokeWidth = 2.4f;
  small.tracking = 2.6f;
  DrawTextCentred(im, "BURGER FACTORY", b.Cx(), b.y + 90, small, Hex(0x7A1E06));
}

void PaintBeltSign(Image& im, Box b, int belt) {
  const Rgb color = BeltColor(belt);
  im.FillRect(b.x, b.y, b.x + b.w, b.y + b.h, Hex(0x1B1D22));
  // The white disc is 7 px larger in radius than the coloured one, which leaves a white ring.
  im.FillCircle(b.Cx(), b.Cy(), 60, Hex(0xF4F4F0));
  im.FillCircle(b.Cx(), b.Cy(), 53, [&](float, float y) {
    return Mix(color * 1.15f, color * 0.75f, Clamp01((y - b.y) / b.h));
  });
  // The number itself is geometry in front of the sign (factory_machines.cpp),
  // so that it shows with textures off as well; its shadow is painted here.
  TextStyle s;
  s.capHeight = 58;
  s.strokeWidth = 13;
  const std::string number = std::to_string(belt + 1);
  // Uses the same offset as ShadowedText for a stroke width of 13 (4.55 by 5.85 px), and b.Cy() -
  // 29 centres the 58 px caps. Only this shadow is painted.
  const auto strokes =
      LayoutText(number, b.Cx() - TextWidth(number, s) / 2 + s.strokeWidth * 0.35f,
                 b.Cy() - 29 + s.strokeWidth * 0.45f, s);
  DrawStrokes(im, strokes, s.strokeWidth, Solid(color * 0.45f));
}

void PaintClock(Image& im, Box b) {
  im.FillRect(b.x, b.y, b.x + b.w, b.y + b.h, Hex(0x1B1D22));
  im.FillCircle(b.Cx(), b.Cy(), 62, Hex(0xC8342A));
  im.FillCircle(b.Cx(), b.Cy(), 54, Hex(0xFBF7EC));
  for (int k = 0; k < 12; ++k) {
    // Each step is 0.5236 rad, about 30 degrees. Since y points down, k = 0 is at three o'clock
    // and k = 3 at six o'clock.
    const float a = k * 0.5236f;
    // Every third tick starts 5 px further in and is drawn 5 px thick instead of 3.
    const float r0 = k % 3 == 0 ? 40 : 45;
    im.DrawLine({b.Cx() + std::cos(a) * r0, b.Cy() + std::sin(a) * r0},
                {b.Cx() + std::cos(a) * 50, b.Cy() + std::sin(a) * 50}, k % 3 == 0 ? 5 : 3,
                Hex(0x2A2A2E));
  }
  // The two hands point in fixed directions, so the clock always shows the same time.
  im.DrawLine({b.Cx(), b.Cy()}, {b.Cx() + 22, b.Cy() - 18}, 6, Hex(0x2A2A2E));
  im.DrawLine({b.Cx(), b.Cy()}, {b.Cx() - 8, b.Cy() - 40}, 4, Hex(0x2A2A2E));
  im.FillCircle(b.Cx(), b.Cy(), 5, Hex(0xC8342A));
}

void PaintLabel(Image& im, Box b, Rgb bg, Rgb text, const char* word) {
  // The outer edge uses the background colour at 70%, and the rounded plate inset 4 px sits over
  // it with a vertical gradient.
  im.FillRect(b.x, b.y, b.x + b.w, b.y + b.h, bg * 0.7f);
  im.FillRoundRect(b.x + 4, b.y + 4, b.x + b.w - 4, b.y + b.h - 4, 12, [&](float, float y) {
    return Mix(bg * 1.1f, bg * 0.85f, Clamp01((y - b.y) / b.h));
  });
  im.FillRoundRect(b.x + 10, b.y + 10, b.x + b.w - 10, b.y + b.h - 10, 8, Hex(0xFFFFFF), 0.18f);
  TextStyle s;
  s.capHeight = 30;
  s.strokeWidth = 7;
  s.tracking = 1.4f;
  // b.Cy() - 15 centres the 30 px caps vertically. For example, "KETCHUP" measures (7 * 5.4 - 1.4)
  // * 5 = 182 px, which fits the 248 px plate.
  ShadowedText(im, word, b.Cx(), b.Cy() - 15, s, text, bg * 0.45f);
}

void PaintMascot(Image& im, Box b) {
  // A happy burger on a sunny poster: "YUM!".
  im.FillRect(b.x, b.y, b.x + b.w, b.y + b.h, [b](float x, float y) {
    // Rays radiate from a point 80 px below the top, behind the burger.
    const float a = std::atan2(y - (b.y + 80), x - b.Cx());
    // Adding 2π keeps the value positive, because atan2 can return negative angles. Each 0.5236
    // rad period is lit for 0.26 of it, which gives 12 rays.
    const bool ray = std::fmod(a + 6.2832f, 0.5236f) < 0.26f;
    return ray ? Hex(0xFFD85A) : Hex(0xFFC23A);
  });
  im.FillRect(b.x, b.y, b.x + 6, b.y + b.h, Hex(0xF6E7C8));
  im.FillRect(b.x + b.w - 6, b.y, b.x + b.w, b.y + b.h, Hex(0xF6E7C8));
  const float cx = b.Cx(), cy = b.y + 82;
  // Layers are painted from the top down, and each one overlaps the edge of the layer before it.
  im.FillEllipse(cx, cy - 14, 46, 32, Hex(0xE8902E));          // top bun
  im.FillEllipse(cx - 14, cy - 30, 14, 7, Hex(0xF7B860), 0.7f);
  // Seven seeds 10 px apart, alternating between two heights 8 px apart.
  for (int k = 0; k < 7; ++k)
    im.FillEllipse(cx - 30 + k * 10, cy - 30 + (k % 2) * 8, 2.5f, 1.5f, Hex(0xFFF4D8));
  im.FillRoundRect(cx - 50, cy + 2, cx + 50, cy + 12, 5, Hex(0x5CC23E));  // lettuce
  im.FillRect(cx - 44, cy + 10, cx + 44, cy + 16, Hex(0xFFCC2E));          // cheese
  im.FillRoundRect(cx - 48, cy + 14, cx + 48, cy + 30, 8, Hex(0x6B3416)); // patty
  im.FillRoundRect(cx - 44, cy + 28, cx + 44, cy + 44, 8, Hex(0xE39A42)); // bottom bun
  // Face on the bun.
  im.FillCircle(cx - 16, cy - 16, 7, Hex(0xFFFFFF));
  im.FillCircle(cx + 16, cy - 16, 7, Hex(0xFFFFFF));
  // The pupils sit 2 px right of the eye centres and 1 px lower.
  im.FillCircle(cx - 14, cy - 15, 3.5f, Hex(0x1A1A1A));
  im.FillCircle(cx + 18, cy - 15, 3.5f, Hex(0x1A1A1A));
  im.DrawPolyline({{cx - 14, cy - 4}, {cx - 7, cy}, {cx, cy + 1}, {cx + 7, cy}, {cx + 14, cy - 4}},
                  3, Hex(0x5A1A0A));
  TextStyle s;
  s.capHeight = 30;
  s.strokeWidth = 8;
  s.slant = 0.12f;
  ShadowedText(im, "YUM!", cx, b.y + 140, s, Hex(0xD6352B), Hex(0x7A1E06));
}

void PaintSafetySign(Image& im, Box b) {
  im.FillRect(b.x, b.y, b.x + b.w, b.y + b.h, Hex(0xF4F4F0));
  // A green header 44 px tall holds the two 13 px lines drawn at +6 and +25.
  im.FillRect(b.x, b.y, b.x + b.w, b.y + 44, Hex(0x2E9E4A));
  TextStyle head;
  head.capHeight = 13;
  head.strokeWidth = 3.4f;
  DrawTextCentred(im, "SAFETY", b.Cx(), b.y + 6, head, Hex(0xFFFFFF));
  DrawTextCentred(im, "FIRST", b.Cx(), b.y + 25, head, Hex(0xFFFFFF));
  // A chef's hat and spatula.
  const float cx = b.Cx(), cy = b.y + 98;
  // Grey circles first, then white circles 3 px smaller at the same centres, so the hat's puffs
  // keep a thin grey outline.
  im.FillCircle(cx - 18, cy - 10, 18, Hex(0xD8DCE4));
  im.FillCircle(cx + 18, cy - 10, 18, Hex(0xD8DCE4));
  im.FillCircle(cx, cy - 20, 20, Hex(0xD8DCE4));
  im.FillCircle(cx - 18, cy - 10, 15, Hex(0xFFFFFF));
  im.FillCircle(cx + 18, cy - 10, 15, Hex(0xFFFFFF));
  im.FillCircle(cx, cy - 20, 17, Hex(0xFFFFFF));
  im.FillRoundRect(cx - 24, cy - 6, cx + 24, cy + 22, 4, Hex(0xFFFFFF));
  // The red stripe covers the lower 8 px of the hat band.
  im.FillRect(cx - 24, cy + 14, cx + 24, cy + 22, Hex(0xD6352B));
  TextStyle small;
  small.capHeight = 9;
  small.strokeWidth = 2.4f;
  DrawTextCentred(im, "WASH YOUR", b.Cx(), b.y + 140, small, Hex(0x2A2A2E));
  DrawTextCentred(im, "HANDS", b.Cx(), b.y + 156, small, Hex(0x2A2A2E));
  im.FillRect(b.x, b.y + b.h - 8, b.x + b.w, b.y + b.h, Hex(0x2E9E4A));
}

void PaintRecycleSign(Image& im, Box b) {
  im.FillRect(b.x, b.y, b.x + b.w, b.y + b.h, Hex(0x1B1D22));
  im.FillRoundRect(b.x + 4, b.y + 4, b.x + b.w - 4, b.y + b.h - 4, 14, Hex(0x2E9E4A));
  const float cx = b.Cx(), cy = b.y + 54;
  for (int k = 0; k < 3; ++k) {
    // The three arrows are spaced 2.094 rad (120 degrees) apart. Each arc covers 10 steps of 0.14
    // rad, about 80 degrees.
    const float a0 = k * 2.094f + 0.3f;
    std::vector<Point> arc;
    for (int s = 0; s <= 10; ++s) {
      const float a = a0 + s * 0.14f;
      arc.push_back({cx + std::cos(a) * 30, cy + std::sin(a) * 30});
    }
    im.DrawPolyline(arc, 9, Hex(0xFFFFFF));
    // The arrowhead sits at a0 + 1.55, just past the arc's end at a0 + 1.4.
    const float a = a0 + 1.55f;
    const Point tip{cx + std::cos(a) * 30, cy + std::sin(a) * 30};
    // dir is the tangent in the direction of growing angle and nrm points outward. The triangle's
    // tip is 10 px ahead and its base is 4 px behind and 22 px across.
    const Point dir{-std::sin(a), std::cos(a)};
    const Point nrm{std::cos(a), std::sin(a)};
    im.FillPolygon({{tip.x + dir.x * 10, tip.y + dir.y * 10},
                    {tip.x + nrm.x * 11 - dir.x * 4, tip.y + nrm.y * 11 - dir.y * 4},
                    {tip.x - nrm.x * 11 - dir.x * 4, tip.y - nrm.y * 11 - dir.y * 4}},
                   Hex(0xFFFFFF));
  }
  TextStyle s;
  s.capHeight = 13;
  s.strokeWidth = 3.4f;
  DrawTextCentred(im, "RECYCLE", b.Cx(), b.y + 98, s, Hex(0xFFFFFF));
}

void PaintHotSign(Image& im, Box b) {
  im.FillRect(b.x, b.y, b.x + b.w, b.y + b.h, Hex(0x1B1D22));
  im.FillRoundRect(b.x + 3, b.y + 3, b.x + b.w - 3, b.y + b.h - 3, 8, Hex(0xF7C52C));
  // A flame, then the word.
  const float fx = b.x + 22, fy = b.y + 52;
  im.FillPolygon({{fx - 11, fy}, {fx + 11, fy}, {fx + 9, fy - 18}, {fx + 2, fy - 40}, {fx - 4, fy - 26},
                  {fx - 10, fy - 16}},
                 Hex(0xE0402A));
  // A smaller orange flame is drawn inside the red one.
  im.FillPolygon({{fx - 6, fy}, {fx + 6, fy}, {fx + 4, fy - 12}, {fx, fy - 24}, {fx - 5, fy - 10}},
                 Hex(0xFF9A2A));
  TextStyle s;
  s.capHeight = 26;
  s.strokeWidth = 7;
  s.tracking = 1.2f;
  // "HOT!" measures (4 * 5.2 - 1.2) * 26 / 6 ≈ 85 px. Centred on x + 78, it spans about x + 35 to
  // x + 120, clear of the flame.
  ShadowedText(im, "HOT!", b.x + 78, b.y + 18, s, Hex(0x2A1A10), Hex(0xC08A10));
}

void PaintBunsSign(Image& im, Box b) {
  im.FillRect(b.x, b.y, b.x + b.w, b.y + b.h, Hex(0x6B3416));
  im.FillRoundRect(b.x + 4, b.y + 4, b.x + b.w - 4, b.y + b.h - 4, 10, Hex(0xF0A848));
  TextStyle s;
  s.capHeight = 28;
  s.strokeWidth = 7;
  s.tracking = 1.6f;
  ShadowedText(im, "BUNS", b.Cx(), b.Cy() - 14, s, Hex(0xFFF6E0), Hex(0x8A4A1A));
}

void PaintHeater(Image& im, Box b) {
  // Glowing heating coils: drawn bright because decal mode shows them
  // unlit, like the light they give.
  im.FillRect(b.x, b.y, b.x + b.w, b.y + b.h, Hex(0x3A1008));
  // Four coils 14.5 px apart. Each is 33 points spaced 3.75 px (120 px across) with a sine ripple
  // of 3.5 px, drawn 6 px dark and then 3 px bright along the same path.
  for (int k = 0; k < 4; ++k) {
    const float y = b.y + 10 + k * 14.5f;
    std::vector<Point> coil;
    for (int s = 0; s <= 32; ++s)
      coil.push_back({b.x + 4 + s * 3.75f, y + std::sin(s * 1.1f) * 3.5f});
    im.DrawPolyline(coil, 6, Hex(0xB8300C));
    im.DrawPolyline(coil, 3, Hex(0xFFB040));
  }
}

void PaintVent(Image& im, Box b) {
  im.FillRect(b.x, b.y, b.x + b.w, b.y + b.h, Hex(0x7A808A));
  // Seven slats every 8 px, each a 4 px dark slot with a 1 px highlight below it. The last one
  // ends at b.y + 59, inside the 64 px box.
  for (int k = 0; k < 7; ++k) {
    const float y = b.y + 6 + k * 8;
    im.FillRect(b.x + 6, y, b.x + b.w - 6, y + 4, Hex(0x1A1D22));
    im.FillRect(b.x + 6, y + 4, b.x + b.w - 6, y + 5, Hex(0xB8BEC8));
  }
}

void PaintHatch(Image& im, Box b) {
  im.FillRect(b.x, b.y, b.x + b.w, b.y + b.h, [b](float x, float y) {
    // The sum is never negative inside the box, so fmod yields 0 to 16, giving diagonal yellow and
    // black bands 8 px wide along each axis.
    const bool stripe = std::fmod(x - b.x + y - b.y, 16.0f) < 8.0f;
    return stripe ? Hex(0xF7C52C) : Hex(0x202022);
  });
  im.FillRect(b.x + 8, b.y + 8, b.x + b.w - 8, b.y + b.h - 8, [b](float, float y) {
    return Mix(Hex(0x050506), Hex(0x1A1C22), Clamp01((y - b.y) / b.h));
  });
  // Rubber flaps.
  for (int k = 0; k < 4; ++k) {
    const float x = b.x + 9 + k * 11.5f;
    im.FillRect(x, b.y + 9, x + 10, b.y + b.h - 14, Hex(0x2C2E34));
  }
}

void PaintWindow(Image& im, Box b) {
  // A tall factory window onto a bright sky: it reads as daylight, since
  // decal mode shows it unlit.
  im.FillRect(b.x, b.y, b.x + b.w, b.y + b.h, Hex(0x3A3F4A));
  const float fx0 = b.x + 8, fy0 = b.y + 8, fx1 = b.x + b.w - 8, fy1 = b.y + b.h - 8;
  im.FillRect(fx0, fy0, fx1, fy1, [=](float x, float y) {
    // t goes from 0 at the top of the glass to 1 at the bottom, so the sky pales downwards.
    const float t = (y - fy0) / (fy1 - fy0);
    Rgb sky = Mix(Hex(0x6FB6F0), Hex(0xD8EEFF), t);
    const float cloud = Fbm(x / 40, y / 22, 515, 4);
    // Cloud starts where the noise passes 0.55 and is fully white from about 0.88.
    sky = Mix(sky, Hex(0xFFFFFF), Clamp01((cloud - 0.55f) * 3.0f));
    // A soft diagonal glint on the glass.
    const float glint = std::fabs(std::fmod(x - b.x + (y - b.y) * 0.6f, 90.0f) - 45) < 6 ? 0.25f : 0;
    return Mix(sky, Hex(0xFFFFFF), glint);
  });
  // The loop runs once and draws one 6 px vertical bar down the centre of the glass.
  for (int k = 1; k < 2; ++k) im.FillRect(b.Cx() - 3, fy0, b.Cx() + 3, fy1, Hex(0x3A3F4A));
  // Three horizontal bars at the quarter marks. Together with the vertical bar they split the
  // glass into eight panes.
  for (int k = 1; k < 4; ++k) {
    const float y = fy0 + (fy1 - fy0) * k / 4;
    im.FillRect(fx0, y - 3, fx1, y + 3, Hex(0x3A3F4A));
  }
  im.FillRect(b.x, b.y + b.h - 12, b.x + b.w, b.y + b.h, Hex(0x8A919C));  // sill
}

void PaintEmployeeSign(Image& im, Box b) {
  im.FillRect(b.x, b.y, b.x + b.w, b.y + b.h, Hex(0xC9A23A));
  im.FillRect(b.x + 6, b.y + 6, b.x + b.w - 6, b.y + b.h - 6, Hex(0xFBF4E2));
  TextStyle small;
  small.capHeight = 9;
  small.strokeWidth = 2.3f;
  small.tracking = 1.2f;
  DrawTextCentred(im, "EMPLOYEE", b.Cx(), b.y + 14, small, Hex(0x7A1E06));
  DrawTextCentred(im, "OF THE MONTH", b.Cx(), b.y + 28, small, Hex(0x7A1E06));
  // The portrait: a beaming burger in a chef's hat.
  const float cx = b.Cx(), cy = b.y + 112;
  // A light blue backdrop behind the portrait, from b.y + 46 to b.y + 170.
  im.FillRect(b.x + 16, b.y + 46, b.x + b.w - 16, b.y + 170, Hex(0x9CC8E8));
  im.FillCircle(cx - 12, cy - 46, 12, Hex(0xFFFFFF));
  im.FillCircle(cx + 12, cy - 46, 12, Hex(0xFFFFFF));
  im.FillCircle(cx, cy - 54, 13, Hex(0xFFFFFF));
  im.FillRect(cx - 20, cy - 46, cx + 20, cy - 30, Hex(0xFFFFFF));
  im.FillEllipse(cx, cy - 14, 38, 24, Hex(0xE8902E));
  im.FillRoundRect(cx - 40, cy + 4, cx + 40, cy + 12, 4, Hex(0x5CC23E));
  im.FillRoundRect(cx - 40, cy + 11, cx + 40, cy + 24, 6, Hex(0x6B3416));
  im.FillRoundRect(cx - 36, cy + 23, cx + 36, cy + 36, 6, Hex(0xE39A42));
  im.FillCircle(cx - 12, cy - 16, 4, Hex(0x1A1A1A));
  im.FillCircle(cx + 12, cy - 16, 4, Hex(0x1A1A1A));
  im.DrawPolyline({{cx - 13, cy - 6}, {cx, cy}, {cx + 13, cy - 6}}, 3, Hex(0x5A1A0A));
  // The cheeks are drawn at 70% opacity so the bun colour shows through.
  im.FillCircle(cx - 22, cy - 8, 4, Hex(0xF08A70), 0.7f);
  im.FillCircle(cx + 22, cy - 8, 4, Hex(0xF08A70), 0.7f);
  TextStyle name;
  name.capHeight = 11;
  name.strokeWidth = 3.0f;
  DrawTextCentred(im, "PATTY", b.Cx(), b.y + 176, name, Hex(0x2A2A2E));
}

void PaintTankLabel(Image& im, Box b, const char* word, Rgb color,
                    void (*icon)(Image&, float, float, float)) {
  im.FillRect(b.x, b.y, b.x + b.w, b.y + b.h, color * 0.6f);
  im.FillRoundRect(b.x + 4, b.y + 4, b.x + b.w - 4, b.y + b.h - 4, 10, Hex(0xFBF4E2));
  // The dark square behind the icon is the label colour at 25% plus a fixed grey, 52 px wide from
  // x + 8 to x + 60.
  im.FillRoundRect(b.x + 8, b.y + 8, b.x + 60, b.y + b.h - 8, 8, color * 0.25f + Hex(0x202020));
  // icon receives the image, the centre and a radius. Here that is the middle of the dark square
  // with radius 20.
  icon(im, b.x + 34, b.y + b.h / 2, 20);
  TextStyle s;
  s.capHeight = 28;
  s.strokeWidth = 6.5f;
  s.tracking = 1.2f;
  // The text is centred in the space between x + 66 and 8 px from the right edge. For example,
  // "LETTUCE" at 28 px caps measures (7 * 5.2 - 1.2) * 28 / 6 ≈ 164 px, which fits the 182 px
  // space in a 256 px box.
  ShadowedText(im, word, b.x + 66 + (b.w - 74) / 2, b.y + 18, s, color, color * 0.4f);
}

void PaintMenu(Image& im, Box b) {
  // The diner's menu board: chalk on black in a wooden frame.
  im.FillRect(b.x, b.y, b.x + b.w, b.y + b.h, Hex(0x8A5A30));
  im.FillRect(b.x + 12, b.y + 12, b.x + b.w - 12, b.y + b.h - 12, [](float x, float y) {
    // The chalkboard is dark green-black, varied by noise between 0.9 and 1.05 of its base
    // brightness.
    return Hex(0x1E2420) * (0.9f + 0.15f * Fbm(x / 30, y / 30, 530, 3));
  });
  TextStyle head;
  head.capHeight = 34;
  head.strokeWidth = 7;
  head.tracking = 2.0f;
  DrawTextCentred(im, "MENU", b.Cx(), b.y + 26, head, Hex(0xFFD25A));
  TextStyle line;
  line.capHeight = 17;
  line.strokeWidth = 3.6f;
  const char* items[4][2] = {{"CLASSIC", "5"}, {"CHEESE", "6"}, {"VEGGIE", "5"}, {"DELUXE", "8"}};
  for (int k = 0; k < 4; ++k) {
    // Rows are 38 px apart, starting 86 px below the top.
    const float y = b.y + 86 + k * 38;
    DrawText(im, items[k][0], b.x + 60, y, line, Hex(0xF2F2EA));
    // The dots start 10 px after the item name and stop 100 px before the right edge. y + 14 puts
    // them near the 17 px caps' baseline.
    for (float x = b.x + 70 + TextWidth(items[k][0], line); x < b.x + b.w - 100; x += 12)
      im.FillCircle(x, y + 14, 1.8f, Hex(0xA8A8A0));
    DrawText(im, items[k][1], b.x + b.w - 80, y, line, Hex(0xFFD25A));
  }
}

}  // namespace

// Gives one flat colour per decoration. Count and any unlisted value give mid grey.
Rgb DecoColor(Deco deco) {
  switch (deco) {
    case Deco::Banner: return Hex(0xF2D49A);
    case Deco::BeltSign0: return BeltColor(0);
    case Deco::BeltSign1: return BeltColor(1);
    case Deco::BeltSign2: return BeltColor(2);
    case Deco::HotSign: return Hex(0xF7C52C);
    case Deco::KetchupLabel: return Hex(0xD6352B);
    case Deco::MustardLabel: return Hex(0xF7C21C);
    case Deco::Mascot: return Hex(0xFFC23A);
    case Deco::SafetySign: return Hex(0x2E9E4A);
    case Deco::RecycleSign: return Hex(0x2E9E4A);
    case Deco::BunsSign: return Hex(0xF0A848);
    case Deco::Clock: return Hex(0xFBF7EC);
    case Deco::Heater: return Hex(0xE0602A);
    case Deco::Vent: return Hex(0x7A808A);
    case Deco::Hatch: return Hex(0x202022);
    case Deco::Window: return Hex(0x9CCCF4);
    case Deco::EmployeeSign: return Hex(0xFBF4E2);
    case Deco::TomatoTank: return Hex(0xD6352B);
    case Deco::LettuceTank: return Hex(0x3DA84A);
    case Deco::CheeseTank: return Hex(0xE8A818);
    case Deco::OnionTank: return Hex(0x9A5CB8);
    case Deco::Menu: return Hex(0x1E2420);
    case Deco::Count: break;
  }
  return Hex(0x808080);
}

// The array is indexed by the enum's value, so its order must follow Deco's declared order, which
// is not the order used in BoxOf. Only values below Count have an entry.
const char* DecoName(Deco deco) {
  static const char* const kNames[] = {
      "banner", "belt1",    "belt2",   "belt3",  "hot",      "ketchup", "mustard", "mascot",
      "safety", "recycle",  "buns",    "clock",  "heater",   "vent",    "hatch",   "window",
      "employee", "tomato", "lettuce", "cheese", "onion",    "menu"};
  // This check catches a wrong number of names, not a wrong order.
  static_assert(std::size(kNames) == static_cast<std::size_t>(Deco::Count));
  return kNames[static_cast<int>(deco)];
}

UvRect DecoRect(Deco deco) {
  const Box b = BoxOf(deco);
  // Converts the decoration's pixel box into a UV rectangle over the 512 x 1024 atlas.
  return PixelRect(b.x, b.y, b.w, b.h, kWidth, kHeight, 1.0);
}

Image MakeDecoAtlas() {
  // The base fill stays visible wherever no box is painted, such as the unused strip beside the
  // employee sign.
  Image im(kWidth, kHeight, Hex(0x1B1D22));
  PaintBanner(im, BoxOf(Deco::Banner));
  for (int belt = 0; belt < 3; ++belt)
    PaintBeltSign(im, BoxOf(static_cast<Deco>(static_cast<int>(Deco::BeltSign0) + belt)), belt);
  PaintClock(im, BoxOf(Deco::Clock));
  PaintLabel(im, BoxOf(Deco::KetchupLabel), Hex(0xD6352B), Hex(0xFFFFFF), "KETCHUP");
  PaintLabel(im, BoxOf(Deco::MustardLabel), Hex(0xF7C21C), Hex(0xC8281E), "MUSTARD");
  PaintMascot(im, BoxOf(Deco::Mascot));
  PaintSafetySign(im, BoxOf(Deco::SafetySign));
  PaintRecycleSign(im, BoxOf(Deco::RecycleSign));
  PaintHotSign(im, BoxOf(Deco::HotSign));
  PaintBunsSign(im, BoxOf(Deco::BunsSign));
  PaintHeater(im, BoxOf(Deco::Heater));
  PaintVent(im, BoxOf(Deco::Vent));
  PaintHatch(im, BoxOf(Deco::Hatch));
  PaintWindow(im, BoxOf(Deco::Window));
  PaintEmployeeSign(im, BoxOf(Deco::EmployeeSign));
  // The tank labels reuse the same ingredient drawings as the order boards, passed in as function
  // pointers.
  PaintTankLabel(im, BoxOf(Deco::TomatoTank), "TOMATO", Hex(0xD6352B), DrawTomato);
  PaintTankLabel(im, BoxOf(Deco::LettuceTank), "LETTUCE", Hex(0x3DA84A), DrawLettuce);
  PaintTankLabel(im, BoxOf(Deco::CheeseTank), "CHEESE", Hex(0xE8A818), DrawCheese);
  PaintTankLabel(im, BoxOf(Deco::OnionTank), "ONION", Hex(0x9A5CB8), DrawOnion);
  PaintMenu(im, BoxOf(Deco::Menu));
  return im;
}

}  // namespace pp::databuilder
