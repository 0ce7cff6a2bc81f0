// A tiny software rasteriser for looking at the built models without a GL
// context: perspective camera, depth buffer, textured triangles in decal or
// modulate mode with one point light. Slow and simple on purpose; it only
// has to show shapes, placements and texture mapping.
#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "pp/engine/material.h"

namespace pp::data::preview {

struct RasterVertex {
  glm::vec3 position;  // world
  glm::vec3 normal;    // world
  glm::vec2 uv;
};

struct RasterMaterial {
  const pp::engine::Image* texture = nullptr;
  bool decal = true;      // texture colour as is; else modulated by light
  glm::vec3 diffuse{0.8f};
  glm::vec3 ambient{0.2f};
  glm::vec3 emission{0.0f};
};

class SoftwareRaster {
 public:
  SoftwareRaster(int width, int height);
  void Clear(glm::vec3 colour);
  void LookAt(glm::vec3 eye, glm::vec3 target, float verticalFovDegrees);
  void SetLight(glm::vec3 position) { light_ = position; }
  // Skips triangles seen from behind (to look into the hall from outside).
  void SetCullBackFaces(bool cull) { cull_ = cull; }
  void DrawTriangle(const RasterVertex& a, const RasterVertex& b, const RasterVertex& c,
                    const RasterMaterial& material);
  // Box-filtered to width/supersample x height/supersample, as PNG.
  bool WritePng(const std::string& path, int supersample) const;

 private:
  struct Clip {
    glm::vec4 position;
    glm::vec3 world, normal;
    glm::vec2 uv;
  };
  void Rasterise(const Clip& a, const Clip& b, const Clip& c, const RasterMaterial& material);
  glm::vec3 Shade(const RasterMaterial& m, glm::vec3 world, glm::vec3 normal, glm::vec2 uv) const;

  int width_, height_;
  std::vector<glm::vec3> colour_;
  std::vector<float> depth_;
  glm::mat4 viewProjection_{1.0f};
  glm::vec3 light_{0, 10, 0};
  bool cull_ = false;
};

}  // namespace pp::data::preview
