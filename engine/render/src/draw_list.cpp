/*
 * Turns the scene tree into a draw list and orders its draws. A recursive walk gathers mesh
 * instances with their world matrices, the first light source it meets and the HUD items, and
 * carries a foreground mark and the nearest enclosing static root down the tree. Helpers resolve a
 * material name against a library, pick the shader's texture stage for a texture, and sort face
 * draws: opaque material groups come first, nearest group first, and blended draws keep their
 * sequence order. CountMaterialChanges counts the switches a sorted list makes.
 */
#include "pp/render/draw_list.h"

#include <algorithm>
#include <functional>
#include <tuple>
#include <unordered_map>

namespace pp::render {
namespace {

// What a walk of the tree takes, and the marks of the subtree it is in.
struct Walk {
  const engine::SceneObject* foreground = nullptr;
  // A reference, so the Walk must not outlive the caller's vector; it lives only for one
  // CollectDrawList call.
  const std::vector<const engine::SceneObject*>& staticRoots;
  // Shown skips invisible objects; any other value walks hidden objects too.
  Visibility visibility = Visibility::Shown;
};

// Passed by value, so a child inherits its parent's marks and nothing it sets reaches its
// siblings.
struct Marks {
  bool foreground = false;
  const engine::SceneObject* staticRoot = nullptr;
};

void Collect(const engine::SceneObject& object, const glm::mat4& parentWorld, DrawList& list,
             const Walk& walk, Marks marks) {
  // Returning before the child loop hides the whole subtree of an invisible object, not just the
  // object.
  if (!object.Visible && walk.visibility == Visibility::Shown) return;
  marks.foreground = marks.foreground || &object == walk.foreground;
  // Only the outermost listed root is kept, so a static root nested in another one is merged with
  // the outer one. The search is linear in the number of roots for every object walked.
  if (marks.staticRoot == nullptr &&
      std::find(walk.staticRoots.begin(), walk.staticRoots.end(), &object) != walk.staticRoots.end()) {
    marks.staticRoot = &object;
  }
  // Foreground wins: a mesh in the foreground subtree never gets a static root, even when it sits
  // inside one.
  const engine::SceneObject* staticRoot = marks.foreground ? nullptr : marks.staticRoot;
  // Parent first: a child translated by (1, 0, 0) under a parent translated by (0, 2, 0), with no
  // rotation, lands at (1, 2, 0).
  const glm::mat4 world = parentWorld * object.LocalMatrix();
  switch (object.Kind()) {
    case engine::ObjectKind::FreeForm:
    case engine::ObjectKind::Actor:
      list.instances.push_back(
          {static_cast<const engine::BaseMesh*>(&object), world, marks.foreground, staticRoot});
      break;
    case engine::ObjectKind::Proxy: {
      const auto& proxy = static_cast<const engine::ProxyObject&>(object);
      const engine::SceneObject* master = proxy.MasterObject;
      // A proxy draws its master only when pooObjects is set and the master is a mesh kind. The
      // master's own children are not collected through the proxy; only the proxy's children are
      // walked below.
      const bool drawsMaster = (proxy.ProxyOptions & engine::pooObjects) != 0 && master &&
                               (master->Kind() == engine::ObjectKind::FreeForm ||
                                master->Kind() == engine::ObjectKind::Actor);
      if (drawsMaster) {
        // With pooTransformation the master's local matrix is applied on top of the proxy's
        // placement; without it the master takes the proxy's placement alone.
        const glm::mat4 masterWorld = (proxy.ProxyOptions & engine::pooTransformation) != 0
                                          ? world * master->LocalMatrix()
                                          : world;
        list.instances.push_back(
            {static_cast<const engine::BaseMesh*>(master), masterWorld, marks.foreground, staticRoot});
      }
      break;
    }
    case engine::ObjectKind::Light:
      // Only the first light in depth-first, parent-before-children order is kept; later lights
      // are ignored.
      if (list.light == nullptr) list.light = static_cast<const engine::LightSource*>(&object);
      break;
    case engine::ObjectKind::HUDSprite:
    case engine::ObjectKind::HUDText:
      list.hud.push_back(&object);
      break;
    case engine::ObjectKind::Root:
    case engine::ObjectKind::Dummy:
    case engine::ObjectKind::Camera:
      break;
  }
  for (int i = 0; i < object.Count(); ++i) {
    Collect(object.Children(i), world, list, walk, marks);
  }
}

}  // namespace

DrawList CollectDrawList(const engine::Scene& scene, const engine::SceneObject* foreground,
                         Visibility visibility,
                         const std::vector<const engine::SceneObject*>& staticRoots) {
  DrawList list;
  // Starts at the scene's root with the identity matrix and no marks.
  Collect(scene.Objects(), glm::mat4(1.0f), list, {foreground, staticRoots, visibility}, {});
  return list;
}

const engine::Material& DefaultMaterial() {
  // One shared instance, so every draw that falls back to it has the same material pointer and
  // sorts and counts as one group.
  static const engine::Material material;
  return material;
}

ResolvedMaterial ResolveMaterial(const engine::MaterialLibrary* library, const std::string& name) {
  if (library != nullptr && !name.empty()) {
    if (const engine::LibMaterial* found = library->Find(name)) {
      return {&found->Material, found->TextureOffset};
    }
  }
  return {&DefaultMaterial(), {0.0f, 0.0f}};
}

// Only Transparency counts as blended; every other blending mode sorts with the opaque draws.
bool IsBlended(const engine::Material& material) {
  return material.Blending == engine::BlendingMode::Transparency;
}

TextureStage TextureStageOf(const engine::Texture& texture) {
  if (!texture.Enabled || !texture.Image) return TextureStage::None;
  const engine::Image& image = *texture.Image;
  // The product is taken in size_t so large sizes do not overflow int. For example, a 64 x 32
  // picture needs at least 8192 RGBA bytes, or it is drawn untextured.
  const auto pixels = static_cast<std::size_t>(image.Width) * static_cast<std::size_t>(image.Height);
  if (image.Width <= 0 || image.Height <= 0 || image.Rgba.size() < pixels * 4) {
    return TextureStage::None;
  }
  switch (texture.Mode) {
    case engine::TextureMode::Decal: return TextureStage::Decal;
    case engine::TextureMode::Modulate: return TextureStage::Modulate;
    case engine::TextureMode::Replace: return TextureStage::Replace;
  }
  // Reached only for a Mode outside the three enumerators.
  return TextureStage::Modulate;
}

void SortFaceDraws(std::vector<FaceDraw>& draws) {
  // The nearest depth of each material's draws orders the groups.
  std::unordered_map<const engine::Material*, float> groupDepth;
  for (const FaceDraw& draw : draws) {
    auto [it, added] = groupDepth.try_emplace(draw.material, draw.depth);
    if (!added) it->second = std::min(it->second, draw.depth);
  }
  std::stable_sort(draws.begin(), draws.end(), [&](const FaceDraw& a, const FaceDraw& b) {
    const bool blendedA = IsBlended(*a.material);
    const bool blendedB = IsBlended(*b.material);
    // True exactly when b is blended and a is not, which puts opaque draws first.
    if (blendedA != blendedB) return blendedB;  // opaque first
    if (blendedA) return a.sequence < b.sequence;
    if (a.material != b.material) {
      const float depthA = groupDepth[a.material];
      const float depthB = groupDepth[b.material];
      if (depthA != depthB) return depthA < depthB;
      // If two materials have equal group depths, pointer order keeps each material's draws
      // together and the order fixed within a run.
      return std::less<const engine::Material*>()(a.material, b.material);
    }
    // Within one material, nearer draws come first; instance and mesh break ties.
    return std::tie(a.depth, a.instance, a.mesh) < std::tie(b.depth, b.instance, b.mesh);
  });
}

std::size_t CountMaterialChanges(const std::vector<FaceDraw>& draws) {
  std::size_t changes = 0;
  // Starts at null, so the first draw counts as a change: materials A, A, B, A give 3.
  const engine::Material* bound = nullptr;
  for (const FaceDraw& draw : draws) {
    if (draw.material != bound) {
      ++changes;
      bound = draw.material;
    }
  }
  return changes;
}

}  // namespace pp::render
