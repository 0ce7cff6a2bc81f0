/*
 * Draws one frame from a scene. DrawFrame fits HUD fonts to the viewport, collects a draw list and
 * clears the screen; it then draws the 3D scene when there is a camera, and the HUD on top. The
 * scene pass turns each mesh object's face groups, or each material of a merged static subtree,
 * into sorted draws whose slots record the GPU mesh and world matrix, and it changes program,
 * material, matrices and vertex array only when the next draw needs another. The HUD pass builds
 * quads in pixels into one buffer and merges neighbouring items of the same state into runs. A
 * frame counter lets each program receive its per-frame uniforms once. Render drops unused cache
 * entries after drawing; Prepare builds every program and draws everything unculled.
 */
#include "pp/render/renderer.h"

#include "pp/gl.h"

#include <algorithm>
#include <limits>
#include <vector>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/mat3x3.hpp>

#include "hud_fonts.h"
#include "mesh_cache.h"
#include "static_batches.h"
#include "pp/render/draw_list.h"
#include "pp/render/gl_program.h"
#include "pp/render/hud_layout.h"
#include "pp/render/shaders.h"
#include "pp/render/texture_cache.h"
#include "pp/render/view.h"

namespace pp::render {
namespace {

// Drops alpha: the lighting products below multiply colours channel by channel.
glm::vec3 Rgb(const engine::Color& c) { return {c.r, c.g, c.b}; }

// One program per TextureStage value 0 to 3; BuildAll casts exactly these integers to
// TextureStage.
constexpr int kStages = 4;

// The programs, built on first use: the scene program per shading model and
// texture stage, the HUD program per texture stage. Uniforms belong to a
// program, so each remembers the frame whose constants it last received.
class ProgramSet {
 public:
  // frame starts at 0 and DrawFrame increments the counter before drawing, so a new program always
  // receives the frame constants on its first use.
  struct Entry {
    std::unique_ptr<GlProgram> program;
    std::uint64_t frame = 0;
  };

  // Row 1 holds the flat-shaded programs, row 0 those of any other model.
  Entry& Scene(ShadeModel shading, TextureStage stage) {
    const bool flat = shading == ShadeModel::Flat;
    return Get(scene_[flat ? 1 : 0][Index(stage)], shaders::kSceneVertex, flat, stage);
  }
  Entry& Hud(TextureStage stage) {
    return Get(hud_[Index(stage)], shaders::kHudVertex, false, stage);
  }
  // Only the given shading model's scene programs are built; the other row stays empty until first
  // used.
  void BuildAll(ShadeModel shading) {
    for (int stage = 0; stage < kStages; ++stage) {
      Scene(shading, static_cast<TextureStage>(stage));
      Hud(static_cast<TextureStage>(stage));
    }
  }

 private:
  static std::size_t Index(TextureStage stage) { return static_cast<std::size_t>(stage); }
  // HUD programs are built with flat false; the stage goes to GlProgram as its integer value.
  static Entry& Get(Entry& entry, const char* vertexSource, bool flat, TextureStage stage) {
    if (!entry.program) {
      entry.program = std::make_unique<GlProgram>(vertexSource, shaders::kFragment, flat,
                                                  static_cast<int>(stage));
    }
    return entry;
  }

  Entry scene_[2][kStages];
  Entry hud_[kStages];
};

// Attributes 0, 1 and 2 of the HUD vertex array, set up in Impl's constructor.
struct HudVertex {
  glm::vec2 position;
  glm::vec4 color;
  glm::vec2 texCoord;
};

// A run of HUD vertices drawn with one state: neighbouring items that share
// it (the texts of one font, plain sprites) make one run.
struct HudBatch {
  GLint first = 0;
  GLsizei count = 0;
  GLuint texture = 0;  // 0: plain colour
  GLuint sampler = 0;
  TextureStage stage = TextureStage::None;
  bool blended = true;

