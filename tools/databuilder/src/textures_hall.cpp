// Tiled surfaces of the hall, the conveyor tread and the paint atlas.
#include <algorithm>
#include <cmath>
#include <iterator>

#include "pp/databuilder/noise.h"
#include "pp/databuilder/shapes.h"
#include "pp/databuilder/textures.h"

namespace pp::databuilder {

// Builds the hall's repeating surfaces (walkway tiles, concrete floor, wall, ceiling, conveyor
// belt) and a paint atlas, each as an Image filled by a per-pixel lambda through Image::Paint.
// PixelRect turns a pixel rectangle into texture coordinates, with t flipped so t = 1 is the
// picture's top row and each side pulled in by `inset` pixels. PaintBand and MakePaintAtlas both
// place a Paint's cells through the same CellOf, so the rectangle handed out always covers the
// pixels that were painted. For example, PixelRect(0, 0, 32, 32, 512, 512, 2) gives s0 = 2/512 ≈
// 0.0039, s1 = 30/512 ≈ 0.0586, t1 ≈ 0.9961 and t0 ≈ 0.9414.
UvRect PixelRect(double x, double y, double w, double h, int pictureWidth,
                 int pictureHeight, double inset) {
  UvRect r;
  r.s0 = (x + inset) / pictureWidth;
  r.s1 = (x + w - inset) / pictureWidth;
  r.t1 = 1.0 - (y + inset) / pictureHeight;
  r.t0 = 1.0 - (y + h - inset) / pictureHeight;
  return r;
}

namespace {

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
// Hermite ease from 0 at `a` to 1 at `b`, clamped outside; `a` must differ from `b`. SmoothStep(2,
// 6, 4) gives t = 0.5 and returns 0.5.
float SmoothStep(float a, float b, float x) {
  const float t = Clamp01((x - a) / (b - a));
  return t * t * (3 - 2 * t);
}

}  // namespace

Image MakeWalkwayTexture() {
  // 2 x 2 diner tiles, red and cream, with grout, a soft bevel on each tile
  // and a little wear. Periodic noise keeps the repeat seamless.
  constexpr int kSize = 256, kTile = 128;
  Image image(kSize, kSize);
  image.Paint([](float x, float y) {
    // Whole-pixel tile indices: with 128-pixel tiles on a 256 picture, tx and ty are each 0 or 1,
    // so (0,0) and (1,1) come out red.
    const int tx = static_cast<int>(x) / kTile, ty = static_cast<int>(y) / kTile;
    const bool red = (tx + ty) % 2 == 0;
    Rgb base = red ? Hex(0xC8342A) : Hex(0xF1E6CC);
    // Bevel: tiles lighter toward their top-left, darker at the bottom-right.
    const float lx = std::fmod(x, static_cast<float>(kTile)) / kTile;
    const float ly = std::fmod(y, static_cast<float>(kTile)) / kTile;
    // Pixel distance to the nearest tile border. Below 2.5 it becomes grout (set last, over every
    // shade), and from 2.5 to 6 the bevel darkens it.
    const float edge = std::min({lx, ly, 1 - lx, 1 - ly}) * kTile;
    // Linear tilt across the tile: 1.0 at the top-left corner, 0.96 at the bottom-right.
    float shade = 0.92f + 0.08f * (1 - lx * 0.5f - ly * 0.5f);
    shade *= 0.97f + 0.06f * HashUnit(tx, ty, 5);
    if (edge < 6) shade *= 0.80f + 0.20f * SmoothStep(2, 6, edge);
    // Noise is sampled at x/32, so the picture spans 256/32 = 8 noise units; the period arguments
    // of 8 match that span.
    const float wear = Fbm(x / 32, y / 32, 11, 4, kSize / 32, kSize / 32);
    shade *= 0.93f + 0.10f * wear;
    Rgb c = base * shade;
    if (edge < 2.5f) c = Hex(0x4A3A33) * (0.8f + 0.3f * wear);
    // Glossy streak.
    const float gloss = SmoothStep(0.78f, 0.98f, Fbm(x / 64 + 3, y / 64, 23, 2, 4, 4));
    return Mix(c, Hex(0xFFFFFF), gloss * 0.12f);
  });
  return image;
}

Image MakeFloorTexture() {
  // Concrete slabs of the lower floor, darker in the seams.
  constexpr int kSize = 256;
  Image image(kSize, kSize);
  image.Paint([](float x, float y) {
    const float n = Fbm(x / 16, y / 16, 31, 5, kSize / 16, kSize / 16);
    const float stains = Fbm(x / 64, y / 64, 37, 3, kSize / 64, kSize / 64);
    Rgb c = Mix(Hex(0x54595F), Hex(0x6C7178), n);
    c = c * (0.85f + 0.2f * stains);
    // Slabs are 128 pixels square, two by two per picture; pixels within 2 of a slab edge drop to
    // 55%.
    const float sx = std::fmod(x, 128.0f), sy = std::fmod(y, 128.0f);
    const float seam = std::min({sx, sy, 128 - sx, 128 - sy});
    if (seam < 2.0f) c = c * 0.55f;
    return c;
  });
  return image;
}

Image MakeWallTexture() {
  // From the lower floor (bottom) to the ceiling (top), 31 scene units in
  // 512 pixels: white tiles up to the walkway, a red stripe, warm paint with
  // panel seams, and a dark band under the ceiling. Light falls off toward
  // the floor and the ceiling.
  constexpr int kW = 256, kH = 512;
  // About 16.5 pixels per scene unit. yOf maps scene height -9 to row 512 and 22 to row 0, so
  // tilesTop ≈ 373.3, stripeTop ≈ 356.7 and paintTop ≈ 41.3 (the red stripe is about 16 pixels
  // tall).
  constexpr float kPxPerUnit = kH / 31.0f;
  auto yOf = [](float sceneY) { return kH - (sceneY + 9.0f) * kPxPerUnit; };
  const float tilesTop = yOf(-0.6f), stripeTop = yOf(0.4f), paintTop = yOf(19.5f);
  Image image(kW, kH);
  image.Paint([=](float x, float y) {
    Rgb c;
    // Rows grow downward, so a larger y is lower on the wall; the bands are tested from the floor
    // up.
    if (y > tilesTop) {
      // Subway tiles 32 x 16 pixels, every other row offset.
      const int row = static_cast<int>((kH - y) / 16);
      const float ox = std::fmod(x + (row % 2) * 16.0f, 32.0f);
      const float oy = std::fmod(kH - y, 16.0f);
      const float edge = std::min({ox, 32 - ox, oy, 16 - oy});
      // The brightness hash uses the same shifted column as `ox`, so each staggered tile keeps one
      // tone.
      c = Hex(0xEDEFEA) * (0.94f + 0.06f * HashUnit(static_cast<int>((x + (row % 2) * 16) / 32), row, 3));
      c = c * (0.9f + 0.1f * SmoothStep(0.5f, 3.0f, edge));
      if (edge < 1.0f) c = Hex(0x9A9C98);
    } else if (y > stripeTop) {
      c = Hex(0xC8342A);
    } else if (y > paintTop) {
      const float n = Fbm(x / 24, y / 24, 41, 4, kW / 24, 0);
      c = Mix(Hex(0xE9C98E), Hex(0xF4DDA8), n);
      // Panel seam every 128 pixels: a 2-pixel dark groove, then a 2-pixel highlight.
      const float seamX = std::fmod(x, 128.0f);
      if (seamX < 2.0f) c = c * 0.72f;
      else if (seamX < 4.0f) c = c * 1.06f;
      // Rivets along the seams.
      const float ry = std::fmod(y, 40.0f);
      // Rivets of radius 2.2 sit 8 pixels right of each seam, one every 40 pixels down.
      if (std::hypot(seamX - 8, ry - 20) < 2.2f) c = c * 0.8f;
    } else {
      c = Hex(0x3A3F4A) * (0.9f + 0.1f * Fbm(x / 16, y / 16, 43, 3, kW / 16, 0));
    }
    // Baked light: brightest around the walkway's eye level.
    const float sceneY = (kH - y) / kPxPerUnit - 9.0f;
    // Gaussian around scene height 6: 1.0 there, about 0.76 at height 20 and about 0.74 at the
    // floor (-9), never below 0.62.
    const float light = 0.62f + 0.38f * std::exp(-std::pow((sceneY - 6.0f) / 14.0f, 2.0f));
    return c * light;
  });
  return image;
}

Image MakeCeilingTexture() {
  constexpr int kSize = 256;
  Image image(kSize, kSize);
  image.Paint([](float x, float y) {
    const float n = Fbm(x / 32, y / 32, 51, 3, kSize / 32, kSize / 32);
    Rgb c = Mix(Hex(0x2C3340), Hex(0x38404E), n);
    const float px = std::fmod(x, 128.0f), py = std::fmod(y, 128.0f);
    const float edge = std::min({px, py, 128 - px, 128 - py});
    // 128-pixel panels with a 6-pixel frame that brightens away from the seam.
    if (edge < 6) c = Hex(0x59606C) * (0.8f + 0.2f * SmoothStep(0, 6, edge));
    // A vent grille in one panel of four.
    if (x > 148 && x < 236 && y > 20 && y < 108 && std::fmod(y, 8.0f) < 3.0f)
      c = Hex(0x1A1E26);
    return c;
  });
  return image;
}

Image MakeBeltTexture() {
  // Eight raised slats per repeat along s (picture x); the lit leading edge
  // makes the direction of travel read at a glance.
  constexpr int kSize = 128;
  Image image(kSize, kSize);
  image.Paint([](float x, float y) {
    // Slat pitch 16 gives the eight slats in 128 pixels: a gap at u < 3, a lit edge at u > 12.5
    // and a ramp between, e.g. u = 7.75 mixes halfway.
    const float u = std::fmod(x, 16.0f);
    Rgb c = Hex(0x3A3D44);
    if (u < 3.0f) c = Hex(0x17181C);               // gap between slats
    else if (u > 12.5f) c = Hex(0x5F636D);         // lit front edge
    else c = Mix(Hex(0x34373E), Hex(0x464A53), (u - 3) / 9.5f);
    const float grit = Fbm(x / 8, y / 8, 61, 3, kSize / 8, kSize / 8);
    c = c * (0.9f + 0.2f * grit);
    // Belt edges.
    const float edge = std::min(y, kSize - y);
    if (edge < 10) c = Mix(Hex(0x24262B), c, SmoothStep(4, 10, edge));
    if (edge < 3) c = Hex(0xB9A23A) * 0.8f;  // yellow edge stripe
    return c;
  });
  return image;
}

// ---- Paint atlas ------------------------------------------------------------

namespace {

// 32-pixel cells, 16 to a row of the 512-pixel atlas.
constexpr int kAtlasSize = 512, kAtlasCell = 32, kAtlasColumns = 16;

// Base colour plus the pattern PaintPixel lays over it.
struct PaintStyle {
  Rgb base;
  enum class Finish { Plain, Brushed, Chrome, Hazard, Wood, Plate } finish;
};

// Paint::Count and any value outside the switch fall through to magenta.
PaintStyle StyleOf(Paint p) {
  using F = PaintStyle::Finish;
  switch (p) {
    case Paint::Steel: return {Hex(0xA9B0BA), F::Brushed};
    case Paint::DarkSteel: return {Hex(0x545A64), F::Brushed};
    case Paint::Chrome: return {Hex(0xDDE2EA), F::Chrome};
    case Paint::Rubber: return {Hex(0x26272B), F::Plain};
    case Paint::Red: return {Hex(0xD9352B), F::Plain};
    case Paint::Yellow: return {Hex(0xF7C52C), F::Plain};
    case Paint::Orange: return {Hex(0xF07A22), F::Plain};
    case Paint::Green: return {Hex(0x3DBB4A), F::Plain};
    case Paint::Blue: return {Hex(0x3370D8), F::Plain};
    case Paint::Cream: return {Hex(0xF5E9CC), F::Plain};
    case Paint::White: return {Hex(0xF2F2EE), F::Plain};
    case Paint::Hazard: return {Hex(0xF7C52C), F::Hazard};
    case Paint::Wood: return {Hex(0xA8683A), F::Wood};
    case Paint::Copper: return {Hex(0xC7774A), F::Brushed};
    case Paint::Teal: return {Hex(0x2A9D9A), F::Plain};
    case Paint::Grate: return {Hex(0x6A707A), F::Plate};
    case Paint::OvenEnamel: return {Hex(0x9E2A22), F::Plain};
    case Paint::Brown: return {Hex(0x7A4A26), F::Plain};
    case Paint::Pink: return {Hex(0xF28CA0), F::Plain};
    case Paint::Count: break;
  }
  return {Hex(0xFF00FF), PaintStyle::Finish::Plain};
}

// Paints fill columns in groups of 16, and each group takes kShadeLevels cell rows, one per level.
// Brown (17) lands at x = 32, y = (kShadeLevels + level) * 32. Every cell falls inside the atlas
// only while 2 * kShadeLevels * 32 ≤ 512.
void CellOf(Paint p, int level, int& x, int& y) {
  const int index = static_cast<int>(p);
  x = (index % kAtlasColumns) * kAtlasCell;
  y = ((index / kAtlasColumns) * kShadeLevels + level) * kAtlasCell;
}

// lx and ly are cell-local pixel centres; `seed` makes the noise differ from paint to paint.
Rgb PaintPixel(const PaintStyle& style, float lx, float ly, std::uint32_t seed) {
  using F = PaintStyle::Finish;
  Rgb c = style.base;
  switch (style.finish) {
    case F::Plain:
      c = c * (0.96f + 0.06f * Fbm(lx / 8, ly / 8, seed, 2));
      break;
    case F::Brushed:
      c = c * (0.9f + 0.16f * ValueNoise(lx / 12, ly * 1.3f, seed));
      break;
    case F::Chrome: {
      // A sine of 5.5 radians across the cell's height gives horizontal reflection bands.
      const float band = 0.5f + 0.5f * std::sin(ly / kAtlasCell * 5.5f + 0.6f);
      c = Mix(c * 0.7f, Hex(0xFFFFFF), band * 0.6f);
      break;
    }
    case F::Hazard: {
      // Diagonal stripes 8 pixels wide, repeating every 16.
      const bool stripe = std::fmod(lx + ly + 64.0f, 16.0f) < 8.0f;
      c = stripe ? style.base : Hex(0x202022);
      break;
    }
    case F::Wood: {
      const float grain = std::sin(ly * 0.9f + 6 * Fbm(lx / 16, ly / 4, seed, 3));
      c = c * (0.82f + 0.12f * grain);
      break;
    }
    case F::Plate: {
      // An 8-pixel lattice of raised diagonal bumps; the +64 keeps the fmod arguments above zero.
      const float u = std::fmod(lx + 64, 8.0f) - 4, v = std::fmod(ly + 64, 8.0f) - 4;
      const bool bump = std::fabs(u + v) < 1.2f && std::fabs(u - v) < 4.0f;
      c = c * (bump ? 1.18f : 0.95f);
      break;
    }
  }
  return c;
}

}  // namespace

// The flat base colour, without finish, edge shading or shade level.
Rgb PaintColor(Paint paint) { return StyleOf(paint).base; }

const char* PaintName(Paint paint) {
  static const char* const kNames[] = {
      "steel", "darksteel", "chrome", "rubber", "red",   "yellow", "orange",
      "green", "blue",      "cream",  "white",  "hazard", "wood",  "copper",
      "teal",  "grate",     "enamel", "brown",  "pink"};
  // Ties the table to the enum's length; the names must also follow the enum's order.
  static_assert(std::size(kNames) == static_cast<std::size_t>(Paint::Count));
  return kNames[static_cast<int>(paint)];
}

UvRect PaintBand(Paint paint, int level) {
  int x, y;
  CellOf(paint, level, x, y);
  // The 2-pixel inset keeps filtering inside the cell, off its neighbours.
  return PixelRect(x, y, kAtlasCell, kAtlasCell, kAtlasSize, kAtlasSize, 2.0);
}

Image MakePaintAtlas() {
  // Unused cells stay mid grey.
  Image image(kAtlasSize, kAtlasSize, Hex(0x808080));
  for (int p = 0; p < static_cast<int>(Paint::Count); ++p) {
    const PaintStyle style = StyleOf(static_cast<Paint>(p));
    for (int level = 0; level < kShadeLevels; ++level) {
      int x0, y0;
      CellOf(static_cast<Paint>(p), level, x0, y0);
      for (int y = 0; y < kAtlasCell; ++y)
        for (int x = 0; x < kAtlasCell; ++x) {
          const float lx = x + 0.5f, ly = y + 0.5f;
          Rgb c = PaintPixel(style, lx, ly, 700 + p);
          // Soft darkening toward the face edges: a cheap ambient occlusion
          // that outlines every face of the machines.
          const float edge = std::min({lx, ly, kAtlasCell - lx, kAtlasCell - ly});
          // Factor 0.86 at the very edge (edge 0.5), full brightness from 7 pixels in.
          c = c * (0.86f + 0.14f * SmoothStep(2.0f, 7.0f, edge));
          // Each level of one paint differs only by kShadeBrightness.
          image.At(x0 + x, y0 + y) = c * kShadeBrightness[level];
        }
    }
  }
  return image;
}

}  // namespace pp::databuilder
