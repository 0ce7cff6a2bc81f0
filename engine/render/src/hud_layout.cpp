#include "pp/render/hud_layout.h"

#include <cmath>
#include <cstdint>

#include "pp/text/system_font.h"

namespace pp::render {
namespace {

text::HorizontalAlignment ToText(engine::HorizontalAlignment alignment) {
  switch (alignment) {
    case engine::HorizontalAlignment::Left: return text::HorizontalAlignment::Left;
    case engine::HorizontalAlignment::Center: return text::HorizontalAlignment::Center;
    case engine::HorizontalAlignment::Right: return text::HorizontalAlignment::Right;
  }
  return text::HorizontalAlignment::Left;
}

text::VerticalLayout ToText(engine::VerticalLayout layout) {
  switch (layout) {
    case engine::VerticalLayout::Top: return text::VerticalLayout::Top;
    case engine::VerticalLayout::Center: return text::VerticalLayout::Center;
    case engine::VerticalLayout::Bottom: return text::VerticalLayout::Bottom;
  }
  return text::VerticalLayout::Top;
}

// The Windows-1252 byte of a code point, or '?' when the code page has none.
char Windows1252Byte(char32_t codePoint) {
  if (codePoint < 0x80) return static_cast<char>(codePoint);
  for (int code = 0x80; code <= 0xFF; ++code) {
    if (text::Windows1252ToUnicode(static_cast<unsigned char>(code)) == codePoint) {
      return static_cast<char>(code);
    }
  }
  return '?';
}

}  // namespace

PixelRect SpriteRect(const engine::HUDSprite& sprite) {
  const float width = sprite.Width * sprite.Scale.x;
  const float height = sprite.Height * sprite.Scale.y;
  return {sprite.Position.x - width / 2, sprite.Position.y - height / 2, width, height};
}

std::vector<PlacedGlyph> PlaceText(const engine::HUDText& hudText, const text::GlyphTable& font) {
  const std::string bytes = Utf8ToWindows1252(hudText.Text);
  const text::TextLayout layout =
      text::LayoutText(font, bytes, ToText(hudText.Alignment), ToText(hudText.Layout));
  const float scaleX = hudText.Scale.x;
  const float scaleY = hudText.Scale.y;
  std::vector<PlacedGlyph> glyphs;
  glyphs.reserve(layout.quads.size());
  for (const text::GlyphQuad& quad : layout.quads) {
    PlacedGlyph glyph;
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

std::string Utf8ToWindows1252(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  std::size_t i = 0;
  while (i < utf8.size()) {
    const auto lead = static_cast<std::uint8_t>(utf8[i]);
    int extra = 0;
    char32_t codePoint = 0;
    if (lead < 0x80) {
      codePoint = lead;
    } else if ((lead & 0xE0) == 0xC0) {
      extra = 1;
      codePoint = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
      extra = 2;
      codePoint = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
      extra = 3;
      codePoint = lead & 0x07;
    } else {
      out.push_back('?');
      ++i;
      continue;
    }
    bool valid = i + static_cast<std::size_t>(extra) < utf8.size();
    for (int k = 1; valid && k <= extra; ++k) {
      const auto next = static_cast<std::uint8_t>(utf8[i + static_cast<std::size_t>(k)]);
      if ((next & 0xC0) != 0x80) {
        valid = false;
      } else {
        codePoint = (codePoint << 6) | (next & 0x3F);
      }
    }
    // Overlong forms are not accepted (a two-byte form must be at least 0x80).
    static constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
    if (!valid || codePoint < kSmallest[extra]) {
      out.push_back('?');
      ++i;
      continue;
    }
    out.push_back(Windows1252Byte(codePoint));
    i += static_cast<std::size_t>(extra) + 1;
  }
  return out;
}

}  // namespace pp::render
