// The benchmark's baseline: the triangles of a scene's visible meshes, moved
// into world space once and drawn with one draw call from one buffer, with
// one small shader (per-vertex diffuse light, one texture). What any
// renderer of this scene must at least pay on this machine.
#pragma once

#include <cstddef>

#include <epoxy/gl.h>
#include <glm/mat4x4.hpp>

#include "pp/engine/material.h"
#include "pp/engine/scene.h"

class Baseline {
 public:
  // Needs the context current; takes every triangle of every shown mesh.
  Baseline(const pp::engine::Scene& scene, const pp::engine::Image& texture);
  ~Baseline();
  Baseline(const Baseline&) = delete;
  Baseline& operator=(const Baseline&) = delete;

  void Draw(const glm::mat4& viewProjection, int width, int height) const;
  std::size_t Triangles() const { return indexCount_ / 3; }

 private:
  GLuint program_ = 0, vertexArray_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0, texture_ = 0;
  GLint viewProjection_ = -1;
  GLsizei indexCount_ = 0;
};
