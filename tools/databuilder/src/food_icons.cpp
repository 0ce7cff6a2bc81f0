/*
 * Paints ingredient and condiment icons into an Image using only its shape and stroke calls. Each
 * function is centred on (cx, cy) and scaled by r, so the same artwork can be drawn at any size.
 * Shapes are layered back to front: each fill blends over the ones before it, so the order of
 * calls inside a function decides what shows on top. DrawBottle also uses the stroke font to print
 * a letter on the label.
 */
#include "pp/databuilder/food_icons.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "pp/databuilder/stroke_font.h"

namespace pp::databuilder {

namespace {
// Keeps a gradient position within 0..1 before it is handed to Mix, so pixels past the gradient's
// span take the end colour.
float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
}  // namespace

void DrawTomato(Image& im, float cx, float cy, float r) {
  im.FillCircle(cx, cy, r, Hex(0xB81E18));
  // The first, darker circle now shows only as a rim 0.14 r wide around this lighter disc.
  im.FillCircle(cx, cy, r * 0.86f, Hex(0xF04A36));
  for (int k = 0; k < 5; ++k) {
    // 1.2566 is about 2π/5, so the five seeds sit evenly on a ring of radius 0.45 r, turned by 0.3
    // radians.
    const float a = k * 1.2566f + 0.3f;
    im.FillEllipse(cx + std::cos(a) * r * 0.45f, cy + std::sin(a) * r * 0.45f,
                   r * 0.2f, r * 0.2f, Hex(0xF9C34A));
  }
  im.FillCircle(cx, cy, r * 0.18f, Hex(0xFF8A70));
  // Half-opacity white ellipse up and to the left acts as a highlight.
  im.FillEllipse(cx - r * 0.35f, cy - r * 0.45f, r * 0.25f, r * 0.12f, Hex(0xFFFFFF), 0.5f);
}

void DrawLettuce(Image& im, float cx, float cy, float r) {
  std::vector<Point> leaf;
  // 36 points, 10 degrees apart. The sin(7a) term swings the radius between 0.64 r and 1.0 r,
  // giving seven ruffles, and the 1.25 and 0.8 factors stretch the head sideways.
  for (int k = 0; k < 36; ++k) {
    const float a = k * 6.2832f / 36;
    const float rr = r * (0.82f + 0.18f * std::sin(a * 7));
    leaf.push_back({cx + std::cos(a) * rr * 1.25f, cy + std::sin(a) * rr * 0.8f});
  }
  im.FillPolygon(leaf, [cx, r](float x, float) {
    // Shades by horizontal distance from the centre: light at cx, darker outward. The widest point
    // (1.25 r) gives 0.96, so the edge stays just short of the full dark tone.
    return Mix(Hex(0x8EE05A), Hex(0x3E9E2E), Clamp01(std::fabs(x - cx) / (r * 1.3f)));
  });
  im.DrawLine({cx - r * 1.0f, cy}, {cx + r * 1.0f, cy}, r * 0.1f, Hex(0xD8F5B0));
  // Five veins fan up from the midrib. Each starts at k·0.35 r and ends at k·0.45 r, so the outer
  // ones lean out more: k = 2 runs from 0.7 r to 0.9 r.
  for (int k = -2; k <= 2; ++k)
    im.DrawLine({cx + k * r * 0.35f, cy}, {cx + k * r * 0.45f, cy - r * 0.5f}, r * 0.06f,
                Hex(0xC8EDA0));
}

void DrawCheese(Image& im, float cx, float cy, float r) {
  // Trapezoid, ±1.1 r wide at the bottom and ±0.7 r at the top.
  const std::vector<Point> slice{{cx - r * 1.1f, cy + r * 0.7f},
                                 {cx + r * 1.1f, cy + r * 0.7f},
                                 {cx + r * 0.7f, cy - r * 0.75f},
                                 {cx - r * 0.7f, cy - r * 0.75f}};
  im.FillPolygon(slice, Hex(0xFFC629));
  // A strip from 0.7 r to 0.9 r below the centre, under the slice's base, forms a darker front
  // edge.
  im.FillPolygon({{cx - r * 1.1f, cy + r * 0.7f}, {cx + r * 1.1f, cy + r * 0.7f},
                  {cx + r * 1.1f, cy + r * 0.9f}, {cx - r * 1.1f, cy + r * 0.9f}},
                 Hex(0xE09A12));
  // Three darker discs of different sizes are the holes.
  im.FillCircle(cx - r * 0.35f, cy, r * 0.16f, Hex(0xE8A818));
  im.FillCircle(cx + r * 0.4f, cy + r * 0.25f, r * 0.12f, Hex(0xE8A818));
  im.FillCircle(cx + r * 0.15f, cy - r * 0.4f, r * 0.1f, Hex(0xE8A818));
}

void DrawOnion(Image& im, float cx, float cy, float r) {
  // Three nested rings, each 0.28 r smaller (radii 0.9, 0.648 and 0.396 r). Each is a wide pale
  // band with a thin dark line down its middle.
  for (int k = 0; k < 3; ++k) {
    const float rr = r * (1.0f - k * 0.28f);
    im.StrokeCircle(cx, cy, rr * 0.9f, r * 0.16f, Hex(0xE9D8F2));
    im.StrokeCircle(cx, cy, rr * 0.9f, r * 0.06f, Hex(0xB07CC8));
  }
}

void DrawBottle(Image& im, float cx, float cy, float r, Rgb body, Rgb cap,
                const char* letter) {
  // A squeeze bottle on its side would not read; upright, slightly tilted
  // is the diner classic.
  im.FillRoundRect(cx - r * 0.45f, cy - r * 0.55f, cx + r * 0.45f, cy + r * 0.95f,
                   r * 0.25f, [cx, r, body](float x, float) {
                     // Left-to-right shading: the left edge (cx − 0.45 r) gives 0, the body colour
                     // brightened 1.15×, and the right edge gives 1, the body at 0.75×.
                     return Mix(body * 1.15f, body * 0.75f, Clamp01((x - cx + r * 0.45f) / (r * 0.9f)));
                   });
  // Cap sits over the top of the body, overlapping it from −0.55 r to −0.5 r.
  im.FillRoundRect(cx - r * 0.3f, cy - r * 0.8f, cx + r * 0.3f, cy - r * 0.5f, r * 0.08f, cap);
  // Nozzle tapers from 0.24 r wide at the cap to 0.06 r at its tip, 1.1 r above the centre.
  im.FillPolygon({{cx - r * 0.12f, cy - r * 0.8f}, {cx + r * 0.12f, cy - r * 0.8f},
                  {cx + r * 0.03f, cy - r * 1.1f}, {cx - r * 0.03f, cy - r * 1.1f}},
                 cap);
  TextStyle s;
  s.capHeight = r * 0.55f;
  s.strokeWidth = r * 0.14f;
  // White letter with a cap height of 0.55 r, set just above the centre on the body.
  DrawTextCentred(im, letter, cx, cy - r * 0.05f, s, Hex(0xFFFFFF));
}

}  // namespace pp::databuilder
