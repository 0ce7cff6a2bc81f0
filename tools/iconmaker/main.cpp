// iconmaker OUTDIR NAME SIZE...
//
// Writes OUTDIR/<size>x<size>/apps/NAME.png for each size, and for the size
// "scalable" OUTDIR/scalable/apps/NAME.svg, the layout of a freedesktop
// icon theme; for "ico", OUTDIR/NAME.ico, the Windows icon of the
// executables (16 to 256 px, each a PNG inside). The icon: the first letter of the title art, with its rim and shadow,
// on a rounded dark tile. One letter rather than the whole
// title, because the title is six times wider than high and would be a
// line of a few pixels at 16 x 16.
//
// The letter is cut from the title art as the game shows it (93 pixels
// high), so the larger sizes are an enlargement of it, up to the 256 pixels
// of the master. The SVG draws the tile as shapes and carries the letter
// as that picture: the title art is painted, not drawn from outlines, so a
// scaled SVG is sharp at the tile's edges and as soft inside as the PNGs.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <stb/stb_image_write.h>

#include "pp/databuilder/hud_pictures.h"
#include "pp/databuilder/image.h"

namespace {

using pp::databuilder::Image;
using pp::databuilder::Rgb;

constexpr int kMasterSize = 256;
constexpr float kCornerRadius = 44;
constexpr float kLetterHeight = 200;  // of kMasterSize
constexpr Rgb kTileTop = pp::databuilder::Hex(0x3A1A0A);
constexpr Rgb kTileBottom = pp::databuilder::Hex(0x140602);

float Brightness(const Rgb& p) { return std::max({p.r, p.g, p.b}); }

// The first letter of the title, alone: its orange body is found by a flood
// fill from the leftmost bright pixel (the letters' bodies never touch,
// though their rims do), and the letter is that body with everything of
// the title near it, its rim and drop shadow; the neighbour's rim is cut
// (OwnRimReaches).
// Black stands for nothing, as in the title.
constexpr float kBodyBrightness = 0.5f;
constexpr int kRimAndShadow = 11;  // pixels around the body that belong to it

// Whether the pixel at x, y lies within the rim and shadow of the letter
// whose body is `body`, and nearer to that body than to any other letter's:
// the letters' rims touch, and a pixel of the neighbour's rim must not show
// as a sliver at the icon's edge.
bool OwnRimReaches(const Image& title, const std::vector<char>& body, int x, int y) {
  const int w = title.Width(), h = title.Height();
  int nearestOwn = kRimAndShadow * kRimAndShadow + 1, nearestOther = nearestOwn;
  for (int dy = -kRimAndShadow; dy <= kRimAndShadow; ++dy)
    for (int dx = -kRimAndShadow; dx <= kRimAndShadow; ++dx) {
      const int bx = x + dx, by = y + dy, distance = dx * dx + dy * dy;
      if (bx < 0 || by < 0 || bx >= w || by >= h || distance > kRimAndShadow * kRimAndShadow) continue;
      if (body[by * w + bx]) {
        nearestOwn = std::min(nearestOwn, distance);
      } else if (Brightness(title.At(bx, by)) > kBodyBrightness) {
        nearestOther = std::min(nearestOther, distance);
      }
    }
  return nearestOwn <= kRimAndShadow * kRimAndShadow && nearestOwn <= nearestOther;
}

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
    for (int x = x0; x < x1; ++x)
      if (OwnRimReaches(title, body, x, y)) letter.At(x - x0, y - y0) = title.At(x, y);
  return letter;
}

// The tile's colour and its coverage (in the red channel of `coverage`).
void PaintTile(Image& color, Image& coverage) {
  const float edge = kMasterSize;
  color.Paint([](float, float y) { return pp::databuilder::Mix(kTileTop, kTileBottom, y / kMasterSize); });
  coverage.FillRoundRect(0, 0, edge, edge, kCornerRadius, Rgb{1, 1, 1});
}

// Where the letter stands on the master tile: enlarged into its middle.
struct LetterPlace {
  float scale, left, top;
};

LetterPlace PlaceLetter(const Image& letter) {
  const float scale = kLetterHeight / letter.Height();
  return {scale, (kMasterSize - letter.Width() * scale) / 2, (kMasterSize - kLetterHeight) / 2};
}

