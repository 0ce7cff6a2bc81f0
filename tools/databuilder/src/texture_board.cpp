// "BOARD.BMP": the faces of the three order boards and the 19 icons their
// cells show.
//
// Layout (1024 x 512): three board faces of 224 x 512 pixels side by side
// (32 pixels per scene unit), then the icons in three columns of 112 x 72
// pixel areas. The game trims kIconMarginS and kIconMarginT off each icon
// quad, so every icon is painted to fill exactly its trimmed area and its
// margin repeats the icon's background: the icon reads the same trimmed or
// not, and no neighbour bleeds in under linear filtering.
#include <algorithm>
#include <cmath>
#include <string>

#include "pp/databuilder/food_icons.h"
#include "pp/databuilder/noise.h"
#include "pp/databuilder/stroke_font.h"
#include "pp/databuilder/textures.h"

namespace pp::databuilder {

namespace {

constexpr double kFaceWidthPx = 224, kPxPerUnit = 32;
constexpr double kIconX = 680, kIconY = 4, kIconW = 112, kIconH = 72;
constexpr int kIconColumns = 3;
constexpr double kIconMarginPxS = kIconMarginS * kBoardPictureWidth;
constexpr double kIconMarginPxT = kIconMarginT * kBoardPictureHeight;
constexpr double kIconAspect =
    (kIconW - 2 * kIconMarginPxS) / (kIconH - 2 * kIconMarginPxT);

const Rgb kPanel = Hex(0x23272F);
const Rgb kHighlight = Hex(0xFFD23C);

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
// Pixel box of a board-unit box on face `board`.
struct PxBox {
  float x0, y0, x1, y1;
  float W() const { return x1 - x0; }
  float H() const { return y1 - y0; }
  float Cx() const { return (x0 + x1) * 0.5f; }
  float Cy() const { return (y0 + y1) * 0.5f; }
};

PxBox FaceBox(int board, const BoardBox& b) {
  const float ox = static_cast<float>(board * kFaceWidthPx);
  return {ox + static_cast<float>(b.x0 * kPxPerUnit),
          static_cast<float>((kBoardHeight - b.y1) * kPxPerUnit),
          ox + static_cast<float>(b.x1 * kPxPerUnit),
          static_cast<float>((kBoardHeight - b.y0) * kPxPerUnit)};
}

void IconArea(int icon, double& x, double& y) {
  x = kIconX + (icon % kIconColumns) * kIconW;
  y = kIconY + (icon / kIconColumns) * kIconH;
}

// ---- Icons -----------------------------------------------------------------

void DrawPatty(Image& im, const PxBox& box, int kind) {
  const float cx = box.Cx(), cy = box.Cy() - box.H() * 0.06f;
  const float rx = box.W() * 0.40f, ry = box.H() * 0.30f, side = box.H() * 0.17f;
  Rgb top, edge;
  switch (kind) {
    case 0: top = Hex(0xE0616B); edge = Hex(0xA83A48); break;  // rare
    case 1: top = Hex(0x7A4322); edge = Hex(0x4A2812); break;  // grilled beef
    default: top = Hex(0xE6A546); edge = Hex(0xB0701E); break; // crumbed chicken
  }
  im.FillEllipse(cx, cy + side, rx, ry, Hex(0x111216), 0.5f);
  im.FillRect(cx - rx, cy, cx + rx, cy + side, edge);
  im.FillEllipse(cx, cy + side, rx, ry, edge);
  im.FillEllipse(cx, cy, rx, ry, [=](float x, float y) {
    const float n = Fbm(x / 4, y / 4, 900 + kind, 3);
    Rgb c = top * (0.85f + 0.3f * n);
    if (kind == 0 && n > 0.66f) c = Mix(c, Hex(0xF6D0D4), 0.7f);    // marbling
    if (kind == 2 && HashUnit(int(x), int(y), 5) > 0.9f) c = c * 1.25f;  // crumbs
    return c;
  });
  if (kind == 1) {
    for (int k = -2; k <= 2; ++k) {
      const float x = cx + k * rx * 0.34f;
      im.DrawLine({x - rx * 0.18f, cy - ry * 0.6f}, {x + rx * 0.18f, cy + ry * 0.6f},
                  box.H() * 0.06f, Hex(0x2A1408));
    }
  }
  im.FillEllipse(cx - rx * 0.35f, cy - ry * 0.45f, rx * 0.25f, ry * 0.18f, Hex(0xFFFFFF), 0.35f);
}

void DrawLamp(Image& im, const PxBox& box, int belt, bool on) {
  const Rgb color = BeltColor(belt);
  const float cx = box.Cx(), cy = box.Cy();
  const float hw = box.W() * 0.36f, hh = box.H() * 0.34f;
  if (on) {
    // Halo around the lit lamp.
    im.FillRoundRect(cx - hw - 7, cy - hh - 7, cx + hw + 7, cy + hh + 7, hh + 7, color, 0.35f);
  }
  im.FillRoundRect(cx - hw - 3, cy - hh - 3, cx + hw + 3, cy + hh + 3, hh + 3,
                   [cy, hh](float, float y) {
                     return Mix(Hex(0xE8ECF2), Hex(0x6A707C), Clamp01((y - cy + hh) / (2 * hh)));
                   });
  im.FillRoundRect(cx - hw, cy - hh, cx + hw, cy + hh, hh, [=](float x, float y) {
    const float d = std::hypot((x - cx) / hw, (y - cy) / hh);
    if (on) return Mix(Hex(0xFFFFFF), color, Clamp01(d * 1.3f - 0.15f));
    return Mix(color * 0.42f, color * 0.22f, Clamp01(d));
  });
  // Glass reflection.
  im.FillRoundRect(cx - hw * 0.7f, cy - hh * 0.75f, cx + hw * 0.2f, cy - hh * 0.35f, hh * 0.2f,
                   Hex(0xFFFFFF), on ? 0.55f : 0.25f);
  // The belt's number, as its arch in the hall shows it: the lamps must not
  // tell the belts apart by colour alone. Dark on the lit lamp's white
  // centre, light on the dim one, each with an outline of the other.
  TextStyle digit;
  digit.capHeight = hh * 1.25f;
  digit.strokeWidth = hh * 0.3f;
  const std::string number = std::to_string(belt + 1);
  const std::vector<Stroke> strokes =
      LayoutText(number, cx - TextWidth(number, digit) / 2, cy - digit.capHeight / 2, digit);
  const Rgb light = Hex(0xFFFFFF), dark = color * 0.3f;
  DrawStrokes(im, strokes, digit.strokeWidth + hh * 0.2f, [&](float, float) { return on ? light : dark; });
  DrawStrokes(im, strokes, digit.strokeWidth, [&](float, float) { return on ? dark : light; });
}

// Paints icon `icon` into icon area `slot`.
void PaintIcon(Image& im, int slot, int icon) {
  double ax, ay;
  IconArea(slot, ax, ay);
  const PxBox area{float(ax), float(ay), float(ax + kIconW), float(ay + kIconH)};
  const PxBox inner{float(ax + kIconMarginPxS), float(ay + kIconMarginPxT),
                    float(ax + kIconW - kIconMarginPxS), float(ay + kIconH - kIconMarginPxT)};
  bool highlighted = false;
  if (icon >= 3 && icon <= 5) highlighted = true;
  if (icon >= 7 && ((icon - 7) % 4) >= 2) highlighted = true;
  // Background over the whole area, margin included.
  const Rgb bg = highlighted ? kHighlight : kPanel;
  im.FillRect(area.x0, area.y0, area.x1, area.y1, bg);
  if (highlighted) {
    im.FillRoundRect(inner.x0 + 2, inner.y0 + 2, inner.x1 - 2, inner.y1 - 2, 8,
                     Hex(0xFFF3B0), 0.6f);
  } else {
    // A shallow socket: darker inside, lighter lower rim.
    im.FillRoundRect(inner.x0 + 3, inner.y0 + 3, inner.x1 - 3, inner.y1 - 3, 8, Hex(0x181B21));
    im.FillRoundRect(inner.x0 + 5, inner.y0 + 5, inner.x1 - 5, inner.y1 - 5, 7, Hex(0x1E2229));
  }
  if (icon <= 5) {
    DrawPatty(im, inner, icon % 3);
  } else if (icon >= 7) {
    const int k = icon - 7;
    DrawLamp(im, inner, k / 4, (k % 2) == 1);
  }
}

// The cells' corners run 0 (min s, min t) to 3 (max s, min t) and their
// triangles (0 1 2) (0 2 3) face the walkway, which puts min s on the
// viewer's right: icons are stored mirrored so they read the right way.
void MirrorIconArea(Image& im, int slot) {
  double ax, ay;
  IconArea(slot, ax, ay);
  const int x0 = static_cast<int>(ax), w = static_cast<int>(kIconW);
  for (int y = static_cast<int>(ay); y < static_cast<int>(ay + kIconH); ++y)
    for (int i = 0; i < w / 2; ++i) std::swap(im.At(x0 + i, y), im.At(x0 + w - 1 - i, y));
}

// ---- Board faces -------------------------------------------------------------

void PaintFace(Image& im, int board) {
  const PxBox face = FaceBox(board, {0, 0, kBoardWidth, kBoardHeight});
  for (int y = static_cast<int>(face.y0); y < static_cast<int>(face.y1); ++y)
    for (int x = static_cast<int>(face.x0); x < static_cast<int>(face.x1); ++x) {
      const float fx = x + 0.5f - face.x0, fy = y + 0.5f - face.y0;
      const float edge = std::min({fx, fy, face.W() - fx, face.H() - fy});
      Rgb c;
      if (edge < 8) {
        c = Mix(Hex(0x8A919C), Hex(0xC8CED6), Clamp01(1 - fy / face.H())) *
            (0.85f + 0.15f * ValueNoise(fx / 3, fy * 0.5f, 77));
      } else if (edge < 10) {
        c = Hex(0x121418);
      } else {
        const float light = 1.0f - 0.25f * fy / face.H();
        c = kPanel * light * (0.95f + 0.08f * Fbm(fx / 20, fy / 20, 80 + board, 3));
      }
      im.At(x, y) = c;
    }
  // Header plate.
  const PxBox header = FaceBox(board, {0.45, 14.25, kBoardWidth - 0.45, 15.55});
  im.FillRoundRect(header.x0, header.y0 + 3, header.x1, header.y1 + 3, 8, Hex(0x0C0D10), 0.6f);
  im.FillRoundRect(header.x0, header.y0, header.x1, header.y1, 8, [&](float, float y) {
    return Mix(Hex(0xF0473A), Hex(0xB02A20), Clamp01((y - header.y0) / header.H()));
  });
  TextStyle title;
  title.capHeight = 20;
  title.strokeWidth = 4.2f;
  title.tracking = 1.3f;
  const std::string text = "ORDER " + std::to_string(board + 1);
  DrawTextCentred(im, text, header.Cx() + 1, header.Cy() - 10 + 2, title, Hex(0x6A1510));
  DrawTextCentred(im, text, header.Cx(), header.Cy() - 10, title, Hex(0xFFF6E0));
  // Meat row label.
  TextStyle label;
  label.capHeight = 13;
  label.strokeWidth = 3.0f;
  const BoardBox meat = CellBox(0);
  const PxBox meatLabel = FaceBox(board, {0.35, meat.y0, meat.x0 - 0.15, meat.y1});
  DrawTextCentred(im, "PATTY", meatLabel.Cx(), meatLabel.Cy() - 6.5f, label, Hex(0xF5E9CC));
  // Sockets around every cell and the ingredient pictures beside the lamps.
  for (int j = 0; j < 7; ++j) {
    const BoardBox cell = CellBox(j);
    const PxBox socket = FaceBox(board, {cell.x0 - 0.14, cell.y0 - 0.14, cell.x1 + 0.14, cell.y1 + 0.14});
    im.FillRoundRect(socket.x0, socket.y0, socket.x1, socket.y1, 7, [&](float, float y) {
      return Mix(Hex(0x0E1014), Hex(0x6E7682), Clamp01((y - socket.y0) / socket.H()));
    });
    if (j == 0) continue;
    const PxBox pic = FaceBox(board, {0.45, cell.y0 - 0.35, cell.x0 - 0.5, cell.y1 + 0.35});
    const float r = pic.H() * 0.38f;
    const float cx = pic.x0 + pic.H() * 0.55f, cy = pic.Cy();
    switch (j) {
      case 1: DrawTomato(im, cx, cy, r); break;
      case 2: DrawLettuce(im, cx, cy, r * 0.9f); break;
      case 3: DrawCheese(im, cx, cy, r); break;
      case 4: DrawOnion(im, cx, cy, r); break;
      case 5: DrawBottle(im, cx, cy, r, Hex(0xE0281E), Hex(0xF4F4F0), "K"); break;
      case 6: DrawBottle(im, cx, cy, r, Hex(0xF7C21C), Hex(0xE0281E), "M"); break;
    }
    // Dotted leader from the picture to its lamp.
    const PxBox lamp = FaceBox(board, {cell.x0, cell.y0, cell.x1, cell.y1});
    for (float x = cx + r * 1.5f; x < lamp.x0 - 8; x += 7)
      im.FillCircle(x, cy, 1.4f, Hex(0x707884));
  }
}

}  // namespace

Rgb BeltColor(int belt) {
  switch (belt) {
    case 0: return Hex(0xF23A2E);
    case 1: return Hex(0x3FD24C);
    default: return Hex(0x3A7CFF);
  }
}

BoardBox CellBox(int j) {
  if (j == 0) {
    const double w = 2.8, h = w / kIconAspect;
    return {3.75, 12.1, 3.75 + w, 12.1 + h};
  }
  const double w = 1.85, h = w / kIconAspect;
  const double cy = 10.85 - (j - 1) * 1.8;
  return {4.75, cy - h / 2, 4.75 + w, cy + h / 2};
}

UvRect BoardFaceRect(int board) {
  return PixelRect(board * kFaceWidthPx, 0, kFaceWidthPx, kBoardPictureHeight,
                   kBoardPictureWidth, kBoardPictureHeight);
}

UvRect IconRect(int icon) {
  double x, y;
  IconArea(icon, x, y);
  return PixelRect(x, y, kIconW, kIconH, kBoardPictureWidth, kBoardPictureHeight);
}

Image MakeBoardTexture() {
  Image im(kBoardPictureWidth, kBoardPictureHeight, kPanel);
  for (int board = 0; board < 3; ++board) PaintFace(im, board);
  // Icon areas past the last icon stay blank sockets.
  for (int slot = 0; slot < 21; ++slot) {
    PaintIcon(im, slot, slot < kIconCount ? slot : kIconBlank);
    MirrorIconArea(im, slot);
  }
  return im;
}

}  // namespace pp::databuilder
