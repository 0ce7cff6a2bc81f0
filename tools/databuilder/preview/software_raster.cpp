/*
 * Draws world-space triangles into a float colour buffer with a per-pixel depth buffer and saves
 * the result as PNG. LookAt must run before DrawTriangle, which multiplies every vertex by the
 * stored viewProjection_, and Clear resets both buffers between frames. Each triangle is clipped
 * at the near plane and fanned into Rasterise, which keeps the nearest point per pixel and colours
 * it through Shade. WritePng averages square blocks, so the raster can be drawn larger than the
 * image.
 */
#include "software_raster.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <stb/stb_image_write.h>

namespace pp::data::preview {

// Depth holds clip-space w, the distance along the view axis, so 1e30 stands for an empty pixel
// that any drawn point beats.
SoftwareRaster::SoftwareRaster(int width, int height)
    : width_(width), height_(height), colour_(width * height), depth_(width * height, 1e30f) {}

void SoftwareRaster::Clear(glm::vec3 colour) {
  std::fill(colour_.begin(), colour_.end(), colour);
  std::fill(depth_.begin(), depth_.end(), 1e30f);
}

void SoftwareRaster::LookAt(glm::vec3 eye, glm::vec3 target, float fov) {
  const glm::mat4 view = glm::lookAt(eye, target, glm::vec3(0, 1, 0));
  const glm::mat4 projection =
      glm::perspective(glm::radians(fov), float(width_) / height_, 0.1f, 1000.0f);
  viewProjection_ = projection * view;
}

glm::vec3 SoftwareRaster::Shade(const RasterMaterial& m, glm::vec3 world, glm::vec3 normal,
                                glm::vec2 uv) const {
  glm::vec3 tex(1.0f);
  if (m.texture != nullptr && m.texture->Width > 0) {
    // Bilinear, repeating; rows are stored bottom-up (t = 0 first).
    const float fx = uv.x * m.texture->Width - 0.5f, fy = uv.y * m.texture->Height - 0.5f;
    const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    const float tx = fx - x0, ty = fy - y0;
    auto texel = [&](int x, int y) {
      x = ((x % m.texture->Width) + m.texture->Width) % m.texture->Width;
      y = ((y % m.texture->Height) + m.texture->Height) % m.texture->Height;
      const std::uint8_t* p = &m.texture->Rgba[(static_cast<size_t>(y) * m.texture->Width + x) * 4];
      return glm::vec3(p[0], p[1], p[2]) / 255.0f;
    };
    tex = glm::mix(glm::mix(texel(x0, y0), texel(x0 + 1, y0), tx),
                   glm::mix(texel(x0, y0 + 1), texel(x0 + 1, y0 + 1), tx), ty);
    // A decal returns the texture unlit; without a usable texture the decal flag has no effect and
    // plain lighting applies.
    if (m.decal) return tex;
  }
  const glm::vec3 toLight = glm::normalize(light_ - world);
  // The absolute value lights both faces alike, so a normal's direction need not agree with the
  // triangle's winding.
  const float lambert = std::fabs(glm::dot(glm::normalize(normal), toLight));
  const glm::vec3 lit = m.ambient + m.diffuse * lambert + m.emission;
  return glm::min(tex * lit, glm::vec3(1.0f));
}

void SoftwareRaster::DrawTriangle(const RasterVertex& a, const RasterVertex& b,
                                  const RasterVertex& c, const RasterMaterial& material) {
  Clip in[3];
  const RasterVertex* v[3] = {&a, &b, &c};
  for (int i = 0; i < 3; ++i)
    in[i] = {viewProjection_ * glm::vec4(v[i]->position, 1.0f), v[i]->position, v[i]->normal,
             v[i]->uv};
  // Clip against the near plane (w > near) only; the rest is clipped per
  // pixel.
  std::vector<Clip> poly;
  const float near = 0.1f;
  for (int i = 0; i < 3; ++i) {
    const Clip& p = in[i];
    const Clip& q = in[(i + 1) % 3];
    // Each edge is tested in turn: one vertex behind the plane turns the triangle into a quad, two
    // leave a smaller triangle, and three leave nothing to draw.
    const bool pin = p.position.w > near, qin = q.position.w > near;
    if (pin) poly.push_back(p);
    if (pin != qin) {
      const float t = (near - p.position.w) / (q.position.w - p.position.w);
      poly.push_back({glm::mix(p.position, q.position, t), glm::mix(p.world, q.world, t),
                      glm::mix(p.normal, q.normal, t), glm::mix(p.uv, q.uv, t)});
    }
  }
  for (size_t i = 1; i + 1 < poly.size(); ++i) Rasterise(poly[0], poly[i], poly[i + 1], material);
}

void SoftwareRaster::Rasterise(const Clip& a, const Clip& b, const Clip& c,
                               const RasterMaterial& material) {
  glm::vec3 s[3];
  const Clip* v[3] = {&a, &b, &c};
  for (int i = 0; i < 3; ++i) {
    const glm::vec4& p = v[i]->position;
    // Normalised device coordinates become pixels with y flipped to run downward; z keeps w for
    // depth and perspective correction.
    s[i] = {(p.x / p.w * 0.5f + 0.5f) * width_, (0.5f - p.y / p.w * 0.5f) * height_, p.w};
  }
  const float area = (s[1].x - s[0].x) * (s[2].y - s[0].y) - (s[2].x - s[0].x) * (s[1].y - s[0].y);
  if (std::fabs(area) < 1e-9f) return;
  // Counter-clockwise in the world is clockwise on a y-down screen.
  if (cull_ && area > 0) return;
  const int x0 = std::max(0, static_cast<int>(std::floor(std::min({s[0].x, s[1].x, s[2].x}))));
  const int x1 = std::min(width_ - 1, static_cast<int>(std::ceil(std::max({s[0].x, s[1].x, s[2].x}))));
  const int y0 = std::max(0, static_cast<int>(std::floor(std::min({s[0].y, s[1].y, s[2].y}))));
  const int y1 = std::min(height_ - 1, static_cast<int>(std::ceil(std::max({s[0].y, s[1].y, s[2].y}))));
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      const float px = x + 0.5f, py = y + 0.5f;
      float w0 = (s[1].x - px) * (s[2].y - py) - (s[2].x - px) * (s[1].y - py);
      float w1 = (s[2].x - px) * (s[0].y - py) - (s[0].x - px) * (s[2].y - py);
      float w2 = (s[0].x - px) * (s[1].y - py) - (s[1].x - px) * (s[0].y - py);
      // Dividing by the signed area makes the weights sum to 1 and all positive inside, whichever
      // the winding, which matters when culling is off.
      w0 /= area;
      w1 /= area;
      w2 /= area;
      if (w0 < 0 || w1 < 0 || w2 < 0) continue;
      // Perspective-correct weights.
      const float p0 = w0 / s[0].z, p1 = w1 / s[1].z, p2 = w2 / s[2].z;
      const float sum = p0 + p1 + p2;
      // 1 / sum is w interpolated correctly in perspective; on equal depth the earlier pixel
      // stays.
      const float depth = 1.0f / sum;
      float& stored = depth_[y * width_ + x];
      if (depth >= stored) continue;
      stored = depth;
      const float k0 = p0 / sum, k1 = p1 / sum, k2 = p2 / sum;
      const glm::vec3 world = a.world * k0 + b.world * k1 + c.world * k2;
      const glm::vec3 normal = a.normal * k0 + b.normal * k1 + c.normal * k2;
      const glm::vec2 uv = a.uv * k0 + b.uv * k1 + c.uv * k2;
      colour_[y * width_ + x] = Shade(material, world, normal, uv);
    }
  }
}

bool SoftwareRaster::WritePng(const std::string& path, int k) const {
  // A 1280 x 960 raster with k = 2 becomes 640 x 480, each output pixel the mean of a 2 x 2 block;
  // pixels beyond the last whole block are dropped.
  const int w = width_ / k, h = height_ / k;
  std::vector<std::uint8_t> bytes(static_cast<size_t>(w) * h * 3);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      glm::vec3 sum(0.0f);
      for (int j = 0; j < k; ++j)
        for (int i = 0; i < k; ++i) sum += colour_[(y * k + j) * width_ + x * k + i];
      sum /= float(k * k);
      for (int c = 0; c < 3; ++c)
        bytes[(static_cast<size_t>(y) * w + x) * 3 + c] =
            static_cast<std::uint8_t>(std::lround(std::clamp(sum[c], 0.0f, 1.0f) * 255));
    }
  return stbi_write_png(path.c_str(), w, h, 3, bytes.data(), w * 3) != 0;
}

}  // namespace pp::data::preview
