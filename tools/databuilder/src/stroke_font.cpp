/*
 * Turns a small set of uppercase letters, digits and punctuation into polyline strokes and paints
 * them as text. GlyphStrokes describes each glyph on a 4-wide, 6-tall grid with y pointing down,
 * cap line at 0 and baseline at 6. LayoutText scales that grid by capHeight / 6, moves a pen 4 +
 * tracking units per character and applies slant. DrawStrokes then paints everything within half
 * the stroke width of any segment, using StrokesDistance as the shape function over the strokes'
 * padded bounding box. DrawText and DrawTextCentred wrap this with one solid colour, one glyph at
 * a time.
 */
#include "pp/databuilder/stroke_font.h"

#include <algorithm>
#include <cmath>

namespace pp::databuilder {

namespace {

constexpr float kPi = 3.14159265358979f;

// Points on an elliptic arc, angles in degrees with y pointing down (90 is
// straight down); a0 > a1 runs the other way round.
Stroke Arc(float cx, float cy, float rx, float ry, float a0, float a1) {
  // About one segment per 12 degrees, never fewer than 2: a full turn (0 to 360) gives 30 steps
  // and 31 points, a half turn (-90 to 90) gives 15, and a 20-degree arc gives 2.
  const int steps = std::max(2, static_cast<int>(std::fabs(a1 - a0) / 12.0f));
  Stroke s;
  for (int i = 0; i <= steps; ++i) {
    // Because y points down, growing angles turn clockwise on screen. For example a = 90 lands at
    // (cx, cy + ry), the bottom of the ellipse.
    const float a = (a0 + (a1 - a0) * i / steps) * kPi / 180.0f;
    s.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
  }
  return s;
}

// The last point of a and the first of b become neighbours, so Join also draws the connecting
// segment between them. A one-point Line appended this way acts as an extra vertex, as in D and P.
Stroke Join(Stroke a, const Stroke& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// A one-point stroke standing on its own is measured as a zero-length segment by StrokesDistance,
// so it paints as a round dot.
Stroke Line(std::initializer_list<Point> points) { return Stroke(points); }

}  // namespace

// Characters not handled here, including lowercase letters and space, return no strokes, so
// LayoutText still advances the pen but paints nothing. Some points reach slightly past the 4 x 6
// cell, for example C reaches x = 4.2 and Q's tail reaches (4.3, 6.3).
std::vector<Stroke> GlyphStrokes(char c) {
  switch (c) {
    case 'A': return {Line({{0, 6}, {2, 0}, {4, 6}}), Line({{0.75f, 4}, {3.25f, 4}})};
    case 'B':
      return {Join(Join(Line({{0, 3}, {0, 0}, {2.4f, 0}}), Arc(2.4f, 1.5f, 1.5f, 1.5f, -90, 90)),
                   Join(Line({{0, 3}, {2.5f, 3}}), Join(Arc(2.5f, 4.5f, 1.5f, 1.5f, -90, 90),
                                                     Line({{0, 6}, {0, 3}}))))};
    // The angle runs backwards from -40 (upper right) through the top and left to -320, which is
    // 40 degrees below the right. This leaves the opening on the right.
    case 'C': return {Arc(2.1f, 3, 2.1f, 3, -40, -320)};
    case 'D':
      // The arc ends at (1.6, 6), and the appended single point (0, 6) closes the bowl along the
      // baseline.
      return {Join(Join(Line({{0, 6}, {0, 0}, {1.6f, 0}}), Arc(1.6f, 3, 2.4f, 3, -90, 90)),
                   Line({{0, 6}}))};
    case 'E': return {Line({{4, 0}, {0, 0}, {0, 6}, {4, 6}}), Line({{0, 3}, {3, 3}})};
    case 'F': return {Line({{4, 0}, {0, 0}, {0, 6}}), Line({{0, 3}, {3, 3}})};
    case 'G':
      // The arc ends at angle -360, which is (4.2, 3). The bar then steps to y = 3.2 and runs left
      // to x = 2.4.
      return {Join(Arc(2.1f, 3, 2.1f, 3, -40, -360), Line({{4.2f, 3.2f}, {2.4f, 3.2f}}))};
    case 'H': return {Line({{0, 0}, {0, 6}}), Line({{4, 0}, {4, 6}}), Line({{0, 3}, {4, 3}})};
    case 'I': return {Line({{2, 0}, {2, 6}}), Line({{0.9f, 0}, {3.1f, 0}}), Line({{0.9f, 6}, {3.1f, 6}})};
    case 'J': return {Join(Line({{4, 0}}), Arc(2, 4.1f, 2, 1.9f, 0, 180))};
    case 'K': return {Line({{0, 0}, {0, 6}}), Line({{4, 0}, {0, 4}}), Line({{1.5f, 2.5f}, {4, 6}})};
    case 'L': return {Line({{0, 0}, {0, 6}, {4, 6}})};
    case 'M': return {Line({{0, 6}, {0, 0}, {2, 3.6f}, {4, 0}, {4, 6}})};
    case 'N': return {Line({{0, 6}, {0, 0}, {4, 6}, {4, 0}})};
    case 'O': return {Arc(2, 3, 2.1f, 3, 0, 360)};
    case 'P':
      return {Join(Join(Line({{0, 6}, {0, 0}, {2.4f, 0}}), Arc(2.4f, 1.6f, 1.6f, 1.6f, -90, 90)),
                   Line({{0, 3.2f}}))};
    case 'Q': return {Arc(2, 3, 2.1f, 3, 0, 360), Line({{2.6f, 4.4f}, {4.3f, 6.3f}})};
    case 'R':
      return {Join(Join(Line({{0, 6}, {0, 0}, {2.4f, 0}}), Arc(2.4f, 1.6f, 1.6f, 1.6f, -90, 90)),
                   Line({{0, 3.2f}})),
              Line({{2.1f, 3.2f}, {4, 6}})};
    case 'S':
      return {Join(Arc(2, 1.5f, 1.9f, 1.5f, -25, -270), Arc(2, 4.5f, 2, 1.5f, -90, 155))};
    case 'T': return {Line({{0, 0}, {4, 0}}), Line({{2, 0}, {2, 6}})};
    case 'U': return {Join(Join(Line({{0, 0}, {0, 4}}), Arc(2, 4, 2, 2, 180, 0)), Line({{4, 0}}))};
    case 'V': return {Line({{0, 0}, {2, 6}, {4, 0}})};
    case 'W': return {Line({{0, 0}, {0.9f, 6}, {2, 2.4f}, {3.1f, 6}, {4, 0}})};
    case 'X': return {Line({{0, 0}, {4, 6}}), Line({{4, 0}, {0, 6}})};
    case 'Y': return {Line({{0, 0}, {2, 3}, {4, 0}}), Line({{2, 3}, {2, 6}})};
    case 'Z': return {Line({{0, 0}, {4, 0}, {0, 6}, {4, 6}})};
    case '0': return {Arc(2, 3, 2, 3, 0, 360)};
    case '1': return {Line({{0.7f, 1.3f}, {2.3f, 0}, {2.3f, 6}}), Line({{0.8f, 6}, {3.8f, 6}})};
    case '2':
      return {Join(Arc(2, 1.9f, 2, 1.9f, -165, 15), Line({{0, 6}, {4.1f, 6}}))};
    case '3':
      return {Join(Arc(2, 1.5f, 1.8f, 1.5f, -155, 90), Arc(2, 4.5f, 2, 1.5f, -90, 155))};
    case '4': return {Line({{3, 6}, {3, 0}, {0, 4.2f}, {4.2f, 4.2f}})};
    case '5':
      return {Join(Line({{3.9f, 0}, {0.4f, 0}, {0.2f, 2.8f}}), Arc(2, 4.1f, 2, 1.9f, -125, 150))};
    case '6':
      return {Join(Arc(2.2f, 3.2f, 2.2f, 3.2f, -65, -180), Arc(2, 4.2f, 2, 1.8f, 180, 540))};
    case '7': return {Line({{0, 0}, {4, 0}, {1.4f, 6}})};
    case '8': return {Arc(2, 1.5f, 1.7f, 1.5f, 0, 360), Arc(2, 4.5f, 2, 1.5f, 0, 360)};
    case '9':
      return {Arc(2, 1.8f, 2, 1.8f, 0, 360), Join(Line({{4, 1.8f}}), Arc(1.8f, 3.4f, 2.2f, 2.6f, 0, 115))};
    // Dots are 0.1-unit segments, so their round shape comes from the stroke width.
    case '!': return {Line({{2, 0}, {2, 4}}), Line({{2, 5.9f}, {2, 6}})};
    case '.': return {Line({{2, 5.9f}, {2, 6}})};
    case ':': return {Line({{2, 1.9f}, {2, 2}}), Line({{2, 5.9f}, {2, 6}})};
    case '-': return {Line({{0.8f, 3}, {3.2f, 3}})};
    case '/': return {Line({{3.6f, 0}, {0.4f, 6}})};
    default: return {};
  }
}

// Counts 4 units per glyph plus tracking between glyphs only. For example, with capHeight 12 and
// tracking 1, "AB" gives (2 * 5 - 1) * 2 = 18 px. The empty check keeps the result from going to
// -tracking * unit.
float TextWidth(std::string_view text, const TextStyle& style) {
  if (text.empty()) return 0;
  const float unit = style.capHeight / 6.0f;
  return (text.size() * (4 + style.tracking) - style.tracking) * unit;
}

std::vector<Stroke> LayoutText(std::string_view text, float x, float y,
                               const TextStyle& style) {
  const float unit = style.capHeight / 6.0f;
  std::vector<Stroke> out;
  float pen = x;
  for (char c : text) {
    for (const Stroke& s : GlyphStrokes(c)) {
      Stroke placed;
      for (const Point& p : s) {
        const float py = y + p.y * unit;
        // The x shift is (baseline - py) * slant, so the baseline stays in place and the cap line
        // moves right by capHeight * slant. For example, capHeight 44 with slant 0.1 moves cap
        // tops 4.4 px right.
        placed.push_back({pen + p.x * unit + (y + style.capHeight - py) * style.slant, py});
      }
      out.push_back(std::move(placed));
    }
    // The pen advances even for characters without strokes, so a space still takes up a full cell.
    pen += (4 + style.tracking) * unit;
  }
  return out;
}

// Returns the smallest distance from (x, y) to any segment. It returns the 1e9 sentinel when there
// are no points at all. Empty strokes add nothing, and one-point strokes are measured as dots.
float StrokesDistance(const std::vector<Stroke>& strokes, float x, float y) {
  float d = 1e9f;
  for (const Stroke& s : strokes) {
    if (s.size() == 1) d = std::min(d, SegmentDistance(x, y, s[0], s[0]));
    for (size_t i = 0; i + 1 < s.size(); ++i)
      d = std::min(d, SegmentDistance(x, y, s[i], s[i + 1]));
  }
  return d;
}

void DrawStrokes(Image& image, const std::vector<Stroke>& strokes, float width,
                 const ShaderFn& shader, float opacity) {
  // With no strokes the box below would stay inverted at ±1e9, so it returns before doing
  // anything.
  if (strokes.empty()) return;
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (const Stroke& s : strokes)
    for (const Point& p : s) {
      x0 = std::min(x0, p.x);
      y0 = std::min(y0, p.y);
      x1 = std::max(x1, p.x);
      y1 = std::max(y1, p.y);
    }
  // r is half the stroke width. The bounds are widened by r so the painted band around the
  // outermost points stays inside the box given to FillShape.
  const float r = width * 0.5f;
  image.FillShape(
      [&strokes, r](float x, float y) { return StrokesDistance(strokes, x, y) - r; },
      shader, x0 - r, y0 - r, x1 + r, y1 + r, opacity);
}

// advance matches the pen step in LayoutText, so laying out each character at x + advance * i puts
// it exactly where a whole-string layout would.
void DrawText(Image& image, std::string_view text, float x, float y,
              const TextStyle& style, Rgb color) {
  // Glyph by glyph keeps each distance search short.
  const float advance = (4 + style.tracking) * style.capHeight / 6.0f;
  for (size_t i = 0; i < text.size(); ++i) {
    const auto strokes = LayoutText(text.substr(i, 1), x + advance * i, y, style);
    DrawStrokes(image, strokes, style.strokeWidth,
                [color](float, float) { return color; });
  }
}

// cx is the horizontal centre of the run. y stays the cap-line top, as in DrawText.
void DrawTextCentred(Image& image, std::string_view text, float cx, float y,
                     const TextStyle& style, Rgb color) {
  DrawText(image, text, cx - TextWidth(text, style) * 0.5f, y, style, color);
}

}  // namespace pp::databuilder
