#include "scaled_glyph_picture.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace pp::render {
namespace {

// Cells of the scaled picture are this far apart and from its edges.
constexpr int kGap = 1;

// Which source pixels one target pixel of a cell covers, and how much of
// each: target pixel i of `target` spans [i, i + 1) x source / target.
struct Span {
  int first = 0;
  std::vector<float> weights;  // for source pixels first, first + 1, ...
};

std::vector<Span> Spans(int source, int target) {
  const double step = static_cast<double>(source) / target;
  std::vector<Span> spans(static_cast<std::size_t>(target));
  for (int i = 0; i < target; ++i) {
    const double from = i * step, to = (i + 1) * step;
    Span& span = spans[static_cast<std::size_t>(i)];
    span.first = static_cast<int>(from);
    for (int s = span.first; s < source && s < to; ++s) {
      const double overlap = std::min<double>(s + 1, to) - std::max<double>(s, from);
      span.weights.push_back(static_cast<float>(overlap));
    }
  }
  return spans;
}

std::uint8_t Byte(float value) {
  return static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L));
}

// The source picture read top row first, as the font's cells are counted;
// clear beyond a picture smaller than the font's.
const std::uint8_t* SourcePixel(const engine::Image& picture, int x, int top) {
  static constexpr std::uint8_t kClear[4] = {0, 0, 0, 0};
  if (x >= picture.Width || top >= picture.Height) return kClear;
  const int row = picture.Height - 1 - top;
  return &picture.Rgba[(static_cast<std::size_t>(row) * picture.Width + x) * 4];
}

// Writes one scaled cell: the source cell's top-left at (sourceX, sourceY),
// the target's at (targetX, targetY), both counted from the top.
void ScaleCell(const engine::Image& source, int sourceX, int sourceY, ScaledGlyphPicture& target,
               int targetX, int targetY, const std::vector<Span>& columns,
               const std::vector<Span>& rows) {
  for (std::size_t j = 0; j < rows.size(); ++j) {
    for (std::size_t i = 0; i < columns.size(); ++i) {
      float alpha = 0, red = 0, green = 0, blue = 0, area = 0;
      for (std::size_t v = 0; v < rows[j].weights.size(); ++v) {
        for (std::size_t u = 0; u < columns[i].weights.size(); ++u) {
          const float weight = rows[j].weights[v] * columns[i].weights[u];
          const std::uint8_t* p = SourcePixel(source, sourceX + columns[i].first + static_cast<int>(u),
                                              sourceY + rows[j].first + static_cast<int>(v));
          const float covered = weight * p[3];
          red += covered * p[0];
          green += covered * p[1];
          blue += covered * p[2];
          alpha += covered;
          area += weight;
        }
      }
      std::uint8_t* out = &target.rgba[((static_cast<std::size_t>(targetY) + j) * target.width +
                                        static_cast<std::size_t>(targetX) + i) * 4];
      if (alpha > 0) {
        out[0] = Byte(red / alpha);
        out[1] = Byte(green / alpha);
        out[2] = Byte(blue / alpha);
      }
      out[3] = Byte(alpha / area);
    }
  }
}

}  // namespace

ScaledGlyphPicture ScaleGlyphPicture(const text::BitmapFont& font, const engine::Image& keyedPicture,
                                     float scaleX, float scaleY) {
  const text::BitmapFontGrid& grid = font.Grid();
  const int cellWidth = std::max(1, static_cast<int>(std::lround(grid.cellWidth * scaleX)));
  const int cellHeight = std::max(1, static_cast<int>(std::lround(grid.cellHeight * scaleY)));
  const std::vector<Span> columns = Spans(grid.cellWidth, cellWidth);
  const std::vector<Span> rows = Spans(grid.cellHeight, cellHeight);

  ScaledGlyphPicture scaled;
  scaled.width = kGap + grid.glyphsPerRow * (cellWidth + kGap);
  scaled.height = kGap + grid.rows * (cellHeight + kGap);
  scaled.rgba.assign(static_cast<std::size_t>(scaled.width) * scaled.height * 4, 0);

  const text::GlyphTable& unscaled = font.Glyphs();
  text::GlyphTable& glyphs = scaled.glyphs;
  const auto advance = static_cast<float>(cellWidth + std::lround(grid.horizontalSpacing * scaleX));
  glyphs.missingAdvance = advance;
  glyphs.lineHeight = static_cast<float>(cellHeight);
  glyphs.lineSpacing = unscaled.lineSpacing * scaleY;
  for (int code = 0; code < 256; ++code) {
    const std::optional<int> index = text::BitmapFont::GlyphIndex(static_cast<char>(code));
    if (!index) continue;
    const int column = *index % grid.glyphsPerRow, row = *index / grid.glyphsPerRow;
    text::Glyph glyph;
    glyph.sourceX = kGap + column * (cellWidth + kGap);
    glyph.sourceY = kGap + row * (cellHeight + kGap);
    glyph.width = cellWidth;
    glyph.height = cellHeight;
    glyph.advance = advance;
    ScaleCell(keyedPicture, font.GlyphColumnX(*index), font.GlyphRowY(*index), scaled, glyph.sourceX,
              glyph.sourceY, columns, rows);
    glyphs.glyphs[static_cast<std::size_t>(code)] = glyph;
  }
  return scaled;
}

}  // namespace pp::render
