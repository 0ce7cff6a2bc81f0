// The bitmap font's glyph picture redrawn at the size a text draws it, so
// that the renderer maps it texel for pixel. Scaling the 14-pixel cells on
// the screen instead, with nearest sampling, drops whole rows and columns
// at half size (thin strokes vanish) and repeats uneven ones between.
//
// Each cell becomes round(14 x scale) pixels a side, at least one, and each
// of its pixels the area-weighted mean of the source pixels it covers:
// exact copies at whole scales, grey edges where a stroke falls between two
// pixels. Colours are averaged weighted by their alpha, so the transparent
// key colour never darkens a glyph's edge. Characters advance by the whole
// pixels of a cell; the gap between lines is scaled as it is.
#pragma once

#include <cstdint>
#include <vector>

#include "pp/engine/material.h"
#include "pp/text/bitmap_font.h"

namespace pp::render {

struct ScaledGlyphPicture {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;  // width x height x 4, top row first
  text::GlyphTable glyphs;         // in pixels of this picture and of the screen
};

// `keyedPicture`: the glyph picture with its key colour transparent, rows
// bottom up as decoded; where it is smaller than the font's picture, the
// cells beyond it are clear.
ScaledGlyphPicture ScaleGlyphPicture(const text::BitmapFont& font, const engine::Image& keyedPicture,
                                     float scaleX, float scaleY);

}  // namespace pp::render
