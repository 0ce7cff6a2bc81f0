/*
 * Builds a GL program from a vertex and a fragment source. Each stage is compiled behind a
 * generated prefix holding the GLSL version and two defines, the two stages are linked, and the
 * uniform locations are looked up once. Each failure deletes the GL objects made so far and throws
 * RenderError with the driver's log.
 */
#include "pp/render/gl_program.h"

#include <string>

#include "pp/render/renderer.h"

namespace pp::render {
namespace {

std::string ShaderLog(GLuint shader) {
  GLint length = 0;
  glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
  // At least one byte, so data() points to a writable buffer even when the driver reports no log.
  std::string log(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
  glGetShaderInfoLog(shader, length, nullptr, log.data());
  return log;
}

std::string ProgramLog(GLuint program) {
  GLint length = 0;
  glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
  std::string log(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
  glGetProgramInfoLog(program, length, nullptr, log.data());
  return log;
}

// GLSL 3.30 on the desktop; GLSL ES 3.00 in the browser, which has no
// default float precision in fragment shaders: high, as the lighting sums
// in the vertex shader are high there too.
#if PP_GL_ES
constexpr const char* kVersion = "#version 300 es\nprecision highp float;\n";
#else
constexpr const char* kVersion = "#version 330 core\n";
#endif

GLuint Compile(GLenum stage, const char* source, bool flatColor, int textureStage) {
  // For example, a flat program at stage 2 on the desktop gets "#version 330 core", then "#define
  // COLOR_QUALIFIER flat" and "#define TEXTURE_STAGE 2". The version line must come first, so the
  // sources themselves carry none.
  const std::string defines = std::string(kVersion) + "#define COLOR_QUALIFIER " +
                              (flatColor ? "flat" : "smooth") + "\n#define TEXTURE_STAGE " +
                              std::to_string(textureStage) + "\n";
  const char* parts[] = {defines.c_str(), source};
  const GLuint shader = glCreateShader(stage);
  // Null lengths: both parts are read up to their terminating NUL and joined in order.
  glShaderSource(shader, 2, parts, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok != GL_TRUE) {
    const std::string log = ShaderLog(shader);
    glDeleteShader(shader);
    throw RenderError("Cannot compile a shader: " + log);
  }
  return shader;
}

}  // namespace

GlProgram::GlProgram(const char* vertexSource, const char* fragmentSource, bool flatColor,
                     int textureStage) {
  const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource, flatColor, textureStage);
  GLuint fragment = 0;
  try {
    // If the fragment stage fails, the vertex shader is deleted before the error goes on.
    fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource, flatColor, textureStage);
  } catch (...) {
    glDeleteShader(vertex);
    throw;
  }
  id_ = glCreateProgram();
  glAttachShader(id_, vertex);
  glAttachShader(id_, fragment);
  glLinkProgram(id_);
  // Attached shaders are only flagged for deletion here; GL frees them with the program.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint ok = GL_FALSE;
  glGetProgramiv(id_, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    const std::string log = ProgramLog(id_);
    // The destructor does not run when a constructor throws, so the program is deleted here.
    glDeleteProgram(id_);
    throw RenderError("Cannot link a shader program: " + log);
  }
  // A uniform that a program lacks gets -1, such as the lighting uniforms in the HUD program, and
  // GL ignores sets to -1. The list order must follow the member order of Uniforms.
  auto at = [&](const char* name) { return glGetUniformLocation(id_, name); };
  uniforms_ = {at("uModelView"),      at("uProjection"),     at("uNormalMatrix"),
               at("uBaseColor"),      at("uAmbientProduct"), at("uDiffuseProduct"),
               at("uSpecularProduct"), at("uShininess"),      at("uAlpha"),
               at("uLightOn"),        at("uLightPosition"),  at("uAttenuation"),
               at("uTextureOffset"),  at("uTexture"),        at("uViewportSize")};
  // The sampler is tied to texture unit 0 once. This leaves the new program current.
  glUseProgram(id_);
  glUniform1i(uniforms_.texture, 0);
}

GlProgram::~GlProgram() { glDeleteProgram(id_); }

}  // namespace pp::render
