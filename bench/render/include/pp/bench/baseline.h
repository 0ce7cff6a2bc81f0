// The benchmark's baseline: the triangles of a scene's visible meshes, moved
// into world space once and drawn with one draw call from one buffer, with
// the renderer's own lit, decal-textured program (the same per-vertex
// lighting with the scene's light, the same texture sample and blend per
// pixel) and one material and texture for everything. No state changes, no
// culling, the triangles ordered front to back once for the eye: what any renderer of this scene must at least pay on
// this machine for the same work per vertex and per pixel.
#pragma once

#include <cstddef>
#include <memory>


#include <epoxy/gl.h>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "pp/engine/material.h"
#include "pp/engine/objects.h"
#include "pp/engine/scene.h"

#include "pp/render/gl_program.h"
#include "pp/render/texture_cache.h"

namespace pp::bench {

// The material with the largest picture: the baseline's one material.
// Throws std::runtime_error when no material has a picture.
const engine::Material& LargestTextured(const engine::MaterialLibrary& materials);

class Baseline {
 public:
  // Needs the context current; takes every triangle of every shown mesh,
  // mesh objects nearest `eye` first, lit by the scene's first light with
  // `material`'s colours, and textured with `texture`.
  Baseline(const engine::Scene& scene, const glm::vec3& eye,
           const engine::Material& material, const engine::Image& texture);
  ~Baseline();
  Baseline(const Baseline&) = delete;
  Baseline& operator=(const Baseline&) = delete;

  void Draw(const glm::mat4& view, const glm::mat4& projection, int width, int height) const;
  std::size_t Triangles() const { return indexCount_ / 3; }

 private:
  std::unique_ptr<render::GlProgram> program_;
  const engine::LightSource* light_ = nullptr;
  engine::Material material_;
  GLuint vertexArray_ = 0, vertexBuffer_ = 0, texCoordBuffer_ = 0, indexBuffer_ = 0;
  render::GlTexture texture_;
  GLsizei indexCount_ = 0;
};

}  // namespace pp::bench
