/*
 * A floating-point RGB image with anti-aliased shape drawing based on signed distances. Each fill
 * computes, at every pixel centre, a distance that is negative inside the shape and positive
 * outside. It turns that distance into coverage across a one-pixel soft edge, then blends a shader
 * colour, scaled by opacity, into the pixel. All fills, lines and rings go through FillShape,
 * which visits only the shape's bounding box grown by one pixel. Pixels are reduced to 8-bit RGB
 * only on output, through stb_image_write for BMP and PNG.
 */
#include "pp/databuilder/image.h"

#include <algorithm>
#include <cmath>

#include <stb/stb_image_write.h>

namespace pp::databuilder {

namespace {

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// Coverage of a pixel by a shape whose edge lies `distance` pixels away.
float Coverage(float distance) { return Clamp01(0.5f - distance); }

ShaderFn Solid(Rgb color) {
  return [color](float, float) { return color; };
}

// The smallest box holding every point (of a list that is not empty).
struct Bounds {
  float x0, y0, x1, y1;
};
// Reads points[0] without checking, so the list must not be empty. FillPolygon and DrawPolyline
// both check before calling.
Bounds BoundsOf(const std::vector<Point>& points) {
  Bounds box{points[0].x, points[0].y, points[0].x, points[0].y};
  for (const Point& p : points) {
    box.x0 = std::min(box.x0, p.x);
    box.x1 = std::max(box.x1, p.x);
    box.y0 = std::min(box.y0, p.y);
    box.y1 = std::max(box.y1, p.y);
  }
  return box;
}

}  // namespace

// The pixel count is computed in size_t, so width × height is not limited by int.
Image::Image(int width, int height, Rgb fill)
    : width_(width), height_(height),
      pixels_(static_cast<size_t>(width) * height, fill) {}

Rgb Image::Sample(float x, float y) const {
  x -= 0.5f;
  y -= 0.5f;
  const int x0 = static_cast<int>(std::floor(x));
  const int y0 = static_cast<int>(std::floor(y));
  const float fx = x - x0, fy = y - y0;
  auto at = [this](int px, int py) {
    return At(std::clamp(px, 0, width_ - 1), std::clamp(py, 0, height_ - 1));
  };
  return Mix(Mix(at(x0, y0), at(x0 + 1, y0), fx),
             Mix(at(x0, y0 + 1), at(x0 + 1, y0 + 1), fx), fy);
}

void Image::Blend(int x, int y, Rgb color, float coverage) {
  // Pixels outside the image and non-positive coverage are ignored. Coverage above 1, for example
  // from opacity above 1, is capped, so the colour replaces the pixel instead of overshooting.
  if (x < 0 || y < 0 || x >= width_ || y >= height_ || coverage <= 0) return;
  Rgb& p = At(x, y);
  p = Mix(p, color, std::min(coverage, 1.0f));
}

// Replaces every pixel with the shader's value at its centre, with no blending.
void Image::Paint(const ShaderFn& shader) {
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) At(x, y) = shader(x + 0.5f, y + 0.5f);
}

// Scans the box (x0, y0)–(x1, y1) grown by one pixel on each side and clipped to the image,
// because coverage stays nonzero up to half a pixel outside a shape. The shader is called only
// where coverage is positive, and its colour is blended at coverage × opacity.
void Image::FillShape(const DistanceFn& distance, const ShaderFn& shader,
                      float x0, float y0, float x1, float y1, float opacity) {
  const int ix0 = std::max(0, static_cast<int>(std::floor(x0 - 1)));
  const int iy0 = std::max(0, static_cast<int>(std::floor(y0 - 1)));
  const int ix1 = std::min(width_, static_cast<int>(std::ceil(x1 + 1)));
  const int iy1 = std::min(height_, static_cast<int>(std::ceil(y1 + 1)));
  for (int y = iy0; y < iy1; ++y) {
    for (int x = ix0; x < ix1; ++x) {
      const float px = x + 0.5f, py = y + 0.5f;
      // Distance 0 on the edge gives 0.5 coverage. At −0.5 or deeper coverage is full; at +0.5 or
      // beyond it is zero.
      const float c = Coverage(distance(px, py));
      if (c > 0) Blend(x, y, shader(px, py), c * opacity);
    }
  }
}

void Image::FillRect(float x0, float y0, float x1, float y1, Rgb color,
                     float opacity) {
  // A plain rectangle is a round rectangle with radius 0. The shader overload below works the same
  // way.
  FillRoundRect(x0, y0, x1, y1, 0, color, opacity);
}

void Image::FillRect(float x0, float y0, float x1, float y1,
                     const ShaderFn& shader, float opacity) {
  FillRoundRect(x0, y0, x1, y1, 0, shader, opacity);
}

void Image::FillRoundRect(float x0, float y0, float x1, float y1, float radius,
                          Rgb color, float opacity) {
  // Solid-colour overloads wrap the colour in a constant shader and delegate.
  FillRoundRect(x0, y0, x1, y1, radius, Solid(color), opacity);
}

