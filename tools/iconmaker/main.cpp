// iconmaker OUTDIR NAME SIZE...
//
// Writes OUTDIR/<size>x<size>/apps/NAME.png for each size, the layout of a
// freedesktop icon theme: the first letter of the title art, with its rim
// and shadow, on a rounded dark tile. One letter rather than the whole
// title, because the title is six times wider than high and would be a
// line of a few pixels at 16 x 16.
//
// The letter is cut from the title art as the game shows it (93 pixels
// high), so the larger sizes are an enlargement of it; 128 is the largest
// written, where that enlargement still looks clean.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <stb/stb_image_write.h>

#include "pp/databuilder/hud_pictures.h"
#include "pp/databuilder/image.h"

namespace {

using pp::data::Image;
using pp::data::Rgb;

constexpr int kMasterSize = 256;
constexpr float kCornerRadius = 44;
constexpr float kLetterHeight = 200;  // of kMasterSize
constexpr Rgb kTileTop = pp::data::Hex(0x3A1A0A);
constexpr Rgb kTileBottom = pp::data::Hex(0x140602);

float Brightness(const Rgb& p) { return std::max({p.r, p.g, p.b}); }

// The first letter of the title, alone: its orange body is found by a flood
// fill from the leftmost bright pixel (the letters' bodies never touch,
// though their rims do), and the letter is that body with everything of
// the title near it, its rim and drop shadow; the neighbour's rim is cut.
// Black stands for nothing, as in the title.
constexpr float kBodyBrightness = 0.5f;
constexpr int kRimAndShadow = 11;  // pixels around the body that belong to it

Image FirstLetter(const Image& title) {
  const int w = title.Width(), h = title.Height();
  std::vector<char> body(static_cast<size_t>(w) * h, 0);
  std::vector<std::pair<int, int>> todo;
  for (int x = 0; x < w && todo.empty(); ++x)
    for (int y = 0; y < h && todo.empty(); ++y)
      if (Brightness(title.At(x, y)) > kBodyBrightness) todo.push_back({x, y});
  while (!todo.empty()) {
    const auto [x, y] = todo.back();
    todo.pop_back();
    if (x < 0 || y < 0 || x >= w || y >= h || body[y * w + x] || Brightness(title.At(x, y)) <= kBodyBrightness) continue;
    body[y * w + x] = 1;
    todo.insert(todo.end(), {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}});
  }
  int x0 = w, y0 = h, x1 = 0, y1 = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (body[y * w + x]) {
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x + 1), y1 = std::max(y1, y + 1);
      }
  x0 = std::max(0, x0 - kRimAndShadow), y0 = std::max(0, y0 - kRimAndShadow);
  x1 = std::min(w, x1 + kRimAndShadow), y1 = std::min(h, y1 + kRimAndShadow);
  Image letter(x1 - x0, y1 - y0);
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      bool near = false;
      for (int dy = -kRimAndShadow; dy <= kRimAndShadow && !near; ++dy)
        for (int dx = -kRimAndShadow; dx <= kRimAndShadow && !near; ++dx) {
          const int bx = x + dx, by = y + dy;
          near = dx * dx + dy * dy <= kRimAndShadow * kRimAndShadow && bx >= 0 && by >= 0 && bx < w &&
                 by < h && body[by * w + bx];
        }
      if (near) letter.At(x - x0, y - y0) = title.At(x, y);
    }
  return letter;
}

// The tile's colour and its coverage (in the red channel of `coverage`).
void PaintTile(Image& color, Image& coverage) {
  const float edge = kMasterSize;
  color.Paint([](float, float y) { return pp::data::Mix(kTileTop, kTileBottom, y / kMasterSize); });
  coverage.FillRoundRect(0, 0, edge, edge, kCornerRadius, Rgb{1, 1, 1});
}

// The letter enlarged into the middle of the tile; its black surroundings
// stay the tile's colour.
void PaintLetter(Image& color, const Image& letter) {
  const float scale = kLetterHeight / letter.Height();
  const float left = (kMasterSize - letter.Width() * scale) / 2;
  const float top = (kMasterSize - kLetterHeight) / 2;
  for (int y = 0; y < kMasterSize; ++y) {
    for (int x = 0; x < kMasterSize; ++x) {
      const float sx = (x + 0.5f - left) / scale - 0.5f;
      const float sy = (y + 0.5f - top) / scale - 0.5f;
      if (sx < -0.5f || sx > letter.Width() - 0.5f || sy < -0.5f || sy > letter.Height() - 0.5f) continue;
      const Rgb ink = letter.Sample(sx, sy);
      // Edges fade to black in the title; let them fade to the tile here.
      const float strength = std::min(1.0f, Brightness(ink) * 4);
      color.At(x, y) = pp::data::Mix(color.At(x, y), ink, strength);
    }
  }
}

bool WriteRgbaPng(const Image& color, const Image& coverage, const std::string& path) {
  const std::vector<std::uint8_t> rgb = color.ToRgb8();
  const std::vector<std::uint8_t> alpha = coverage.ToRgb8();
  std::vector<std::uint8_t> rgba;
  rgba.reserve(rgb.size() / 3 * 4);
  for (size_t i = 0; i < rgb.size(); i += 3) rgba.insert(rgba.end(), {rgb[i], rgb[i + 1], rgb[i + 2], alpha[i]});
  return stbi_write_png(path.c_str(), color.Width(), color.Height(), 4, rgba.data(),
                        color.Width() * 4) != 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: iconmaker OUTDIR NAME SIZE...\n");
    return 2;
  }
  const std::filesystem::path outDir = argv[1];
  const std::string name = argv[2];

  const Image title = pp::data::MakeTitleLogo();
  Image color(kMasterSize, kMasterSize);
  Image coverage(kMasterSize, kMasterSize);
  PaintTile(color, coverage);
  PaintLetter(color, FirstLetter(title));

  for (int i = 3; i < argc; ++i) {
    const int size = std::atoi(argv[i]);
    if (size < 1 || size > kMasterSize) {
      std::fprintf(stderr, "iconmaker: size %s is not between 1 and %d\n", argv[i], kMasterSize);
      return 2;
    }
    const std::filesystem::path folder = outDir / (std::to_string(size) + "x" + std::to_string(size)) / "apps";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const std::filesystem::path file = folder / (name + ".png");
    if (!WriteRgbaPng(color.Resized(size, size), coverage.Resized(size, size), file.string())) {
      std::fprintf(stderr, "iconmaker: cannot write %s\n", file.c_str());
      return 1;
    }
  }
  return 0;
}
