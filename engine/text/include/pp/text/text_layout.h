// Text layout shared by both HUD fonts: turns a single-byte Windows-1252
// string into one textured quad per drawn character (a UTF-8 text goes
// through codepage::Utf8ToWindows1252 first, windows1252.h).
//
// Coordinates are in pixels of the unscaled text, x to the right and y
// downwards, relative to the text's anchor point (the HUD object's position).
// The renderer multiplies them by the HUD object's scale and adds its
// position; source rectangles are in pixels of the font's image (the glyph
// picture or the atlas), origin at its top-left corner.
//
// Line breaks: a LF starts a new line. A CR never draws and never advances,
// so the game's "LF then CR" pairs, a lone LF and a CR LF pair all make one
// line break.
#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <vector>

namespace pp::text {

enum class HorizontalAlignment { Left, Center, Right };
enum class VerticalLayout { Top, Center, Bottom };

// One character's picture inside a font image and where it sits relative to
// the pen: the pen is at the line's top-left, offsetY measures down from it.
struct Glyph {
  int sourceX = 0, sourceY = 0;  // top-left in the font image
  int width = 0, height = 0;     // 0 for characters that draw nothing (space)
  int offsetX = 0, offsetY = 0;  // from the pen to the picture's top-left
  float advance = 0;             // pen movement after the character
};

// The characters of one font as the layout needs them.
struct GlyphTable {
  std::array<std::optional<Glyph>, 256> glyphs;  // by Windows-1252 code
  float missingAdvance = 0;  // pen movement for a character with no glyph
  float lineHeight = 0;      // height of one line's characters
  float lineSpacing = 0;     // extra space between two lines

  const Glyph* Find(unsigned char code) const {
    return glyphs[code] ? &*glyphs[code] : nullptr;
  }
};

struct GlyphQuad {
  float x = 0, y = 0, width = 0, height = 0;  // destination, see above
  int sourceX = 0, sourceY = 0, sourceWidth = 0, sourceHeight = 0;
  unsigned char code = 0;  // the character drawn
};

struct TextLayout {
  std::vector<GlyphQuad> quads;
  float width = 0;   // of the widest line
  float height = 0;  // of all lines, without the spacing after the last
  int lines = 0;
};

// Horizontal alignment applies to each line on its own (a centred text has
// every line centred on the anchor); the vertical layout places the whole
// block: its top, middle or bottom at the anchor.
TextLayout LayoutText(const GlyphTable& font, std::string_view text,
                      HorizontalAlignment alignment = HorizontalAlignment::Left,
                      VerticalLayout layout = VerticalLayout::Top);

// Width of one line of text (up to its first LF), in unscaled pixels.
float MeasureLine(const GlyphTable& font, std::string_view line);

}  // namespace pp::text
