#include "baseline.h"

#include <stdexcept>
#include <string>
#include <vector>

#include <glm/gtc/type_ptr.hpp>
#include <glm/mat3x3.hpp>

#include "pp/render/draw_list.h"

namespace {

struct Vertex {
  glm::vec3 position;
  glm::vec3 normal;
  glm::vec2 texCoord;
};

constexpr const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aTexCoord;
uniform mat4 uViewProjection;
out vec4 vColor;
out vec2 vTexCoord;
void main() {
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
  float light = max(dot(normalize(aNormal), normalize(vec3(0.3, 1.0, 0.2))), 0.0);
  vColor = vec4(vec3(0.4 + 0.6 * light), 1.0);
  vTexCoord = aTexCoord;
})";

constexpr const char* kFragment = R"(#version 330 core
in vec4 vColor;
in vec2 vTexCoord;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = vColor * texture(uTexture, vTexCoord); })";

GLuint Compile(GLenum stage, const char* source) {
  const GLuint shader = glCreateShader(stage);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) throw std::runtime_error("baseline shader does not compile");
  return shader;
}

}  // namespace

Baseline::Baseline(const pp::engine::Scene& scene, const pp::engine::Image& texture) {
  std::vector<Vertex> vertices;
  std::vector<std::uint32_t> indices;
  const pp::render::DrawList list = pp::render::CollectDrawList(scene);
  for (const pp::render::MeshInstance& instance : list.instances) {
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(instance.world)));
    for (const auto& mesh : instance.meshes->MeshObjects) {
      const auto first = static_cast<std::uint32_t>(vertices.size());
      for (std::size_t i = 0; i < mesh->Vertices().size(); ++i) {
        Vertex v;
        v.position = glm::vec3(instance.world * glm::vec4(mesh->Vertices()[i], 1.0f));
        v.normal = i < mesh->Normals().size() ? normalMatrix * mesh->Normals()[i] : glm::vec3(0, 1, 0);
        v.texCoord = i < mesh->TexCoords().size() ? glm::vec2(mesh->TexCoords()[i]) : glm::vec2(0.0f);
        vertices.push_back(v);
      }
      for (const pp::engine::FaceGroup& group : mesh->FaceGroups()) {
        for (std::uint32_t index : group.Indices) indices.push_back(first + index);
      }
    }
  }
  indexCount_ = static_cast<GLsizei>(indices.size());

  program_ = glCreateProgram();
  const GLuint vertex = Compile(GL_VERTEX_SHADER, kVertex);
  const GLuint fragment = Compile(GL_FRAGMENT_SHADER, kFragment);
  glAttachShader(program_, vertex);
  glAttachShader(program_, fragment);
  glLinkProgram(program_);
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  viewProjection_ = glGetUniformLocation(program_, "uViewProjection");

  glGenVertexArrays(1, &vertexArray_);
  glBindVertexArray(vertexArray_);
  glGenBuffers(1, &vertexBuffer_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)),
               vertices.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<const void*>(offsetof(Vertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<const void*>(offsetof(Vertex, texCoord)));
  glGenBuffers(1, &indexBuffer_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
               indices.data(), GL_STATIC_DRAW);
  glBindVertexArray(0);

  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.Width, texture.Height, 0, GL_RGBA,
               GL_UNSIGNED_BYTE, texture.Rgba.data());
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
}

Baseline::~Baseline() {
  glDeleteTextures(1, &texture_);
  glDeleteBuffers(1, &indexBuffer_);
  glDeleteBuffers(1, &vertexBuffer_);
  glDeleteVertexArrays(1, &vertexArray_);
  glDeleteProgram(program_);
}

void Baseline::Draw(const glm::mat4& viewProjection, int width, int height) const {
  glViewport(0, 0, width, height);
  glClearColor(0, 0, 0, 1);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glUseProgram(program_);
  glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, glm::value_ptr(viewProjection));
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glBindSampler(0, 0);
  glBindVertexArray(vertexArray_);
  glDrawElements(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr);
  glBindVertexArray(0);
}
