// Merged GPU copies of the viewer's static subtrees
// (ViewerSettings::StaticObjects): every mesh object of every instance under
// one such subtree, moved into world space once and put into one buffer, with
// its face groups merged per material. A frame then draws the subtree with
// one draw call per material instead of one per face group: on a software
// rasteriser each call costs the driver about as much as a small mesh does.
//
// A drawing-side cache only: the scene keeps its objects as they are. The
// copy is built the first time a frame (or Renderer::Prepare) takes the
// subtree and rebuilt whenever its instances, their places, their library or
// their triangles differ from what it was built from; written texture
// coordinates re-send only the changed span, as MeshCache does. A merged
// draw covers objects that are far apart, so it is drawn whole, unless none
// of its objects is in view. A material with transparency blending is merged
// too and drawn where the first of its groups stands in scene order: the
// subtrees the game names have none.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "mesh_cache.h"
#include "pp/engine/material.h"
#include "pp/engine/mesh.h"
#include "pp/engine/scene_object.h"
#include "pp/render/draw_list.h"

namespace pp::render {

// One mesh object of one instance in a merged copy.
struct StaticMember {
  std::weak_ptr<engine::MeshObject> mesh;
  std::uint64_t geometryVersion = 0;
  std::uint64_t texCoordsVersion = 0;
  glm::mat4 world{1.0f};
  const engine::MaterialLibrary* library = nullptr;
  std::size_t firstVertex = 0;  // where its vertices start in the merged buffer
  std::vector<glm::vec2> heldTexCoords;
  // Bounding sphere in world space.
  glm::vec3 center{0.0f};
  float radius = 0.0f;
};

// One material's face groups of a merged copy, drawn with one call.
struct StaticBatch {
  const engine::MaterialLibrary* library = nullptr;
  std::string materialName;
  std::vector<std::uint32_t> members;  // whose groups it holds, for depth and culling
};

// The merged copy of one subtree: gpu.groups[i] draws batches[i].
struct MergedSubtree {
  GpuMesh gpu;
  std::vector<StaticMember> members;
  std::vector<StaticBatch> batches;
};

class StaticBatches {
 public:
  StaticBatches() = default;
  ~StaticBatches();
  StaticBatches(const StaticBatches&) = delete;
  StaticBatches& operator=(const StaticBatches&) = delete;

  // The merged copy of the subtree `root` for this frame's instances under
  // it (in scene order), brought up to date.
  const MergedSubtree& Sync(const engine::SceneObject* root, const MeshInstance* instances,
                            std::size_t count, SyncStats& stats);
  // Forgets the copies of subtrees that are not static any more.
  void Keep(const std::vector<const engine::SceneObject*>& roots);

 private:
  std::unordered_map<const engine::SceneObject*, MergedSubtree> merged_;
};

}  // namespace pp::render
