// "bun.bmp" and "filling.bmp": the burger's pictures, one disc per part.
//
// A disc is painted by zones along its radius: the top of the part up to
// kFoodTopZone, its side up to kFoodSideZone, its underside to the rim (see
// Food in textures.h). Flat parts (lettuce, onion, cheese) are mapped from
// above and use the whole disc as their top.
#include <algorithm>
#include <cmath>
#include <string_view>

#include "pp/databuilder/noise.h"
#include "pp/databuilder/textures.h"

namespace pp::databuilder {

namespace {

constexpr int kCell = 256;
constexpr float kRadius = 124;

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
float SmoothStep(float a, float b, float x) {
  const float t = Clamp01((x - a) / (b - a));
  return t * t * (3 - 2 * t);
}

struct DiscPoint {
  float rho;    // 0 centre .. 1 rim
  float x, y;   // pixels from the centre
  float px, py; // picture pixels (for noise)
};

using DiscShader = Rgb (*)(const DiscPoint&);

// The disc of `food`, divided by the lit colour of its material (see
// FoodLitColour): the game multiplies the picture by that colour, which
// gives back the painted one on a face turned to the light.
void PaintDisc(Image& im, int cellX, int cellY, DiscShader shader, Food food) {
  const Rgb lit = FoodLitColor(food);
  const float cx = cellX + kCell / 2.0f, cy = cellY + kCell / 2.0f;
  for (int y = cellY; y < cellY + kCell; ++y)
    for (int x = cellX; x < cellX + kCell; ++x) {
      const float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
      // Past the rim the rim colour continues, so filtering never reaches
      // a neighbour.
      const float rho = std::min(std::hypot(dx, dy) / kRadius, 1.0f);
      const Rgb painted = shader({rho, dx, dy, x + 0.5f, y + 0.5f});
      im.At(x, y) = {std::min(painted.r / lit.r, 1.0f), std::min(painted.g / lit.g, 1.0f),
                     std::min(painted.b / lit.b, 1.0f)};
    }
}

bool Seed(const DiscPoint& p) {
  // Sesame seeds: small ellipses on a jittered grid.
  const float g = 18;
  const int gx = static_cast<int>(std::floor(p.x / g)), gy = static_cast<int>(std::floor(p.y / g));
  for (int oy = -1; oy <= 1; ++oy)
    for (int ox = -1; ox <= 1; ++ox) {
      const int cx = gx + ox, cy = gy + oy;
      if (HashUnit(cx, cy, 3) < 0.35f) continue;
      const float sx = (cx + 0.2f + 0.6f * HashUnit(cx, cy, 4)) * g;
      const float sy = (cy + 0.2f + 0.6f * HashUnit(cx, cy, 5)) * g;
      const float a = HashUnit(cx, cy, 6) * 3.14159f;
      const float u = (p.x - sx) * std::cos(a) + (p.y - sy) * std::sin(a);
      const float v = -(p.x - sx) * std::sin(a) + (p.y - sy) * std::cos(a);
      if ((u * u) / 16.0f + (v * v) / 5.0f < 1.0f && std::hypot(sx, sy) < kRadius * 0.42f)
        return true;
    }
  return false;
}

Rgb Crumb(const DiscPoint& p) {
  const float n = Fbm(p.px / 6, p.py / 6, 201, 3);
  Rgb c = Mix(Hex(0xF4DFB0), Hex(0xFFF0CC), n);
  if (ValueNoise(p.px / 3, p.py / 3, 202) > 0.78f) c = c * 0.88f;  // pores
  return c;
}

Rgb TopBun(const DiscPoint& p) {
  const float n = Fbm(p.px / 14, p.py / 14, 210, 4);
  if (p.rho < kFoodTopZone) {
    // Crown darker, toward the edge lighter and warmer.
    Rgb c = Mix(Hex(0xB8621E), Hex(0xE39A42), SmoothStep(0.0f, 0.5f, p.rho));
    c = c * (0.9f + 0.2f * n);
    if (Seed(p)) c = Mix(Hex(0xFFF4D6), Hex(0xE8D2A0), n);
    return c;
  }
  if (p.rho < kFoodSideZone) {
    const float t = (p.rho - 0.5f) / 0.3f;
    return Mix(Hex(0xE8A24A), Hex(0xF6D9A0), SmoothStep(0.3f, 1.0f, t)) * (0.95f + 0.1f * n);
  }
  return Crumb(p);
}

Rgb BottomBun(const DiscPoint& p) {
  const float n = Fbm(p.px / 14, p.py / 14, 220, 4);
  if (p.rho < kFoodTopZone) return Crumb(p);
  if (p.rho < kFoodSideZone) {
    const float t = (p.rho - 0.5f) / 0.3f;
    return Mix(Hex(0xF0C070), Hex(0xD68A38), t) * (0.93f + 0.12f * n);
  }
  return Hex(0xC98A44) * (0.9f + 0.15f * n);
}

Rgb MeatSurface(const DiscPoint& p, int kind, bool top) {
  const float n = Fbm(p.px / 7, p.py / 7, 230 + kind, 4);
  switch (kind) {
    case 0: {  // raw: pink-red, finely minced
      Rgb c = Mix(Hex(0xC2454F), Hex(0xE8767C), n);
      const float mince = ValueNoise(p.px / 2.2f, p.py / 2.2f, 236);
      if (mince > 0.7f) c = Mix(c, Hex(0xF6C2C4), (mince - 0.7f) * 2.2f);
      if (mince < 0.2f) c = c * 0.85f;
      return c;
    }
    case 1: {  // grilled beef: dark brown with char lines on top
      Rgb c = Mix(Hex(0x4A2612), Hex(0x7E4624), n);
      if (top && std::fmod(p.x + p.y * 0.35f + 400, 30.0f) < 6.0f) c = Hex(0x24120A) * (0.8f + 0.4f * n);
      return c;
    }
    default: {  // crumbed chicken: golden with crumbs
      Rgb c = Mix(Hex(0xC67C24), Hex(0xF0B24A), n);
      if (HashUnit(static_cast<int>(p.px / 2), static_cast<int>(p.py / 2), 238) > 0.86f)
        c = c * 1.22f;
      return c;
    }
  }
}

Rgb Meat0(const DiscPoint& p) {
  return MeatSurface(p, 0, p.rho < kFoodTopZone) * (p.rho < kFoodTopZone ? 1.0f : 0.85f);
}
Rgb Meat1(const DiscPoint& p) {
  return MeatSurface(p, 1, p.rho < kFoodTopZone) * (p.rho < kFoodTopZone ? 1.0f : 0.85f);
}
Rgb Meat2(const DiscPoint& p) {
  return MeatSurface(p, 2, p.rho < kFoodTopZone) * (p.rho < kFoodTopZone ? 1.0f : 0.88f);
}

Rgb TomatoSection(float r, float angle, const DiscPoint& p) {
  // Cross-section: skin, a ring of firm flesh, four jelly chambers with
  // seeds, and the pale core with walls out to the flesh.
  const float n = Fbm(p.px / 8, p.py / 8, 240, 3);
  if (r > 0.93f) return Hex(0xB01E16);
  Rgb c = Mix(Hex(0xE03428), Hex(0xF0503A), n);
  const float wall = std::fabs(std::sin(angle * 2.0f));  // 0 on the four walls
  if (r > 0.28f && r < 0.78f && wall > 0.28f) {
    c = Mix(Hex(0xF77A52), Hex(0xFF9868), n);
    // Seeds: small pale ovals around the middle of each chamber.
    const float sector = std::fmod(angle * 2.0f / 3.14159f + 8.0f, 1.0f);
    const float along = std::fmod(sector * 5.0f, 1.0f);
    if (std::fabs(r - 0.53f) < 0.06f && std::fabs(along - 0.5f) < 0.22f && sector > 0.12f &&
        sector < 0.88f)
      c = Hex(0xF9DC8C);
  }
  if (r < 0.2f) c = Mix(Hex(0xF6A08A), Hex(0xF2806A), n);
  return c;
}

Rgb Tomato(const DiscPoint& p) {
  const float angle = std::atan2(p.y, p.x);
  if (p.rho < kFoodTopZone) return TomatoSection(p.rho / kFoodTopZone, angle, p);
  if (p.rho < kFoodSideZone) return Hex(0xC42218) * (0.9f + 0.15f * Fbm(p.px / 8, p.py / 8, 241, 2));
  return TomatoSection((1.0f - p.rho) / (1.0f - kFoodSideZone), angle, p) * 0.9f;
}

Rgb Lettuce(const DiscPoint& p) {
  const float angle = std::atan2(p.y, p.x);
  const float n = Fbm(p.px / 10, p.py / 10, 250, 4);
  Rgb c = Mix(Hex(0x3E9E2E), Hex(0x9AE864), SmoothStep(0.2f, 1.0f, p.rho) * 0.7f + n * 0.3f);
  // Veins from the centre.
  const float vein = std::fabs(std::sin(angle * 9 + p.rho * 2));
  if (vein < 0.08f && p.rho > 0.1f) c = Mix(c, Hex(0xE4F8C4), 0.6f);
  return c;
}

Rgb Onion(const DiscPoint& p) {
  // Seen from above: white flesh with purple ring edges.
  const float ring = std::fmod(p.rho * 6.0f, 1.0f);
  Rgb c = Mix(Hex(0xF4ECF6), Hex(0xE2D0EC), Fbm(p.px / 8, p.py / 8, 260, 2));
  if (ring < 0.16f) c = Hex(0x9A5CB8);
  return c;
}

Rgb Cheese(const DiscPoint& p) {
  const float n = Fbm(p.px / 20, p.py / 20, 270, 3);
  Rgb c = Mix(Hex(0xF2A81C), Hex(0xFFC83A), n);
  const float gloss = SmoothStep(0.6f, 0.9f, Fbm(p.px / 40 + 7, p.py / 40, 271, 2));
  return Mix(c, Hex(0xFFF0A0), gloss * 0.4f);
}

struct FoodCell {
  Food food;
  const char* picture;
  int cellX, cellY;
  int pictureW, pictureH;
  DiscShader shader;
};

const FoodCell kFoodCells[] = {
    {Food::TopBun, "bun.bmp", 0, 0, 512, 256, TopBun},
    {Food::BottomBun, "bun.bmp", 256, 0, 512, 256, BottomBun},
    {Food::Meat0, "filling.bmp", 0, 0, 1024, 512, Meat0},
    {Food::Meat1, "filling.bmp", 256, 0, 1024, 512, Meat1},
    {Food::Meat2, "filling.bmp", 512, 0, 1024, 512, Meat2},
    {Food::Tomato, "filling.bmp", 768, 0, 1024, 512, Tomato},
    {Food::Lettuce, "filling.bmp", 0, 256, 1024, 512, Lettuce},
    {Food::Onion, "filling.bmp", 256, 256, 1024, 512, Onion},
    {Food::Cheese, "filling.bmp", 512, 256, 1024, 512, Cheese},
};

const FoodCell& CellOf(Food food) {
  for (const FoodCell& c : kFoodCells)
    if (c.food == food) return c;
  return kFoodCells[0];
}

}  // namespace

UvDisc FoodDisc(Food food) {
  const FoodCell& c = CellOf(food);
  return {(c.cellX + kCell / 2.0) / c.pictureW, 1.0 - (c.cellY + kCell / 2.0) / c.pictureH,
          kRadius / c.pictureW, kRadius / c.pictureH};
}

Rgb FoodColor(Food food) {
  switch (food) {
    case Food::TopBun:
    case Food::BottomBun: return Hex(0xE8B060);
    case Food::Meat0: return Hex(0xC2404C);  // raw mince
    case Food::Meat1: return Hex(0x6B3416);  // grilled beef
    case Food::Meat2: return Hex(0xB8681E);  // crumbed chicken
    case Food::Tomato: return Hex(0xD01E14);
    case Food::Lettuce: return Hex(0x3EA82C);
    case Food::Onion: return Hex(0xB89AC8);
    case Food::Cheese: return Hex(0xFFB810);
    case Food::Count: break;
  }
  return Hex(0x808080);
}

Rgb FoodLitColor(Food food) {
  // Viewer ambient 0.5 x ambient 0.4 x colour, the light's full diffuse
  // part and the specular highlight.
  const Rgb c = FoodColor(food) * 1.2f + Rgb{kFoodSpecular, kFoodSpecular, kFoodSpecular};
  return {std::min(c.r, 1.0f), std::min(c.g, 1.0f), std::min(c.b, 1.0f)};
}

const char* FoodPicture(Food food) { return CellOf(food).picture; }

Image MakeBunTexture() {
  Image im(512, 256);
  for (const FoodCell& c : kFoodCells)
    if (std::string_view(c.picture) == "bun.bmp") PaintDisc(im, c.cellX, c.cellY, c.shader, c.food);
  return im;
}

Image MakeFillingTexture() {
  Image im(1024, 512, Hex(0x808080));
  for (const FoodCell& c : kFoodCells)
    if (std::string_view(c.picture) == "filling.bmp") PaintDisc(im, c.cellX, c.cellY, c.shader, c.food);
  // The spare cell repeats the cheese so filtering at its edge stays warm.
  PaintDisc(im, 768, 256, Cheese, Food::Cheese);
  return im;
}

}  // namespace pp::databuilder
