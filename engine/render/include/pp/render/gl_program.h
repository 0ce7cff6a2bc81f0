// A linked GLSL program and the uniform locations the renderer sets.
#pragma once

#include "pp/gl.h"

namespace pp::render {

struct Uniforms {
  GLint modelView = -1, projection = -1, normalMatrix = -1;
  GLint baseColor = -1, ambientProduct = -1, diffuseProduct = -1, specularProduct = -1;
  GLint shininess = -1, alpha = -1;
  GLint lightOn = -1, lightPosition = -1, attenuation = -1;
  GLint textureOffset = -1, texture = -1;
  GLint viewportSize = -1;
};

class GlProgram {
 public:
  // Compiles "#version 330 core" (GLSL ES 3.00 in the browser), the
  // defines of the colour qualifier and the texture stage, and the two
  // sources. Throws RenderError with the
  // driver's log on failure.
  GlProgram(const char* vertexSource, const char* fragmentSource, bool flatColor,
            int textureStage);
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  GLuint Id() const { return id_; }
  const Uniforms& U() const { return uniforms_; }
  void Use() const { glUseProgram(id_); }

 private:
  GLuint id_ = 0;
  Uniforms uniforms_;
};

}  // namespace pp::render