// How much of the letter's ink covers the tile: edges fade to black in the
// title; let them fade to the tile here.
float InkStrength(const Rgb& ink) { return std::min(1.0f, Brightness(ink) * 4); }

// The letter on the tile; its black surroundings stay the tile's colour.
void PaintLetter(Image& color, const Image& letter) {
  const auto [scale, left, top] = PlaceLetter(letter);
  for (int y = 0; y < kMasterSize; ++y) {
    for (int x = 0; x < kMasterSize; ++x) {
      const float sx = (x + 0.5f - left) / scale - 0.5f;
      const float sy = (y + 0.5f - top) / scale - 0.5f;
      if (sx < -0.5f || sx > letter.Width() - 0.5f || sy < -0.5f || sy > letter.Height() - 0.5f) continue;
      const Rgb ink = letter.Sample(sx, sy);
      color.At(x, y) = pp::databuilder::Mix(color.At(x, y), ink, InkStrength(ink));
    }
  }
}

// RGBA bytes: the colour of `color`, the alpha of the red channel of
// `coverage`.
std::vector<std::uint8_t> Rgba8(const Image& color, const Image& coverage) {
  const std::vector<std::uint8_t> rgb = color.ToRgb8();
  const std::vector<std::uint8_t> alpha = coverage.ToRgb8();
  std::vector<std::uint8_t> rgba;
  rgba.reserve(rgb.size() / 3 * 4);
  for (size_t i = 0; i < rgb.size(); i += 3) rgba.insert(rgba.end(), {rgb[i], rgb[i + 1], rgb[i + 2], alpha[i]});
  return rgba;
}

bool WriteRgbaPng(const Image& color, const Image& coverage, const std::string& path) {
  return stbi_write_png(path.c_str(), color.Width(), color.Height(), 4, Rgba8(color, coverage).data(),
                        color.Width() * 4) != 0;
}

std::vector<std::uint8_t> PngBytes(const std::vector<std::uint8_t>& rgba, int width, int height) {
  std::vector<std::uint8_t> png;
  stbi_write_png_to_func(
      [](void* out, void* data, int size) {
        auto& bytes = *static_cast<std::vector<std::uint8_t>*>(out);
        bytes.insert(bytes.end(), static_cast<const std::uint8_t*>(data),
                     static_cast<const std::uint8_t*>(data) + size);
      },
      &png, width, height, 4, rgba.data(), width * 4);
  return png;
}

// An .ico file whose images are PNGs (Windows Vista and later read them),
// one a size; sizes up to 256, which the directory writes as 0.
bool WriteIco(const Image& color, const Image& coverage, const std::vector<int>& sizes,
              const std::string& path) {
  std::vector<std::uint8_t> directory, images;
  auto put16 = [](std::vector<std::uint8_t>& out, unsigned v) { out.insert(out.end(), {std::uint8_t(v), std::uint8_t(v >> 8)}); };
  auto put32 = [&](std::vector<std::uint8_t>& out, unsigned v) { put16(out, v & 0xFFFF), put16(out, v >> 16); };
  put16(directory, 0), put16(directory, 1), put16(directory, static_cast<unsigned>(sizes.size()));
  const unsigned firstImage = 6 + 16 * static_cast<unsigned>(sizes.size());
  for (const int size : sizes) {
    const std::vector<std::uint8_t> png =
        PngBytes(Rgba8(color.Resized(size, size), coverage.Resized(size, size)), size, size);
    directory.insert(directory.end(), {std::uint8_t(size % 256), std::uint8_t(size % 256), 0, 0});
    put16(directory, 1), put16(directory, 32);
    put32(directory, static_cast<unsigned>(png.size())), put32(directory, firstImage + static_cast<unsigned>(images.size()));
    images.insert(images.end(), png.begin(), png.end());
  }
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  const bool written = std::fwrite(directory.data(), 1, directory.size(), file) == directory.size() &&
                       std::fwrite(images.data(), 1, images.size(), file) == images.size();
  return std::fclose(file) == 0 && written;
}

std::string Base64(const std::vector<std::uint8_t>& bytes) {
  static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string text;
  for (size_t i = 0; i < bytes.size(); i += 3) {
    const size_t n = std::min<size_t>(3, bytes.size() - i);
    std::uint32_t group = 0;
    for (size_t k = 0; k < 3; ++k) group = group << 8 | (k < n ? bytes[i + k] : 0);
    for (size_t k = 0; k < 4; ++k) text += k <= n ? kDigits[group >> (18 - 6 * k) & 63] : '=';
  }
  return text;
}

