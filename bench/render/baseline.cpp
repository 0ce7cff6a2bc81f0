/*
 * Builds a reference rendering of a scene that needs only one draw call. The constructor flattens
 * every mesh instance of the scene's draw list into world-space vertices, a separate
 * texture-coordinate array and one index list. It orders each mesh object's triangles by a depth
 * bound from the eye, then uploads everything into one vertex array, together with the renderer's
 * scene program and one texture. Draw sets all the state it relies on, the view matrices and the
 * light-times-material colours, then issues one indexed draw. LargestTextured picks the material
 * and picture the constructor is given, and the destructor frees the buffers and vertex array.
 */
#include "pp/bench/baseline.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/mat3x3.hpp>

#include "pp/render/draw_list.h"
#include "pp/render/gl_program.h"
#include "pp/render/shaders.h"
#include "pp/render/texture_cache.h"

namespace pp::bench {
namespace {

// Interleaved record for attributes 0 (position) and 1 (normal); the stride of the first buffer is
// sizeof(Vertex), while texture coordinates sit in a buffer of their own.
struct Vertex {
  glm::vec3 position;
  glm::vec3 normal;
};

// Drops alpha so colours can be multiplied component by component as vec3.
glm::vec3 Rgb(const engine::Color& c) { return {c.r, c.g, c.b}; }

}  // namespace

Baseline::Baseline(const engine::Scene& scene, const glm::vec3& eye,
                   const engine::Material& material, const engine::Image& texture)
    : material_(material) {
  std::vector<Vertex> vertices;
  std::vector<glm::vec2> texCoords;
  std::vector<std::uint32_t> indices;
  const render::DrawList list = render::CollectDrawList(scene);
  // Kept for Draw, which switches lighting off when the draw list has no light.
  light_ = list.light;
  // Each mesh object's triangles as one chunk, with how far it reaches from
  // the eye.
  struct Chunk {
    float depth;
    std::vector<std::uint32_t> indices;
  };
  std::vector<Chunk> chunks;
  for (const render::MeshInstance& instance : list.instances) {
    // Normals use the inverse transpose of the world matrix's upper 3x3, so they stay
    // perpendicular to surfaces under non-uniform scale.
    const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(instance.world));
    for (const auto& mesh : instance.meshes->MeshObjects) {
      // Base of this mesh's vertices in the shared array; the face groups' mesh-local indices are
      // offset by it below.
      const auto first = static_cast<std::uint32_t>(vertices.size());
      // Inverted box so the first vertex sets both corners; a mesh with no vertices keeps these
      // values, gets a huge depth and sorts last.
      glm::vec3 low(1e30f), high(-1e30f);
      for (std::size_t i = 0; i < mesh->Vertices().size(); ++i) {
        Vertex v;
        v.position = glm::vec3(instance.world * glm::vec4(mesh->Vertices()[i], 1.0f));
        v.normal = i < mesh->Normals().size() ? normalMatrix * mesh->Normals()[i] : glm::vec3(0, 1, 0);
        low = glm::min(low, v.position);
        high = glm::max(high, v.position);
        vertices.push_back(v);
        texCoords.push_back(i < mesh->TexCoords().size() ? glm::vec2(mesh->TexCoords()[i])
                                                         : glm::vec2(0.0f));
      }
      // Distance to the box centre plus half its diagonal, a far bound for the mesh: a centre 10
      // units from the eye with a diagonal of 4 gives depth 12.
      Chunk chunk{glm::distance((low + high) * 0.5f, eye) + glm::distance(low, high) * 0.5f, {}};
      for (const engine::FaceGroup& group : mesh->FaceGroups()) {
        for (std::uint32_t index : group.Indices) chunk.indices.push_back(first + index);
      }
      chunks.push_back(std::move(chunk));
    }
  }
  // Front to back, as the renderer orders its opaque draws, so that the
  // early depth test spares the baseline the same shading.
  std::stable_sort(chunks.begin(), chunks.end(),
                   [](const Chunk& a, const Chunk& b) { return a.depth < b.depth; });
  // Concatenated after the sort, so the index order is the draw order; Triangles() is this count
  // divided by 3.
  for (const Chunk& chunk : chunks) indices.insert(indices.end(), chunk.indices.begin(), chunk.indices.end());
  indexCount_ = static_cast<GLsizei>(indices.size());
  program_ = std::make_unique<render::GlProgram>(
      render::shaders::kSceneVertex, render::shaders::kFragment, false,
      static_cast<int>(render::TextureStage::Decal));

