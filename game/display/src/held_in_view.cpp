/*
 * Measures how high the items held in the eye's frame reach in the picture and, when their top
 * falls short of kHeldShownHeight, lifts them all together in the eye's frame, re-measuring after
 * each step. Each item's pose as the rules set it is stored in moved_ and written back by the
 * destructor, so the lift lasts only as long as the HeldInView object lives.
 */
#include "pp/display/held_in_view.h"

#include <algorithm>

#include <glm/vec4.hpp>

#include "pp/render/draw_list.h"
#include "pp/render/view.h"

namespace pp::display {
namespace {

// How far an item may be raised, in steps: from the rules' 3 below the eye
// up to level with it.
constexpr float kRaiseStep = 0.25f;
// Eye-frame y above which no item is lifted: from the rules' -3 an item can take at most 12 steps
// of kRaiseStep.
constexpr float kHighest = 0.0f;

}  // namespace

float HeldInView::ShownHeight(const scene::KitchenScene& scene, int width, int height) {
  const render::ViewSetup view = render::ComputeView(scene.Camera, width, height);
  // Only instances under PlayerEye come back marked foreground, so the loop below looks at nothing
  // else.
  const render::DrawList list = render::CollectDrawList(scene.Scene, &scene.PlayerEye);
  bool any = false;
  float top = -1.0f;  // normalised device y: -1 the bottom edge, 1 the top
  for (const render::MeshInstance& instance : list.instances) {
    if (!instance.foreground) continue;
    const glm::mat4 toClip = view.projection * view.view * instance.world;
    const engine::MeshObjectList& meshes = instance.meshes->MeshObjects;
    for (std::size_t m = 0; m < meshes.Count(); ++m) {
      for (const glm::vec3& vertex : meshes[m]->Vertices()) {
        const glm::vec4 clip = toClip * glm::vec4(vertex, 1.0f);
        if (clip.w <= 0) continue;  // behind the eye
        top = any ? std::max(top, clip.y / clip.w) : clip.y / clip.w;
        any = true;
      }
    }
  }
  // Maps the highest normalised y from -1..1 to 0..1; for example, a top at -0.9 gives 0.05, which
  // is below 0.12 and starts a lift.
  return any ? (top + 1.0f) / 2.0f : 1.0f;
}

HeldInView::HeldInView(scene::KitchenScene& scene, int width, int height) {
  // When the rules' pose already shows enough, moved_ stays empty and the destructor restores
  // nothing.
  if (ShownHeight(scene, width, height) >= kHeldShownHeight) return;
  for (int i = 0; i < scene.PlayerEye.Count(); ++i) {
    engine::SceneObject& held = scene.PlayerEye.Children(i);
    // The camera also hangs under the eye and must never move, so only the other children are
    // recorded.
    if (&held != &scene.Camera) moved_.emplace_back(&held, held.Position);
  }
  while (ShownHeight(scene, width, height) < kHeldShownHeight) {
    bool raised = false;
    for (auto& [held, rulesPosition] : moved_) {
      // An item that would pass kHighest stays where it is, while the others keep climbing.
      if (held->Position.y + kRaiseStep > kHighest) continue;
      held->Position.y += kRaiseStep;
      raised = true;
    }
    // Once nothing can climb any further, the loop ends even if the threshold was never reached.
    if (!raised) break;
  }
}

HeldInView::~HeldInView() {
  for (auto& [held, rulesPosition] : moved_) held->Position = rulesPosition;
}

}  // namespace pp::display