// "#rrggbb", quantised as the PNGs are.
std::string SvgColor(const Rgb& c) {
  Image pixel(1, 1);
  pixel.At(0, 0) = c;
  const std::vector<std::uint8_t> bytes = pixel.ToRgb8();
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", bytes[0], bytes[1], bytes[2]);
  return text;
}

// The tile as a rounded square with its gradient, and the letter as a PNG
// whose alpha is its ink's strength.
bool WriteSvg(const Image& letter, const std::string& path) {
  Image strength(letter.Width(), letter.Height());
  for (int y = 0; y < letter.Height(); ++y)
    for (int x = 0; x < letter.Width(); ++x) {
      const float s = InkStrength(letter.At(x, y));
      strength.At(x, y) = Rgb{s, s, s};
    }
  const std::vector<std::uint8_t> png = PngBytes(Rgba8(letter, strength), letter.Width(), letter.Height());
  const auto [scale, left, top] = PlaceLetter(letter);
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  std::fprintf(file,
               "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%d\" height=\"%d\" viewBox=\"0 0 %d %d\">\n"
               "  <linearGradient id=\"tile\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\">\n"
               "    <stop offset=\"0\" stop-color=\"%s\"/>\n"
               "    <stop offset=\"1\" stop-color=\"%s\"/>\n"
               "  </linearGradient>\n"
               "  <rect width=\"%d\" height=\"%d\" rx=\"%g\" fill=\"url(#tile)\"/>\n"
               "  <image x=\"%g\" y=\"%g\" width=\"%g\" height=\"%g\" href=\"data:image/png;base64,%s\"/>\n"
               "</svg>\n",
               kMasterSize, kMasterSize, kMasterSize, kMasterSize, SvgColor(kTileTop).c_str(),
               SvgColor(kTileBottom).c_str(), kMasterSize, kMasterSize, kCornerRadius, left, top,
               letter.Width() * scale, letter.Height() * scale, Base64(png).c_str());
  return std::fclose(file) == 0 && !png.empty();
}

// OUTDIR/<folder>/apps/NAME.<extension>, its folders made.
std::filesystem::path IconFile(const std::filesystem::path& outDir, const std::string& folder,
                               const std::string& name, const char* extension) {
  const std::filesystem::path apps = outDir / folder / "apps";
  std::error_code ec;
  std::filesystem::create_directories(apps, ec);
  return apps / (name + extension);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: iconmaker OUTDIR NAME SIZE|scalable|ico...\n");
    return 2;
  }
  const std::filesystem::path outDir = argv[1];
  const std::string name = argv[2];

  const Image letter = FirstLetter(pp::databuilder::MakeTitleLogo());
  Image color(kMasterSize, kMasterSize);
  Image coverage(kMasterSize, kMasterSize);
  PaintTile(color, coverage);
  PaintLetter(color, letter);

  for (int i = 3; i < argc; ++i) {
    if (std::string(argv[i]) == "ico") {
      const std::filesystem::path file = outDir / (name + ".ico");
      std::error_code ec;
      std::filesystem::create_directories(outDir, ec);
      if (!WriteIco(color, coverage, {16, 24, 32, 48, 64, 256}, file.string())) {
        std::fprintf(stderr, "iconmaker: cannot write %s\n", file.c_str());
        return 1;
      }
      continue;
    }
    if (std::string(argv[i]) == "scalable") {
      const std::filesystem::path file = IconFile(outDir, "scalable", name, ".svg");
      if (!WriteSvg(letter, file.string())) {
        std::fprintf(stderr, "iconmaker: cannot write %s\n", file.c_str());
        return 1;
      }
      continue;
    }
    const int size = std::atoi(argv[i]);
    if (size < 1 || size > kMasterSize) {
      std::fprintf(stderr, "iconmaker: size %s is not between 1 and %d\n", argv[i], kMasterSize);
      return 2;
    }
    const std::filesystem::path file =
        IconFile(outDir, std::to_string(size) + "x" + std::to_string(size), name, ".png");
    if (!WriteRgbaPng(color.Resized(size, size), coverage.Resized(size, size), file.string())) {
      std::fprintf(stderr, "iconmaker: cannot write %s\n", file.c_str());
      return 1;
    }
  }
  return 0;
}