  // The vertex range is not compared, because AddHudBatch checks separately that runs touch.
  bool SameState(const HudBatch& other) const {
    return texture == other.texture && sampler == other.sampler && stage == other.stage &&
           blended == other.blended;
  }
};

// Slot of one mesh object of one instance, or of one merged static
// subtree, in a frame: what it draws and where.
struct MeshSlot {
  // Points into the mesh cache or the static batches, whose entries stay in place while the frame
  // is drawn.
  const GpuMesh* gpu = nullptr;
  // A pointer, not a copy: DrawScene compares pointers to skip matrix uploads, and all merged
  // subtrees share kWorldSpace.
  const glm::mat4* world = nullptr;
  bool foreground = false;
};

// Where merged copies are: already in world space.
const glm::mat4 kWorldSpace{1.0f};

// Two triangles share the (x0, y0)-(x1, y1) diagonal, six vertices in all, the count every
// single-quad batch uses. The colour keeps its alpha.
void AppendQuad(std::vector<HudVertex>& out, const PixelRect& rect, const engine::Color& color,
                float s0, float t0, float s1, float t1) {
  const float x0 = rect.x, y0 = rect.y, x1 = rect.x + rect.width, y1 = rect.y + rect.height;
  const glm::vec4 c{color.r, color.g, color.b, color.a};
  out.push_back({{x0, y0}, c, {s0, t0}});
  out.push_back({{x0, y1}, c, {s0, t1}});
  out.push_back({{x1, y1}, c, {s1, t1}});
  out.push_back({{x0, y0}, c, {s0, t0}});
  out.push_back({{x1, y1}, c, {s1, t1}});
  out.push_back({{x1, y0}, c, {s1, t0}});
}

}  // namespace

struct Renderer::Impl {
  ProgramSet programs;
  std::uint64_t frame = 0;
  MeshCache meshes;
  StaticBatches staticBatches;
  TextureCache textures;
  HudFonts fonts;
  int fittedWidth = 0, fittedHeight = 0;  // the viewport the fonts were fitted to
  GLuint hudVertexArray = 0;
  GLuint hudBuffer = 0;
  FrameStats stats;

  // Reused between frames to spare allocations.
  std::vector<MeshSlot> slots;
  std::vector<FaceDraw> draws;
  std::vector<HudVertex> hudVertices;
  std::vector<HudBatch> hudBatches;