  // The renderer's layout: positions and normals in one buffer, texture
  // coordinates in another.
  glGenVertexArrays(1, &vertexArray_);
  // Bound first so the attribute pointers and the element buffer bound below are recorded in this
  // vertex array.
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
  glGenBuffers(1, &texCoordBuffer_);
  glBindBuffer(GL_ARRAY_BUFFER, texCoordBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(texCoords.size() * sizeof(glm::vec2)),
               texCoords.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(2);
  // Attribute 2 reads from texCoordBuffer_ because that is the array buffer bound when the pointer
  // is set.
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(glm::vec2), nullptr);
  glGenBuffers(1, &indexBuffer_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
               indices.data(), GL_STATIC_DRAW);
  // Unbound before anything else binds a buffer, so later binds cannot change this vertex array's
  // element buffer.
  glBindVertexArray(0);

  // Mipmaps as the renderer's textures get them (a copy of the driver's).
  texture_ = render::GlTexture::FromRgba(texture.Width, texture.Height, texture.Rgba.data());
  glBindTexture(GL_TEXTURE_2D, texture_.Id());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
}

// One linear pass over Width times Height; a material without a picture counts as zero, and on a
// tie the earlier material stays.
const engine::Material& LargestTextured(const engine::MaterialLibrary& materials) {
  const engine::Material* largest = nullptr;
  const auto area = [](const engine::Material& material) {
    const engine::Image* image = material.Texture.Image.get();
    return image ? image->Width * image->Height : 0;
  };
  for (std::size_t i = 0; i < materials.Count(); ++i) {
    const engine::Material& material = materials[i].Material;
    if (!largest || area(material) > area(*largest)) largest = &material;
  }
  // Also thrown for an empty library, where largest is still null.
  if (!largest || area(*largest) == 0) throw std::runtime_error("the hall has no textures");
  return *largest;
}

Baseline::~Baseline() {
  const GLuint buffers[] = {indexBuffer_, texCoordBuffer_, vertexBuffer_};
  glDeleteBuffers(3, buffers);
  glDeleteVertexArrays(1, &vertexArray_);
}

void Baseline::Draw(const glm::mat4& view, const glm::mat4& projection, int width,
                    int height) const {
  // Sets every state it depends on each call, with culling off so both faces of every triangle
  // draw.
  glViewport(0, 0, width, height);
  glClearColor(0, 0, 0, 1);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  program_->Use();
  const render::Uniforms& u = program_->U();
  // Vertices are already in world space, so the view alone serves as model-view, and the normal
  // matrix comes from it.
  const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(view));
  glUniformMatrix4fv(u.modelView, 1, GL_FALSE, glm::value_ptr(view));
  glUniformMatrix4fv(u.projection, 1, GL_FALSE, glm::value_ptr(projection));
  glUniformMatrix3fv(u.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
  const engine::FaceProperties& face = material_.FrontProperties;
  // Emission plus half the ambient: emission (0.1, 0, 0) with ambient (0.4, 0.4, 0.4) gives (0.3,
  // 0.2, 0.2).
  const glm::vec3 base = Rgb(face.Emission) + 0.5f * Rgb(face.Ambient);
  glUniform4f(u.baseColor, base.r, base.g, base.b, 1.0f);
  glUniform1f(u.alpha, 1.0f);
  glUniform2f(u.textureOffset, 0.0f, 0.0f);
  glUniform1i(u.lightOn, light_ != nullptr ? 1 : 0);
  if (light_ != nullptr) {
    // Moved into eye space with the same view matrix as the vertices, so lighting is computed in
    // one space.
    const glm::vec3 eyeLight = glm::vec3(view * glm::vec4(light_->AbsolutePosition(), 1.0f));
    glUniform3fv(u.lightPosition, 1, glm::value_ptr(eyeLight));
    glUniform3f(u.attenuation, light_->ConstAttenuation, light_->LinearAttenuation,
                light_->QuadraticAttenuation);
    const glm::vec3 ambient = Rgb(light_->Ambient) * Rgb(face.Ambient);
    const glm::vec3 diffuse = Rgb(light_->Diffuse) * Rgb(face.Diffuse);
    const glm::vec3 specular = Rgb(light_->Specular) * Rgb(face.Specular);
    glUniform3fv(u.ambientProduct, 1, glm::value_ptr(ambient));
    glUniform3fv(u.diffuseProduct, 1, glm::value_ptr(diffuse));
    glUniform3fv(u.specularProduct, 1, glm::value_ptr(specular));
    glUniform1f(u.shininess, face.Shininess);
  }
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture_.Id());
  // Unbinds any sampler object on unit 0, so the texture's own filter and wrap parameters apply.
  glBindSampler(0, 0);
  glBindVertexArray(vertexArray_);
  glDrawElements(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr);
  glBindVertexArray(0);
}

}  // namespace pp::bench
