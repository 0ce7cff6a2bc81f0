/*
 * Turns text into positioned quads over a glyph table. It splits the text at each LF and measures
 * each line. Each line is placed by its own horizontal alignment, while the whole block is placed
 * vertically around the pen origin. A CR never advances, so an LF followed by a CR breaks a line
 * just like a lone LF.
 */
#include "pp/text/text_layout.h"

namespace pp::text {
namespace {

constexpr char kLineFeed = '\n';
constexpr char kCarriageReturn = '\r';

// A character without a glyph moves the pen by missingAdvance, so text keeps its spacing where the
// font has gaps.
float Advance(const GlyphTable& font, unsigned char code) {
  if (code == static_cast<unsigned char>(kCarriageReturn)) return 0;
  const Glyph* glyph = font.Find(code);
  return glyph ? glyph->advance : font.missingAdvance;
}

// Empty text gives no lines, but a trailing LF gives one more line: "A\n\r" splits into "A" and
// "\r".
std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  if (text.empty()) return lines;
  for (;;) {
    const size_t end = text.find(kLineFeed);
    lines.push_back(text.substr(0, end));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

float AlignedLeft(float lineWidth, HorizontalAlignment alignment) {
  switch (alignment) {
    case HorizontalAlignment::Left: return 0;
    case HorizontalAlignment::Center: return -lineWidth / 2;
    case HorizontalAlignment::Right: return -lineWidth;
  }
  return 0;
}

float AlignedTop(float blockHeight, VerticalLayout layout) {
  switch (layout) {
    case VerticalLayout::Top: return 0;
    case VerticalLayout::Center: return -blockHeight / 2;
    case VerticalLayout::Bottom: return -blockHeight;
  }
  return 0;
}

}  // namespace

// Measuring stops at the first LF, so a whole text measures as its first line.
float MeasureLine(const GlyphTable& font, std::string_view line) {
  float width = 0;
  for (char c : line) {
    if (c == kLineFeed) break;
    width += Advance(font, static_cast<unsigned char>(c));
  }
  return width;
}

TextLayout LayoutText(const GlyphTable& font, std::string_view text,
                      HorizontalAlignment alignment, VerticalLayout layout) {
  TextLayout result;
  const std::vector<std::string_view> lines = SplitLines(text);
  result.lines = static_cast<int>(lines.size());
  if (lines.empty()) return result;

  const float lineStep = font.lineHeight + font.lineSpacing;
  result.height = result.lines * lineStep - font.lineSpacing;
  const float top = AlignedTop(result.height, layout);

  for (size_t i = 0; i < lines.size(); ++i) {
    const float lineWidth = MeasureLine(font, lines[i]);
    if (lineWidth > result.width) result.width = lineWidth;
    float penX = AlignedLeft(lineWidth, alignment);
    const float penY = top + static_cast<float>(i) * lineStep;
    for (char c : lines[i]) {
      const auto code = static_cast<unsigned char>(c);
      const Glyph* glyph = font.Find(code);
      // A glyph with no pixels, such as a space, advances the pen but adds no quad.
      if (glyph && glyph->width > 0 && glyph->height > 0) {
        result.quads.push_back({penX + static_cast<float>(glyph->offsetX),
                                penY + static_cast<float>(glyph->offsetY),
                                static_cast<float>(glyph->width),
                                static_cast<float>(glyph->height), glyph->sourceX,
                                glyph->sourceY, glyph->width, glyph->height, code});
      }
      penX += Advance(font, code);
    }
  }
  return result;
}

}  // namespace pp::text
