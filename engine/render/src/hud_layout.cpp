/*
 * Turns HUD items into pixel rectangles. A sprite's rectangle is centred on its position and sized
 * by its scale. A text is converted to Windows-1252 and laid out by the text module with its
 * alignment, and each glyph quad is then scaled and moved to the text's position.
 */
#include "pp/render/hud_layout.h"

#include <cmath>

#include "pp/codepage/windows1252.h"

namespace pp::render {
namespace {

text::HorizontalAlignment ToText(engine::HorizontalAlignment alignment) {
  switch (alignment) {
    case engine::HorizontalAlignment::Left: return text::HorizontalAlignment::Left;
    case engine::HorizontalAlignment::Center: return text::HorizontalAlignment::Center;
    case engine::HorizontalAlignment::Right: return text::HorizontalAlignment::Right;
  }
  // Reached only for a value that is none of the three named enumerators.
  return text::HorizontalAlignment::Left;
}

text::VerticalLayout ToText(engine::VerticalLayout layout) {
  switch (layout) {
    case engine::VerticalLayout::Top: return text::VerticalLayout::Top;
    case engine::VerticalLayout::Center: return text::VerticalLayout::Center;
    case engine::VerticalLayout::Bottom: return text::VerticalLayout::Bottom;
  }
  // Reached only for a value that is none of the three named enumerators.
  return text::VerticalLayout::Top;
}

}  // namespace

PixelRect SpriteRect(const engine::HUDSprite& sprite) {
  const float width = sprite.Width * sprite.Scale.x;
  const float height = sprite.Height * sprite.Scale.y;
  // Position is the centre: a 64 by 32 sprite at scale 0.5 centred at (100, 50) becomes the
  // rectangle at (84, 42), 32 by 16.
  return {sprite.Position.x - width / 2, sprite.Position.y - height / 2, width, height};
}

std::vector<PlacedGlyph> PlaceText(const engine::HUDText& hudText, const text::GlyphTable& font,
                                   glm::vec2 scale) {
  // The layout works on single-byte codes, so the UTF-8 text is converted first.
  const std::string bytes = codepage::Utf8ToWindows1252(hudText.Text);
  const text::TextLayout layout =
      text::LayoutText(font, bytes, ToText(hudText.Alignment), ToText(hudText.Layout));
  const float scaleX = scale.x;
  const float scaleY = scale.y;
  std::vector<PlacedGlyph> glyphs;
  glyphs.reserve(layout.quads.size());
  for (const text::GlyphQuad& quad : layout.quads) {
    PlacedGlyph glyph;
    // Only the corner is rounded to whole pixels and the size stays fractional: position x 10,
    // quad x 3.4 and scale 2 give 16.8, drawn at 17.
    glyph.dest = {std::round(hudText.Position.x + quad.x * scaleX),
                  std::round(hudText.Position.y + quad.y * scaleY), quad.width * scaleX,
                  quad.height * scaleY};
    glyph.sourceX = quad.sourceX;
    glyph.sourceY = quad.sourceY;
    glyph.sourceWidth = quad.sourceWidth;
    glyph.sourceHeight = quad.sourceHeight;
    glyphs.push_back(glyph);
  }
  return glyphs;
}

}  // namespace pp::render
