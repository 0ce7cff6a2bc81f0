// The contact sheet: every picture of the staging folder, decoded back from
// its file (so the sheet also shows that they load), laid out in rows with
// its name underneath.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <stdexcept>

#include <stb/stb_image.h>

#include "pp/databuilder/gamedata.h"
#include "pp/databuilder/image.h"
#include "pp/databuilder/stroke_font.h"

namespace pp::databuilder {

namespace {

// Asks stb for 3 channels whatever the file holds and scales bytes to 0..1; a file that fails to
// decode throws, so one bad picture stops the whole sheet.
Image Load(const std::string& path) {
  int w = 0, h = 0, n = 0;
  unsigned char* pixels = stbi_load(path.c_str(), &w, &h, &n, 3);
  if (!pixels) throw std::runtime_error("cannot decode " + path);
  Image image(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const unsigned char* p = pixels + (static_cast<size_t>(y) * w + x) * 3;
      image.At(x, y) = {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f};
    }
  stbi_image_free(pixels);
  return image;
}

// Matches extensions in any case, so PHOTO.PNG counts.
bool IsPicture(const std::string& name) {
  std::string lower = name;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower.ends_with(".bmp") || lower.ends_with(".png");
}

// Small pictures are enlarged by whole factors so their pixels stay crisp.
Image Thumbnail(const Image& image, int maxSide) {
  const int side = std::max(image.Width(), image.Height());
  // Enlarges only when the longest side is at most half of maxSide: with maxSide 384, a 64-pixel
  // side gets k = 6 while a 200-pixel side stays as it is.
  if (side <= maxSide / 2) {
    const int k = maxSide / side;
    Image big(image.Width() * k, image.Height() * k);
    for (int y = 0; y < big.Height(); ++y)
      for (int x = 0; x < big.Width(); ++x) big.At(x, y) = image.At(x / k, y / k);
    return big;
  }
  if (side <= maxSide) return image;
  // Larger pictures shrink to maxSide keeping their proportions, 1000 x 500 becoming 384 x 192,
  // never below one pixel.
  const float scale = static_cast<float>(maxSide) / side;
  return image.Resized(std::max(1, static_cast<int>(image.Width() * scale)),
                       std::max(1, static_cast<int>(image.Height() * scale)));
}

}  // namespace

void WriteContactSheet(const std::string& dir, const std::string& path) {
  constexpr int kWidth = 1400, kMaxSide = 384, kGap = 20, kLabel = 22;
  std::vector<std::pair<std::string, Image>> tiles;
  for (const std::string& name : GameDataFileNames())
    if (IsPicture(name))
      tiles.emplace_back(name, Thumbnail(Load((std::filesystem::path(dir) / name).string()), kMaxSide));
  // Row layout, then one canvas of the needed height.
  struct Placed {
    int x, y;
  };
  std::vector<Placed> places;
  int x = kGap, y = kGap, rowHeight = 0;
  for (const auto& [name, image] : tiles) {
    // Wraps when the tile would cross the right margin, unless it is the first in its row, so a
    // tile wider than the row still gets a place.
    if (x + image.Width() > kWidth - kGap && x > kGap) {
      x = kGap;
      // Each row advance leaves room for the captions under the tallest tile.
      y += rowHeight + kLabel + kGap;
      rowHeight = 0;
    }
    places.push_back({x, y});
    x += image.Width() + kGap;
    rowHeight = std::max(rowHeight, image.Height());
  }
  // The last row's height is added here because the loop only adds a row's height when it starts
  // the next one.
  Image sheet(kWidth, y + rowHeight + kLabel + kGap, Hex(0x2B2E35));
  TextStyle label;
  label.capHeight = 10;
  label.strokeWidth = 2.0f;
  for (size_t i = 0; i < tiles.size(); ++i) {
    const Image& image = tiles[i].second;
    // A 2-pixel dark frame goes down first, then the picture covers its middle.
    sheet.FillRect(places[i].x - 2, places[i].y - 2, places[i].x + image.Width() + 2,
                   places[i].y + image.Height() + 2, Hex(0x111216));
    sheet.Blit(image, places[i].x, places[i].y);
    std::string caption = tiles[i].first;
    for (char& c : caption) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    DrawText(sheet, caption, places[i].x, places[i].y + image.Height() + 7, label, Hex(0xE8E8E8));
  }
  if (!WritePng24(sheet, path)) throw std::runtime_error("cannot write " + path);
}

}  // namespace pp::databuilder