  // The HUD vertex layout is recorded once here; SubmitHud only replaces the buffer's data.
  Impl() {
    // Fail at once, not in the first frame, when the shaders do not build.
    programs.Scene(ShadeModel::Smooth, TextureStage::None);
    programs.Hud(TextureStage::None);
    glGenVertexArrays(1, &hudVertexArray);
    glGenBuffers(1, &hudBuffer);
    glBindVertexArray(hudVertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, hudBuffer);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(HudVertex),
                          reinterpret_cast<const void*>(offsetof(HudVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(HudVertex),
                          reinterpret_cast<const void*>(offsetof(HudVertex, color)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(HudVertex),
                          reinterpret_cast<const void*>(offsetof(HudVertex, texCoord)));
    glBindVertexArray(0);
  }

  ~Impl() {
    glDeleteBuffers(1, &hudBuffer);
    glDeleteVertexArrays(1, &hudVertexArray);
  }

  void DrawFrame(const engine::Scene& scene, Visibility visibility, const engine::Camera* camera,
                 const ViewerSettings& settings, int width, int height);
  void FitFonts(const engine::Scene& scene, int width, int height);
  void DrawScene(const DrawList& list, const engine::Camera& camera, const ViewerSettings& settings,
                 int width, int height);
  void CollectFaceDraws(const DrawList& list, const ViewSetup& view, bool cull);
  void CollectStaticDraws(const DrawList& list, std::uint32_t first, std::uint32_t end,
                          const ViewSetup& view, const FrustumPlanes& frustum, bool cull,
                          SyncStats& sync);
  const GlProgram& UseSceneProgram(const engine::Material& material, const DrawList& list,
                                   const ViewSetup& view, ShadeModel shading);
  void BindMaterial(const GlProgram& program, const FaceDraw& draw,
                    const engine::LightSource* light, const engine::Color& ambient);
  void DrawHud(const DrawList& list, int width, int height);
  void DrawFontSamples(int width, int height);
  void AddHudBatch(const HudBatch& batch);
  void SubmitHud(int width, int height);
  void AddSprite(const engine::HUDSprite& sprite);
  void AddText(const engine::HUDText& text);
};

// Rebuilds slots and draws each frame and sorts the draws. The sync counters of both mesh objects
// and static subtrees end up in the frame stats.
void Renderer::Impl::CollectFaceDraws(const DrawList& list, const ViewSetup& view, bool cull) {
  const FrustumPlanes frustum = ExtractFrustum(view.projection * view.view);
  SyncStats sync;
  slots.clear();
  draws.clear();
  for (std::uint32_t i = 0; i < list.instances.size(); ++i) {
    const MeshInstance& instance = list.instances[i];
    if (instance.staticRoot != nullptr) {
      // The instances of one subtree stand together in scene order.
      std::uint32_t end = i + 1;
      while (end < list.instances.size() && list.instances[end].staticRoot == instance.staticRoot) ++end;
      // Relies on the draw list keeping a subtree's instances next to each other; the whole run is
      // handled in one call.
      CollectStaticDraws(list, i, end, view, frustum, cull, sync);
      // The loop's ++i then continues at end.
      i = end - 1;
      continue;
    }
    const engine::MeshObjectList& meshList = instance.meshes->MeshObjects;
    // The largest axis length of the world matrix keeps the sphere around the mesh under uneven
    // scaling: scales 2, 1 and 3 give a radius three times the mesh's own.
    const float scale = std::max({glm::length(glm::vec3(instance.world[0])),
                                  glm::length(glm::vec3(instance.world[1])),
                                  glm::length(glm::vec3(instance.world[2]))});
    for (std::uint32_t m = 0; m < meshList.Count(); ++m) {
      const engine::MeshObject& mesh = *meshList[m];
      // Synced before the culling test, so a culled mesh object is still uploaded and kept
      // current.
      const GpuMesh& gpu = meshes.Sync(meshList[m], sync);
      const glm::vec3 center = glm::vec3(instance.world * glm::vec4(gpu.center, 1.0f));
      const float radius = gpu.radius * scale;
      if (cull && !SphereInFrustum(frustum, center, radius)) {
        ++stats.CulledMeshes;
        continue;
      }
      // Distance to the far side of the sphere: a centre 10 away with radius 2 gives depth 12.
      const float depth = glm::distance(center, view.eyePosition) + radius;
      const auto slot = static_cast<std::uint32_t>(slots.size());
      // One slot per mesh object per instance; each draw of its groups refers to it by index.
      slots.push_back({&gpu, &instance.world, instance.foreground});
      for (std::uint32_t g = 0; g < gpu.groups.size(); ++g) {
        // g indexes both gpu.groups and the mesh object's face groups, which UploadMesh keeps in
        // the same order. Groups without indices make no draw.
        if (gpu.groups[g].indexCount == 0) continue;
        const ResolvedMaterial resolved =
            ResolveMaterial(instance.meshes->MaterialLibrary, mesh.FaceGroups()[g].MaterialName);
        // sequence is the draw's position in collection order.
        const auto sequence = static_cast<std::uint32_t>(draws.size());
        draws.push_back({resolved.material, resolved.textureOffset, i, slot, g, sequence, depth});
      }
    }
  }
  // Assigned, not added: sync has also gathered the static subtrees' counts.
  stats.MeshUploads = sync.meshUploads;
  stats.TexCoordBytesSent = sync.texCoordBytesSent;
  SortFaceDraws(draws);
}

// One draw per material of the merged subtree of instances [first, end). A
// material's draw counts as far as the nearest of its objects, and is left
// out only when none of them is in view.
void Renderer::Impl::CollectStaticDraws(const DrawList& list, std::uint32_t first,
                                        std::uint32_t end, const ViewSetup& view,
                                        const FrustumPlanes& frustum, bool cull,
                                        SyncStats& sync) {
  // The whole run of instances goes to the static batches, which hand back one merged GPU mesh.
  const MergedSubtree& merged = staticBatches.Sync(list.instances[first].staticRoot,
                                                   &list.instances[first], end - first, sync);
  const auto slot = static_cast<std::uint32_t>(slots.size());
  // Merged vertices are already in world space and never in the foreground.
  slots.push_back({&merged.gpu, &kWorldSpace, false});
  for (std::uint32_t b = 0; b < merged.batches.size(); ++b) {
    const StaticBatch& batch = merged.batches[b];
    // Stays at max only when no member is in view. With culling off every member counts, so only a
    // batch without members is counted as culled.
    float depth = std::numeric_limits<float>::max();
    for (const std::uint32_t m : batch.members) {
      const StaticMember& member = merged.members[m];
      if (cull && !SphereInFrustum(frustum, member.center, member.radius)) continue;
      // Members at depths 12 and 30 give the batch depth 12.
      depth = std::min(depth, glm::distance(member.center, view.eyePosition) + member.radius);
    }
    if (depth == std::numeric_limits<float>::max()) {
      ++stats.CulledMeshes;
      continue;
    }
    const ResolvedMaterial resolved = ResolveMaterial(batch.library, batch.materialName);
    const auto sequence = static_cast<std::uint32_t>(draws.size());
    draws.push_back({resolved.material, resolved.textureOffset, first, slot, b, sequence, depth});
  }
}

void Renderer::Impl::BindMaterial(const GlProgram& program, const FaceDraw& draw,
                                  const engine::LightSource* light,
                                  const engine::Color& ambient) {
  const Uniforms& u = program.U();
  const engine::FaceProperties& face = draw.material->FrontProperties;
  // Emission plus scene ambient times material ambient: emission (0.1, 0, 0), ambient 0.2 and
  // material ambient 0.5 in each channel give (0.2, 0.1, 0.1).
  const glm::vec3 base = Rgb(face.Emission) + Rgb(ambient) * Rgb(face.Ambient);
  glUniform4f(u.baseColor, base.r, base.g, base.b, 1.0f);
  // The light products are sent only when there is a light; without one, UseSceneProgram has set
  // lightOn to 0.
  if (light != nullptr) {
    const glm::vec3 ambientProduct = Rgb(light->Ambient) * Rgb(face.Ambient);
    const glm::vec3 diffuseProduct = Rgb(light->Diffuse) * Rgb(face.Diffuse);
    const glm::vec3 specularProduct = Rgb(light->Specular) * Rgb(face.Specular);
    glUniform3fv(u.ambientProduct, 1, glm::value_ptr(ambientProduct));
    glUniform3fv(u.diffuseProduct, 1, glm::value_ptr(diffuseProduct));
    glUniform3fv(u.specularProduct, 1, glm::value_ptr(specularProduct));
    glUniform1f(u.shininess, face.Shininess);
  }
  // Alpha comes from the diffuse colour alone.
  glUniform1f(u.alpha, face.Diffuse.a);
  glUniform2f(u.textureOffset, draw.textureOffset.x, draw.textureOffset.y);

  const engine::Texture& texture = draw.material->Texture;
  // Only textured materials bind a texture and sampler on unit 0.
  if (TextureStageOf(texture) != TextureStage::None) {
    glBindTexture(GL_TEXTURE_2D, textures.Texture(texture.Image));
    glBindSampler(0, textures.Sampler(texture.MinFilter, texture.MagFilter, texture.Wrap));
  }
}

const GlProgram& Renderer::Impl::UseSceneProgram(const engine::Material& material,
                                                 const DrawList& list, const ViewSetup& view,
                                                 ShadeModel shading) {
  // The program depends on the shading model and the material's texture stage. Use is called every
  // time; the uniforms below are sent once per frame.
  ProgramSet::Entry& entry = programs.Scene(shading, TextureStageOf(material.Texture));
  const GlProgram& program = *entry.program;
  program.Use();
  if (entry.frame == frame) return program;
  // The frame's constants, once per program and frame.
  entry.frame = frame;
  const Uniforms& u = program.U();
  glUniformMatrix4fv(u.projection, 1, GL_FALSE, glm::value_ptr(view.projection));
  const engine::LightSource* light = list.light;
  glUniform1i(u.lightOn, light != nullptr ? 1 : 0);
  if (light != nullptr) {
    // Moved into eye space, where the model-view matrix puts vertices.
    const glm::vec3 eyeLight = glm::vec3(view.view * glm::vec4(light->AbsolutePosition(), 1.0f));
    glUniform3fv(u.lightPosition, 1, glm::value_ptr(eyeLight));
    glUniform3f(u.attenuation, light->ConstAttenuation, light->LinearAttenuation,
                light->QuadraticAttenuation);
  }
  return program;
}

void Renderer::Impl::DrawScene(const DrawList& list, const engine::Camera& camera,
                               const ViewerSettings& settings, int width, int height) {
  // The view also gives the frustum and eye position used for culling and depth.
  const ViewSetup view = ComputeView(camera, width, height);
  CollectFaceDraws(list, view, settings.CullOutsideView);
  // The foreground comes last, each part in the order worked out above.
  const auto firstForeground = std::stable_partition(
      draws.begin(), draws.end(), [&](const FaceDraw& d) { return !slots[d.mesh].foreground; });
  // stable_partition keeps the sorted order within each part. With no foreground draws this points
  // past the end and matches no draw.
  const FaceDraw* foreground = draws.data() + (firstForeground - draws.begin());

  // Depth test with LEQUAL, depth writes on and blending off at first; the loop turns blending on
  // only when a material needs it.
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glActiveTexture(GL_TEXTURE0);

  const engine::LightSource* light = list.light;
  const GlProgram* program = nullptr;
  const engine::Material* boundMaterial = nullptr;
  const glm::mat4* boundWorld = nullptr;
  // UINT32_MAX matches no slot, so the first draw always binds its vertex array.
  std::uint32_t boundSlot = UINT32_MAX;
  bool blending = false;
  for (const FaceDraw& draw : draws) {
    if (&draw == foreground) glClear(GL_DEPTH_BUFFER_BIT);  // the scene pass keeps the mask open
    // State changes only when the material pointer changes, so sorting like materials together
    // saves changes.
    if (draw.material != boundMaterial) {
      const GlProgram& next = UseSceneProgram(*draw.material, list, view, settings.Shading);
      if (&next != program) {
        program = &next;
        boundWorld = nullptr;  // the matrices are the new program's to receive
      }
      BindMaterial(*program, draw, light, settings.AmbientColor);
      boundMaterial = draw.material;
      ++stats.MaterialChanges;
      const bool blended = IsBlended(*draw.material);
      // Blending is switched only when the next material's need differs from the current state.
      if (blended != blending) {
        if (blended) {
          glEnable(GL_BLEND);
          glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        } else {
          glDisable(GL_BLEND);
        }
        blending = blended;
      }
    }
    const MeshSlot& slot = slots[draw.mesh];
    // Matrices are sent only when the world pointer changes or a new program was taken.
    if (slot.world != boundWorld) {
      const glm::mat4 modelView = view.view * *slot.world;
      // The inverse transpose keeps normals perpendicular under uneven scaling.
      const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(modelView));
      const Uniforms& u = program->U();
      glUniformMatrix4fv(u.modelView, 1, GL_FALSE, glm::value_ptr(modelView));
      glUniformMatrix3fv(u.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
      boundWorld = slot.world;
    }
    // The vertex array is rebound only when the slot changes.
    if (draw.mesh != boundSlot) {
      glBindVertexArray(slot.gpu->vertexArray);
      boundSlot = draw.mesh;
    }
    const GpuFaceGroup& group = slot.gpu->groups[draw.group];
    // The offset is in bytes within the index buffer: indexOffset 300 gives 1200. The vertex range
    // limits the vertices the driver handles.
    glDrawRangeElements(GL_TRIANGLES, group.firstVertex, group.lastVertex, group.indexCount,
                        GL_UNSIGNED_INT,
                        reinterpret_cast<const void*>(group.indexOffset * sizeof(std::uint32_t)));
    ++stats.DrawCalls;
    // Three indices per triangle.
    stats.Triangles += static_cast<std::size_t>(group.indexCount) / 3;
  }
  glBindVertexArray(0);
  // With sampler 0 bound, unit 0 goes back to the texture's own sampling parameters.
  glBindSampler(0, 0);
}

// Each sprite makes one six-vertex batch, merged into the previous run when state and position
// allow.
void Renderer::Impl::AddSprite(const engine::HUDSprite& sprite) {
  const engine::Material& material = sprite.Material;
  HudBatch batch;
  batch.first = static_cast<GLint>(hudVertices.size());
  batch.blended = IsBlended(material);
  const engine::Texture& texture = material.Texture;
  batch.stage = TextureStageOf(texture);
  if (batch.stage != TextureStage::None) {
    batch.texture = textures.Texture(texture.Image);
    batch.sampler = textures.Sampler(texture.MinFilter, texture.MagFilter, texture.Wrap);
  }
  // Pictures are stored bottom row first: the sprite's top edge is t = 1.
  AppendQuad(hudVertices, SpriteRect(sprite), material.FrontProperties.Diffuse, 0.0f, 1.0f, 1.0f,
             0.0f);
  batch.count = 6;
  AddHudBatch(batch);
}

void Renderer::Impl::AddText(const engine::HUDText& hudText) {
  const HudFont* found = fonts.At(hudText.Font, {hudText.Scale.x, hudText.Scale.y});
  // When At finds no font, the text is left out.
  if (found == nullptr) return;
  const HudFont& font = *found;
  HudBatch batch;
  batch.first = static_cast<GLint>(hudVertices.size());
  batch.texture = font.texture.Id();
  batch.sampler = textures.Sampler(font.minFilter, font.magFilter,
                                   engine::TextureWrap::ClampToEdge);
  batch.stage = TextureStage::Modulate;
  // The picture size in pixels turns glyph sources into (s, t): sourceX 32 and width 8 in a
  // 256-wide picture give s from 0.125 to 0.15625.
  const float w = static_cast<float>(font.width);
  const float h = static_cast<float>(font.height);
  for (const PlacedGlyph& glyph : PlaceText(hudText, font.glyphs, font.placeScale)) {
    const float s0 = static_cast<float>(glyph.sourceX) / w;
    const float s1 = static_cast<float>(glyph.sourceX + glyph.sourceWidth) / w;
    float t0 = static_cast<float>(glyph.sourceY) / h;
    float t1 = static_cast<float>(glyph.sourceY + glyph.sourceHeight) / h;
    // For a picture stored bottom row first, t is flipped: 0.25 becomes 0.75.
    if (!font.topRowFirst) {
      t0 = 1.0f - t0;
      t1 = 1.0f - t1;
    }
    AppendQuad(hudVertices, glyph.dest, hudText.ModulateColor, s0, t0, s1, t1);
  }
  // An empty text adds no vertices and no batch.
  batch.count = static_cast<GLsizei>(hudVertices.size()) - batch.first;
  if (batch.count > 0) AddHudBatch(batch);
}

// Rebuilds the HUD vertices each frame; any item that is not a sprite is taken as a text.
void Renderer::Impl::DrawHud(const DrawList& list, int width, int height) {
  hudVertices.clear();
  hudBatches.clear();
  for (const engine::SceneObject* item : list.hud) {
    if (item->Kind() == engine::ObjectKind::HUDSprite) {
      AddSprite(static_cast<const engine::HUDSprite&>(*item));
    } else {
      AddText(static_cast<const engine::HUDText&>(*item));
    }
  }
  // Counts all HUD items, including texts that were left out.
  stats.HudItems = list.hud.size();
  SubmitHud(width, height);
}

// Each font's whole picture as one text quad: a text of any font draws
// with the state this one does.
void Renderer::Impl::DrawFontSamples(int width, int height) {
  hudVertices.clear();
  hudBatches.clear();
  // Each font gets its own batch, pushed without merging, with its picture drawn white at the
  // top-left corner in its pixel size.
  for (const HudFont* font : fonts.All()) {
    HudBatch batch;
    batch.first = static_cast<GLint>(hudVertices.size());
    batch.texture = font->texture.Id();
    batch.sampler = textures.Sampler(font->minFilter, font->magFilter, engine::TextureWrap::ClampToEdge);
    batch.stage = TextureStage::Modulate;
    AppendQuad(hudVertices, {0.0f, 0.0f, static_cast<float>(font->width), static_cast<float>(font->height)},
               engine::kColorWhite, 0.0f, 0.0f, 1.0f, 1.0f);
    batch.count = 6;
    hudBatches.push_back(batch);
  }
  SubmitHud(width, height);
}

// Items are drawn in scene order; one that follows an item of the same
// state joins its run.
void Renderer::Impl::AddHudBatch(const HudBatch& batch) {
  // Merges only with the last run, and only when the new vertices start where it ends: a run at 0
  // with 6 vertices and a new batch at 6 become one run of 12.
  if (!hudBatches.empty()) {
    HudBatch& last = hudBatches.back();
    if (last.SameState(batch) && last.first + last.count == batch.first) {
      last.count += batch.count;
      return;
    }
  }
  hudBatches.push_back(batch);
}

void Renderer::Impl::SubmitHud(int width, int height) {
  // Nothing is uploaded or drawn without batches.
  if (hudBatches.empty()) return;
  glDisable(GL_DEPTH_TEST);
  // With no depth test and no depth writes, the HUD draws over the scene in item order.
  glDepthMask(GL_FALSE);
  glBindVertexArray(hudVertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, hudBuffer);
  // All of the frame's HUD vertices go up at once; each batch draws a range of them.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(hudVertices.size() * sizeof(HudVertex)),
               hudVertices.data(), GL_STREAM_DRAW);
  glActiveTexture(GL_TEXTURE0);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  for (const HudBatch& batch : hudBatches) {
    if (batch.blended) {
      glEnable(GL_BLEND);
    } else {
      glDisable(GL_BLEND);
    }
    ProgramSet::Entry& entry = programs.Hud(batch.stage);
    const Uniforms& u = entry.program->U();
    entry.program->Use();
    // viewportSize is sent once per program per frame. In Prepare the font samples share
    // DrawFrame's frame number and viewport, so the size sent then still fits.
    if (entry.frame != frame) {
      entry.frame = frame;
      glUniform2f(u.viewportSize, static_cast<float>(width), static_cast<float>(height));
    }
    // Plain-colour batches bind no texture.
    if (batch.texture != 0) {
      glBindTexture(GL_TEXTURE_2D, batch.texture);
      glBindSampler(0, batch.sampler);
    }
    glDrawArrays(GL_TRIANGLES, batch.first, batch.count);
    ++stats.DrawCalls;
  }
  glBindVertexArray(0);
  glBindSampler(0, 0);
  glDisable(GL_BLEND);
  // Depth writes are opened again for whatever draws next.
  glDepthMask(GL_TRUE);
}

Renderer::Renderer() : impl_(std::make_unique<Impl>()) {}

Renderer::~Renderer() = default;

void Renderer::AddBitmapFont(const std::string& name, const text::BitmapFont& font,
                             const engine::Image& glyphPicture) {
  impl_->fonts.AddBitmapFont(name, font, glyphPicture);
  // A zero size makes the next FitFonts run for any nonzero viewport, so texts are fitted with the
  // new font.
  impl_->fittedWidth = impl_->fittedHeight = 0;
}

void Renderer::AddSystemFont(const std::string& name, const text::SystemFont& font) {
  impl_->fonts.AddSystemFont(name, font);
  impl_->fittedWidth = impl_->fittedHeight = 0;
}

// A new viewport size means a new layout: the texts' scales change with it.
void Renderer::Impl::FitFonts(const engine::Scene& scene, int width, int height) {
  // Skipped while the viewport keeps its size.
  if (width == fittedWidth && height == fittedHeight) return;
  std::vector<const engine::HUDText*> texts;
  // All HUD texts, hidden ones too, so a text shown later already has its fitted size.
  for (const engine::SceneObject* item : CollectDrawList(scene, nullptr, Visibility::All).hud) {
    if (item->Kind() == engine::ObjectKind::HUDText) texts.push_back(static_cast<const engine::HUDText*>(item));
  }
  fonts.Fit(texts);
  fittedWidth = width;
  fittedHeight = height;
}

void Renderer::Impl::DrawFrame(const engine::Scene& scene, Visibility visibility,
                               const engine::Camera* camera, const ViewerSettings& settings,
                               int width, int height) {
  // Stats start from zero, and the new frame number makes every program's stored frame stale.
  stats = FrameStats{};
  ++frame;
  // FontSizesMade reports the sizes made during this frame's fitting and drawing.
  const std::size_t fontSizesBefore = fonts.SizesMade();
  FitFonts(scene, width, height);
  const DrawList list =
      CollectDrawList(scene, settings.Foreground, visibility, settings.StaticObjects);
  glViewport(0, 0, width, height);
  const engine::Color& background = settings.BackgroundColor;
  glClearColor(background.r, background.g, background.b, background.a);
  // The depth clear obeys the depth mask, so the mask is opened first.
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // Both sides of every triangle are drawn.
  glDisable(GL_CULL_FACE);

  // Without a camera only the HUD is drawn.
  if (camera != nullptr) DrawScene(list, *camera, settings, width, height);
  DrawHud(list, width, height);
  stats.FontSizesMade = fonts.SizesMade() - fontSizesBefore;
}

void Renderer::Render(const engine::Scene& scene, const engine::Camera* camera, int width,
                      int height) {
  impl_->DrawFrame(scene, Visibility::Shown, camera, Settings, width, height);
  // Cleaning runs after drawing, so everything this frame used stays.
  impl_->meshes.DropUnused();
  impl_->staticBatches.Keep(Settings.StaticObjects);
  impl_->textures.DropUnused();
}

void Renderer::Prepare(const engine::Scene& scene, const engine::Camera& camera, int width,
                       int height) {
  // Builds every program for the current shading model, then draws all objects with culling off
  // and each font picture, so the scene's mesh objects, textures and samplers are sent here rather
  // than in later frames.
  impl_->programs.BuildAll(Settings.Shading);
  ViewerSettings everything = Settings;
  everything.CullOutsideView = false;
  impl_->DrawFrame(scene, Visibility::All, &camera, everything, width, height);
  impl_->DrawFontSamples(width, height);
}

const FrameStats& Renderer::LastFrame() const { return impl_->stats; }

}  // namespace pp::render
