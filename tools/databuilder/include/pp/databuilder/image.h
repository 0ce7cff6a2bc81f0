// RGB canvas for the generated pictures and textures.
//
// Pixels are floating-point RGB in 0..1 (display values, no gamma maths):
// the generators paint in layers with coverage-weighted blending, and only
// the final write quantises to 8 bits. Row 0 is the top row, as in the PNG
// and BMP files written from it.
//
// Shapes are drawn from signed distances (negative inside, in pixels), so
// every edge is anti-aliased over one pixel without supersampling.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace pp::databuilder {

struct Rgb {
  float r = 0, g = 0, b = 0;
};

inline Rgb operator+(Rgb a, Rgb b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }
inline Rgb operator-(Rgb a, Rgb b) { return {a.r - b.r, a.g - b.g, a.b - b.b}; }
inline Rgb operator*(Rgb a, float k) { return {a.r * k, a.g * k, a.b * k}; }
inline Rgb operator*(Rgb a, Rgb b) { return {a.r * b.r, a.g * b.g, a.b * b.b}; }
inline Rgb Mix(Rgb a, Rgb b, float t) { return a + (b - a) * t; }
// 0xRRGGBB as written in art tools.
constexpr Rgb Hex(std::uint32_t rgb) {
  return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f,
          (rgb & 0xFF) / 255.0f};
}

struct Point {
  float x = 0, y = 0;
};

// Signed distance in pixels from a point to a shape: < 0 inside.
using DistanceFn = std::function<float(float x, float y)>;
// Colour of a shape at a point (for gradients and patterns inside shapes).
using ShaderFn = std::function<Rgb(float x, float y)>;

class Image {
 public:
  Image() = default;
  Image(int width, int height, Rgb fill = {});

  int Width() const { return width_; }
  int Height() const { return height_; }
  Rgb& At(int x, int y) { return pixels_[static_cast<size_t>(y) * width_ + x]; }
  const Rgb& At(int x, int y) const {
    return pixels_[static_cast<size_t>(y) * width_ + x];
  }
  // Clamped to the edges; (x, y) in pixel units, bilinear.
  Rgb Sample(float x, float y) const;

  // Blends `colour` over the pixel by `coverage` (0..1).
  void Blend(int x, int y, Rgb color, float coverage);

  // Fills every pixel with shader(x + 0.5, y + 0.5).
  void Paint(const ShaderFn& shader);
  // Fills the shape given by `distance` inside the pixel box [x0,x1)x[y0,y1)
  // (clipped to the image), blending shader colours by the edge coverage.
  void FillShape(const DistanceFn& distance, const ShaderFn& shader, float x0,
                 float y0, float x1, float y1, float opacity = 1.0f);

  void FillRect(float x0, float y0, float x1, float y1, Rgb color,
                float opacity = 1.0f);
  void FillRect(float x0, float y0, float x1, float y1, const ShaderFn& shader,
                float opacity = 1.0f);
  void FillRoundRect(float x0, float y0, float x1, float y1, float radius,
                     Rgb color, float opacity = 1.0f);
  void FillRoundRect(float x0, float y0, float x1, float y1, float radius,
                     const ShaderFn& shader, float opacity = 1.0f);
  void FillCircle(float cx, float cy, float r, Rgb color, float opacity = 1.0f);
  void FillCircle(float cx, float cy, float r, const ShaderFn& shader,
                  float opacity = 1.0f);
  void FillEllipse(float cx, float cy, float rx, float ry, Rgb color,
                   float opacity = 1.0f);
  void FillEllipse(float cx, float cy, float rx, float ry,
                   const ShaderFn& shader, float opacity = 1.0f);
  void FillPolygon(const std::vector<Point>& points, Rgb color,
                   float opacity = 1.0f);
  void FillPolygon(const std::vector<Point>& points, const ShaderFn& shader,
                   float opacity = 1.0f);
  // A line of the given width with round ends.
  void DrawLine(Point a, Point b, float width, Rgb color, float opacity = 1.0f);
  void DrawPolyline(const std::vector<Point>& points, float width, Rgb color,
                    float opacity = 1.0f);
  void StrokeCircle(float cx, float cy, float r, float width, Rgb color,
                    float opacity = 1.0f);

  // Multiplies every pixel by shade(x, y) (baked light and vignettes).
  void Shade(const std::function<float(float x, float y)>& shade);
  // Copies `source` with its top-left corner at (x, y), clipped.
  void Blit(const Image& source, int x, int y);
  // Box-filtered scale to the given size (for thumbnails and downsampling
  // supersampled art).
  Image Resized(int width, int height) const;
  Image Region(int x, int y, int width, int height) const;

  // 8-bit RGB, rows top to bottom.
  std::vector<std::uint8_t> ToRgb8() const;

 private:
  int width_ = 0, height_ = 0;
  std::vector<Rgb> pixels_;
};

// Distance helpers (pixel units) for FillShape.
float RoundRectDistance(float x, float y, float x0, float y0, float x1, float y1,
                        float radius);
float EllipseDistance(float x, float y, float cx, float cy, float rx, float ry);
float SegmentDistance(float x, float y, Point a, Point b);
float PolygonDistance(float x, float y, const std::vector<Point>& points);

// Writers. All return false (and write nothing usable) on an I/O failure.
bool WriteBmp24(const Image& image, const std::string& path);
bool WritePng24(const Image& image, const std::string& path);

}  // namespace pp::databuilder
