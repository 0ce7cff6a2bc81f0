// Where HUD sprites and texts land on the screen, in viewport pixels from the
// top-left corner, y downwards. Pure math: no GL.
#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "pp/engine/objects.h"
#include "pp/text/text_layout.h"

namespace pp::render {

struct PixelRect {
  float x = 0, y = 0;  // top-left corner
  float width = 0, height = 0;

  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// A sprite is Width x Scale.x by Height x Scale.y pixels centred on its
// position.
PixelRect SpriteRect(const engine::HUDSprite& sprite);

// One glyph of a HUD text: where it goes and which part of the font's
// picture it shows (source in pixels from the picture's top-left corner).
struct PlacedGlyph {
  PixelRect dest;
  int sourceX = 0, sourceY = 0, sourceWidth = 0, sourceHeight = 0;
};

// Lays a HUD text out with a font's glyphs: the block is aligned on the
// text's position by its Alignment and Layout, then scaled by `scale` about
// that position: the text's Scale for glyphs at the font's own size, (1, 1)
// for glyphs made at the size the text is drawn. Each glyph's top-left
// corner is rounded to a whole pixel so that unscaled text is sharp; sizes
// are not rounded. The text is UTF-8, as the scene holds it; it is laid out
// in Windows-1252, which the fonts address.
std::vector<PlacedGlyph> PlaceText(const engine::HUDText& text, const text::GlyphTable& font,
                                   glm::vec2 scale);

}  // namespace pp::render
