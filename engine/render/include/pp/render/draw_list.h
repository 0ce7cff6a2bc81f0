// What a frame draws, worked out from the scene without any GL: the mesh
// instances (meshes and proxies with their world matrices), the one light,
// and the HUD items in scene order; then the face groups of those meshes,
// ordered so that the GL pass changes material as seldom as possible.
//
// Order of drawing:
//   1. opaque face groups, grouped by material; the groups, and the draws
//      within a group, go roughly front to back, so that a software
//      rasteriser's early depth test spares it shading what is hidden (the
//      scene's own order does not matter: the depth buffer sorts it out);
//   2. face groups with transparency blending, in scene order (the scene
//      does no object sorting, and neither do we);
//   3. HUD sprites and texts over everything, in scene order. Objects that
//      the game adds during play land after the HUD in the tree; they are
//      still drawn under it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

#include "pp/engine/base_mesh.h"
#include "pp/engine/objects.h"
#include "pp/engine/scene.h"

namespace pp::render {

// One mesh list to draw with one world matrix: a FreeForm or Actor, or a
// proxy drawing its master's list.
struct MeshInstance {
  const engine::BaseMesh* meshes = nullptr;  // the list and its library
  glm::mat4 world{1.0f};
  // In the foreground subtree (ViewerSettings::Foreground).
  bool foreground = false;
  // The static subtree (ViewerSettings::StaticObjects) it is in, outside
  // the foreground; null: none.
  const engine::SceneObject* staticRoot = nullptr;
};

struct DrawList {
  std::vector<MeshInstance> instances;
  // HUDSprite and HUDText objects, in scene order.
  std::vector<const engine::SceneObject*> hud;
  // The first light shown in the tree, or none.
  const engine::LightSource* light = nullptr;
};

// Which objects a walk of the tree takes: those shown, or every one (to
// prepare what any later frame may draw).
enum class Visibility : std::uint8_t { Shown, All };

// Walks the tree in scene order. An invisible object hides its subtree
// (unless the walk takes all); a proxy draws its master even when the
// master is hidden. The meshes in the subtree of `foreground` (none when
// null) are marked as such, the others in the subtree of one of
// `staticRoots` with the outermost of them.
DrawList CollectDrawList(const engine::Scene& scene, const engine::SceneObject* foreground = nullptr,
                         Visibility visibility = Visibility::Shown,
                         const std::vector<const engine::SceneObject*>& staticRoots = {});

// The material of a face group: the library's material of that name, or the
// default material when the group names none or the library lacks it.
struct ResolvedMaterial {
  const engine::Material* material = nullptr;
  glm::vec2 textureOffset{0.0f, 0.0f};
};
ResolvedMaterial ResolveMaterial(const engine::MaterialLibrary* library,
                                 const std::string& name);
// The material of groups without one: OpenGL's default material colours.
const engine::Material& DefaultMaterial();

// One face group of one mesh object of one instance.
struct FaceDraw {
  const engine::Material* material = nullptr;
  glm::vec2 textureOffset{0.0f, 0.0f};
  std::uint32_t instance = 0;  // index into DrawList::instances
  std::uint32_t mesh = 0;      // which mesh object of the frame (the caller numbers them)
  std::uint32_t group = 0;     // index into that mesh object's face groups
  std::uint32_t sequence = 0;  // position in scene order
  // How far the mesh object reaches from the eye: the distance to the far
  // side of its bounding sphere. Measured to the far side so that what
  // surrounds the eye (the hall's floor, walls and ceiling) counts as far
  // and is drawn after what stands in front of it.
  float depth = 0.0f;
};

bool IsBlended(const engine::Material& material);

// How the material's texture is drawn: one of the texture stages of the
// shaders (none, decal, modulate, replace). A texture counts only when it is
// enabled and its picture is there and well formed.
enum class TextureStage : std::uint8_t { None, Decal, Modulate, Replace };
TextureStage TextureStageOf(const engine::Texture& texture);

// Opaque draws first, grouped by material: the group with the nearest draw
// first, and within a group nearest first (then by instance and mesh). Then
// the blended ones in scene order (by sequence).
void SortFaceDraws(std::vector<FaceDraw>& draws);

// Number of times the material changes along a sorted list (the first bind
// counts): what the GL pass pays in uniform and texture updates.
std::size_t CountMaterialChanges(const std::vector<FaceDraw>& draws);

}  // namespace pp::render
