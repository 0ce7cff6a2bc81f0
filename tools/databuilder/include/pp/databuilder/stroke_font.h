// A small stroke font for the lettering in the generated pictures: digits,
// capitals and a few signs, each a set of centre lines on a 4 x 6 design
// grid. Drawn with round strokes of any width it gives the bold, friendly
// lettering of the HUD font, the logos and the signs in the hall, and needs
// no font file on the build machine.
#pragma once

#include <string_view>
#include <vector>

#include "pp/databuilder/image.h"

namespace pp::databuilder {

using Stroke = std::vector<Point>;

struct TextStyle {
  float capHeight = 12;     // pixels, from the top of a capital to its base
  float strokeWidth = 2.5f; // pixels
  float tracking = 1.6f;    // extra advance between glyphs, in grid units
  float slant = 0;          // horizontal shift per pixel of height (italic)
};

// Centre lines of the glyph for `c` in grid units (x 0..4, y 0..6 down);
// empty for a character without a glyph (the space among them).
std::vector<Stroke> GlyphStrokes(char c);

// Width in pixels of `text` set in `style` (without the stroke overhang).
float TextWidth(std::string_view text, const TextStyle& style);

// Centre lines of `text` in pixels, the top-left of the first capital at
// (x, y).
std::vector<Stroke> LayoutText(std::string_view text, float x, float y,
                               const TextStyle& style);

// Distance in pixels from a point to the nearest centre line.
float StrokesDistance(const std::vector<Stroke>& strokes, float x, float y);

// Fills the strokes, widened by `extraWidth` (for outlines and shadows).
void DrawStrokes(Image& image, const std::vector<Stroke>& strokes, float width,
                 const ShaderFn& shader, float opacity = 1.0f);

// Convenience: text with its top-left at (x, y), or centred on cx.
void DrawText(Image& image, std::string_view text, float x, float y,
              const TextStyle& style, Rgb color);
void DrawTextCentred(Image& image, std::string_view text, float cx, float y,
                     const TextStyle& style, Rgb color);

}  // namespace pp::databuilder
