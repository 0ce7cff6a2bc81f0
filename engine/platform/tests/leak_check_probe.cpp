// A program that draws one triangle through an OpenGL context and ends, in
// the sanitizer build: LeakSanitizer must find nothing in it, whatever the
// driver still holds when it is unloaded, and with --leak exactly the one
// block the program loses. (A draw through a vertex shader is what leaves
// llvmpipe holding memory at exit.)
#include <cstdlib>
#include <cstring>

#include "pp/gl.h"
#include "pp/platform/platform.h"
#include "pp/platform/viewer.h"

namespace {

void* volatile lost_block = nullptr;

GLuint Shader(GLenum kind, const char* source) {
  const GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  return shader;
}

void DrawATriangle() {
  const GLuint program = glCreateProgram();
  glAttachShader(program, Shader(GL_VERTEX_SHADER,
                                 "#version 330 core\nlayout(location = 0) in vec2 p;\n"
                                 "void main() { gl_Position = vec4(p, 0.0, 1.0); }\n"));
  glAttachShader(program, Shader(GL_FRAGMENT_SHADER,
                                 "#version 330 core\nout vec4 c;\n"
                                 "void main() { c = vec4(1.0); }\n"));
  glLinkProgram(program);
  glUseProgram(program);
  GLuint vertexArray = 0, buffer = 0;
  glGenVertexArrays(1, &vertexArray);
  glBindVertexArray(vertexArray);
  glGenBuffers(1, &buffer);
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  const float corners[] = {-1, -1, 1, -1, 0, 1};
  glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glFinish();
}

}  // namespace

int main(int argc, char** argv) {
  {
    pp::platform::Platform platform{pp::platform::VideoDriver::Offscreen};
    pp::platform::WindowViewer viewer(platform);
    DrawATriangle();
  }
  if (argc > 1 && std::strcmp(argv[1], "--leak") == 0) {
    lost_block = std::malloc(4242);
    lost_block = nullptr;
  }
  return 0;
}