void Image::FillRoundRect(float x0, float y0, float x1, float y1, float radius,
                          const ShaderFn& shader, float opacity) {
  FillShape(
      [=](float x, float y) {
        return RoundRectDistance(x, y, x0, y0, x1, y1, radius);
      },
      shader, x0, y0, x1, y1, opacity);
}

void Image::FillCircle(float cx, float cy, float r, Rgb color, float opacity) {
  FillEllipse(cx, cy, r, r, Solid(color), opacity);
}

void Image::FillCircle(float cx, float cy, float r, const ShaderFn& shader,
                       float opacity) {
  FillEllipse(cx, cy, r, r, shader, opacity);
}

void Image::FillEllipse(float cx, float cy, float rx, float ry, Rgb color,
                        float opacity) {
  FillEllipse(cx, cy, rx, ry, Solid(color), opacity);
}

void Image::FillEllipse(float cx, float cy, float rx, float ry,
                        const ShaderFn& shader, float opacity) {
  // The scan box is the ellipse's own bounding box.
  FillShape(
      [=](float x, float y) { return EllipseDistance(x, y, cx, cy, rx, ry); },
      shader, cx - rx, cy - ry, cx + rx, cy + ry, opacity);
}

void Image::FillPolygon(const std::vector<Point>& points, Rgb color,
                        float opacity) {
  FillPolygon(points, Solid(color), opacity);
}

void Image::FillPolygon(const std::vector<Point>& points, const ShaderFn& shader,
                        float opacity) {
  // Fewer than three points enclose no area, so nothing is drawn. This also keeps BoundsOf and
  // PolygonDistance away from lists that are too short.
  if (points.size() < 3) return;
  const Bounds box = BoundsOf(points);
  // Capturing points by reference is valid because FillShape calls the lambda only before it
  // returns.
  FillShape([&points](float x, float y) { return PolygonDistance(x, y, points); },
            shader, box.x0, box.y0, box.x1, box.y1, opacity);
}

void Image::DrawLine(Point a, Point b, float width, Rgb color, float opacity) {
  const float r = width * 0.5f;
  // Distance to the segment minus half the width gives a capsule with round ends.
  FillShape([=](float x, float y) { return SegmentDistance(x, y, a, b) - r; },
            Solid(color), std::min(a.x, b.x) - r, std::min(a.y, b.y) - r,
            std::max(a.x, b.x) + r, std::max(a.y, b.y) + r, opacity);
}

void Image::DrawPolyline(const std::vector<Point>& points, float width,
                         Rgb color, float opacity) {
  if (points.empty()) return;
  const float r = width * 0.5f;
  const Bounds box = BoundsOf(points);
  // One shape for the whole line, so joints are not blended twice.
  FillShape(
      [&points, r](float x, float y) {
        // Every segment is tested at each pixel, so cost grows with point count times box area.
        float d = 1e9f;
        for (size_t i = 0; i + 1 < points.size(); ++i)
          d = std::min(d, SegmentDistance(x, y, points[i], points[i + 1]));
        // A single point has no segment and draws a round dot as wide as the line.
        if (points.size() == 1) d = SegmentDistance(x, y, points[0], points[0]);
        return d - r;
      },
      Solid(color), box.x0 - r, box.y0 - r, box.x1 + r, box.y1 + r, opacity);
}

void Image::StrokeCircle(float cx, float cy, float r, float width, Rgb color,
                         float opacity) {
  const float half = width * 0.5f;
  // Ring of the given width centred on radius r. For example, r = 10 and width 4 cover radii 8 to
  // 12.
  FillShape(
      [=](float x, float y) {
        return std::fabs(std::hypot(x - cx, y - cy) - r) - half;
      },
      Solid(color), cx - r - half, cy - r - half, cx + r + half, cy + r + half,
      opacity);
}

void Image::Shade(const std::function<float(float x, float y)>& shade) {
  // Multiplies each pixel by a per-pixel factor. Results above 1 are kept until ToRgb8 clamps
  // them.
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) At(x, y) = At(x, y) * shade(x + 0.5f, y + 0.5f);
}

// Copies without blending, skipping any source pixel that would land outside this image.
void Image::Blit(const Image& source, int x, int y) {
  for (int sy = 0; sy < source.Height(); ++sy) {
    const int ty = y + sy;
    if (ty < 0 || ty >= height_) continue;
    for (int sx = 0; sx < source.Width(); ++sx) {
      const int tx = x + sx;
      if (tx >= 0 && tx < width_) At(tx, ty) = source.At(sx, sy);
    }
  }
}

// Each output pixel averages the source pixels from floor(x·sx) up to, but not including, max(x·sx
// + sx, x·sx + 1), so it always takes at least one. Example: 64 → 16 gives sx = 4, so output
// column 0 averages columns 0–3. 16 → 64 gives sx = 0.25, so output column 4 spans 1.0–1.25 and
// takes column 1 alone.
Image Image::Resized(int width, int height) const {
  Image out(width, height);
  const float sx = static_cast<float>(width_) / width;
  const float sy = static_cast<float>(height_) / height;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Box filter over the source footprint (at least one sample).
      const float fx0 = x * sx, fx1 = (x + 1) * sx;
      const float fy0 = y * sy, fy1 = (y + 1) * sy;
      Rgb sum;
      float weight = 0;
      for (int py = static_cast<int>(fy0); py < std::max(fy1, fy0 + 1) && py < height_; ++py) {
        for (int px = static_cast<int>(fx0); px < std::max(fx1, fx0 + 1) && px < width_; ++px) {
          sum = sum + At(px, py);
          weight += 1;
        }
      }
      // Dividing by max(weight, 1) means an empty footprint gives black instead of a division by
      // zero.
      out.At(x, y) = sum * (1.0f / std::max(weight, 1.0f));
    }
  }
  return out;
}

// Coordinates outside the image are clamped, so a region that runs past an edge repeats the border
// pixels.
Image Image::Region(int x, int y, int width, int height) const {
  Image out(width, height);
  for (int j = 0; j < height; ++j)
    for (int i = 0; i < width; ++i)
      out.At(i, j) = At(std::clamp(x + i, 0, width_ - 1),
                        std::clamp(y + j, 0, height_ - 1));
  return out;
}

// Packs three bytes per pixel in storage order. Each channel is clamped to 0..1, scaled by 255 and
// rounded, so 0.5 becomes 128.
std::vector<std::uint8_t> Image::ToRgb8() const {
  std::vector<std::uint8_t> bytes(pixels_.size() * 3);
  auto q = [](float v) {
    return static_cast<std::uint8_t>(std::lround(Clamp01(v) * 255.0f));
  };
  for (size_t i = 0; i < pixels_.size(); ++i) {
    bytes[i * 3 + 0] = q(pixels_[i].r);
    bytes[i * 3 + 1] = q(pixels_[i].g);
    bytes[i * 3 + 2] = q(pixels_[i].b);
  }
  return bytes;
}

// Shrinks the box by the radius, measures the distance to that inner box, then subtracts the
// radius. Inside, min(max(qx, qy), 0) gives the negative distance to the nearest side. Example:
// box 0..10, radius 0, point (5, 5) gives qx = qy = −5, so −5.
float RoundRectDistance(float x, float y, float x0, float y0, float x1, float y1,
                        float radius) {
  const float cx = (x0 + x1) * 0.5f, cy = (y0 + y1) * 0.5f;
  const float hx = (x1 - x0) * 0.5f - radius, hy = (y1 - y0) * 0.5f - radius;
  const float qx = std::fabs(x - cx) - hx, qy = std::fabs(y - cy) - hy;
  const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
  return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

float EllipseDistance(float x, float y, float cx, float cy, float rx, float ry) {
  // Scaled circle distance: exact for circles, close enough for the gentle
  // ellipses drawn here (its error is in the width of the soft edge only).
  const float dx = (x - cx) / rx, dy = (y - cy) / ry;
  const float k = std::hypot(dx, dy);
  // At the exact centre the gradient is undefined, so the depth is taken as the smaller radius.
  if (k == 0) return -std::min(rx, ry);
  const float gx = dx / rx, gy = dy / ry;
  const float gradient = std::hypot(gx, gy) / k;
  // Divides (k − 1) by its gradient length to convert it to pixels. For a circle, rx = ry = r
  // gives a gradient of 1/r, so the result is (k − 1)·r = |p − c| − r, which is exact.
  return (k - 1.0f) / std::max(gradient, 1e-6f);
}

float SegmentDistance(float x, float y, Point a, Point b) {
  const float bx = b.x - a.x, by = b.y - a.y;
  const float len2 = bx * bx + by * by;
  // Projects onto the segment and clamps to its ends, which makes the ends round caps. A
  // zero-length segment gives the distance to a.
  float t = len2 > 0 ? ((x - a.x) * bx + (y - a.y) * by) / len2 : 0.0f;
  t = std::clamp(t, 0.0f, 1.0f);
  return std::hypot(x - (a.x + bx * t), y - (a.y + by * t));
}

float PolygonDistance(float x, float y, const std::vector<Point>& points) {
  float d = 1e9f;
  bool inside = false;
  // j trails i, so every edge is visited once, including the closing edge from the last point to
  // the first. Inside is decided by counting ray crossings (even-odd rule). The division runs only
  // when the edge crosses y, so b.y never equals a.y there.
  for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
    const Point& a = points[i];
    const Point& b = points[j];
    d = std::min(d, SegmentDistance(x, y, a, b));
    if ((a.y > y) != (b.y > y) &&
        x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x)
      inside = !inside;
  }
  return inside ? -d : d;
}

// stb returns nonzero on success, which becomes true here.
bool WriteBmp24(const Image& image, const std::string& path) {
  const std::vector<std::uint8_t> bytes = image.ToRgb8();
  return stbi_write_bmp(path.c_str(), image.Width(), image.Height(), 3,
                        bytes.data()) != 0;
}

bool WritePng24(const Image& image, const std::string& path) {
  const std::vector<std::uint8_t> bytes = image.ToRgb8();
  // The stride is width × 3 because ToRgb8 packs rows with no padding.
  return stbi_write_png(path.c_str(), image.Width(), image.Height(), 3,
                        bytes.data(), image.Width() * 3) != 0;
}

}  // namespace pp::databuilder
