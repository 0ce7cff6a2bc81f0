/*
 * Keeps one merged GPU mesh per static subtree root and decides each frame whether to rebuild it
 * or only refresh its texture coordinates. Sync first asks BuiltFrom whether the held members
 * still match this frame's meshes one for one. If any count, mesh, geometry version, world matrix
 * or library differs, Build flattens every mesh object into world-space arrays, merges face groups
 * by library and material name, and uploads the result. Otherwise only members whose
 * texture-coordinate version moved re-send their span. Keep and the destructor release the GPU
 * meshes of roots no longer wanted.
 */
#include "static_batches.h"

#include <algorithm>
#include <map>
#include <utility>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/mat3x3.hpp>
#include <glm/vec4.hpp>

namespace pp::render {
namespace {

// Calls visit(instance, mesh object) for every mesh object of the instances,
// in order.
template <class Visit>
void ForEachMesh(const MeshInstance* instances, std::size_t count, Visit visit) {
  // BuiltFrom, Build and Sync all rely on this same visiting order, since member k is matched to
  // the k-th mesh visited.
  for (std::size_t i = 0; i < count; ++i) {
    const engine::MeshObjectList& list = instances[i].meshes->MeshObjects;
    for (std::size_t m = 0; m < list.Count(); ++m) visit(instances[i], list[m]);
  }
}

// Compares position by position and stops checking after the first mismatch. Too many meshes fail
// inside the walk and too few fail at the end: 3 members against 4 meshes fails on the fourth
// visit, 4 members against 3 meshes fails because k ends at 3.
bool BuiltFrom(const MergedSubtree& merged, const MeshInstance* instances, std::size_t count) {
  std::size_t k = 0;
  bool same = true;
  ForEachMesh(instances, count, [&](const MeshInstance& instance,
                                    const std::shared_ptr<engine::MeshObject>& mesh) {
    if (!same) return;
    if (k == merged.members.size()) {
      same = false;
      return;
    }
    const StaticMember& member = merged.members[k++];
    same = SameOwner(member.mesh, mesh) && member.geometryVersion == mesh->GeometryVersion() &&
           member.world == instance.world && member.library == instance.meshes->MaterialLibrary;
  });
  return same && k == merged.members.size();
}

// The merged vertex arrays and face groups, as one mesh object for
// UploadMesh.
struct MergedArrays {
  std::vector<glm::vec3> positions, normals, texCoords;
  std::vector<engine::FaceGroup> groups;
};

// Appends the mesh object's vertices moved into world space. Normals take
// the inverse transpose of the world matrix and are not normalised: the
// view's normal matrix times these equals the unmerged draw's normal matrix
// times the originals, and the shader normalises after.
void AppendVertices(const engine::MeshObject& mesh, const glm::mat4& world,
                    const std::vector<glm::vec2>& texCoords, MergedArrays& out) {
  const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(world));
  const std::vector<glm::vec3>& normals = mesh.Normals();
  for (std::size_t v = 0; v < mesh.Vertices().size(); ++v) {
    out.positions.push_back(glm::vec3(world * glm::vec4(mesh.Vertices()[v], 1.0f)));
    // A mesh with fewer normals than vertices gets zero normals for the rest.
    out.normals.push_back(v < normals.size() ? normalMatrix * normals[v] : glm::vec3(0.0f));
    // Texture coordinates are stored as vec3 with z = 0 to fit the mesh object's arrays; texCoords
    // must have at least one entry per vertex.
    out.texCoords.push_back(glm::vec3(texCoords[v], 0.0f));
  }
}

void Build(MergedSubtree& merged, const MeshInstance* instances, std::size_t count) {
  MergedArrays arrays;
  merged.members.clear();
  merged.batches.clear();
  // The value is a batch index that also indexes arrays.groups, because each new batch and its
  // group are pushed together; this keeps gpu.groups[i] drawing batches[i].
  std::map<std::pair<const engine::MaterialLibrary*, std::string>, std::size_t> batchOf;
  ForEachMesh(instances, count, [&](const MeshInstance& instance,
                                    const std::shared_ptr<engine::MeshObject>& mesh) {
    const auto index = static_cast<std::uint32_t>(merged.members.size());
    StaticMember& member = merged.members.emplace_back();
    member.mesh = mesh;
    member.geometryVersion = mesh->GeometryVersion();
    member.texCoordsVersion = mesh->TexCoordsVersion();
    member.world = instance.world;
    member.library = instance.meshes->MaterialLibrary;
    // Taken before appending, so it is this member's offset. Example: after a 3-vertex triangle
    // the next member starts at 3, and its face index 0 becomes 3.
    member.firstVertex = arrays.positions.size();
    member.heldTexCoords = DrawnTexCoords(*mesh);
    AppendVertices(*mesh, instance.world, member.heldTexCoords, arrays);
    // The sphere covers only this member's own appended vertices, already in world space.
    BoundingSphere(arrays.positions.data() + member.firstVertex,
                   arrays.positions.data() + arrays.positions.size(), member.center, member.radius);
    for (const engine::FaceGroup& group : mesh->FaceGroups()) {
      // Empty groups would otherwise open a batch with nothing to draw.
      if (group.Indices.empty()) continue;
      const auto [found, added] =
          batchOf.try_emplace({member.library, group.MaterialName}, merged.batches.size());
      if (added) {
        merged.batches.push_back({member.library, group.MaterialName, {}});
        arrays.groups.push_back({group.MaterialName, {}});
      }
      StaticBatch& batch = merged.batches[found->second];
      // Members are visited in rising index order, so checking only the last entry is enough to
      // list a member once even when several of its groups share a material.
      if (batch.members.empty() || batch.members.back() != index) batch.members.push_back(index);
      std::vector<std::uint32_t>& indices = arrays.groups[found->second].Indices;
      for (const std::uint32_t i : group.Indices) {
        indices.push_back(static_cast<std::uint32_t>(member.firstVertex) + i);
      }
    }
  });
  const engine::MeshObject mesh("static", std::move(arrays.positions), std::move(arrays.normals),
                                std::move(arrays.texCoords), std::move(arrays.groups));
  UploadMesh(mesh, merged.gpu);
}

}  // namespace

StaticBatches::~StaticBatches() {
  for (auto& [root, merged] : merged_) ReleaseMesh(merged.gpu);
}

const MergedSubtree& StaticBatches::Sync(const engine::SceneObject* root,
                                         const MeshInstance* instances, std::size_t count,
                                         SyncStats& stats) {
  // A root seen for the first time gets an empty entry here; if it also has no meshes, BuiltFrom
  // succeeds and nothing is uploaded.
  MergedSubtree& merged = merged_[root];
  if (!BuiltFrom(merged, instances, count)) {
    Build(merged, instances, count);
    ++stats.meshUploads;
    return merged;
  }
  // BuiltFrom has just confirmed that members and meshes pair up one for one, so indexing with k
  // stays in range.
  std::size_t k = 0;
  ForEachMesh(instances, count, [&](const MeshInstance&,
                                    const std::shared_ptr<engine::MeshObject>& mesh) {
    StaticMember& member = merged.members[k++];
    if (member.texCoordsVersion == mesh->TexCoordsVersion()) return;
    SendChangedTexCoords(*mesh, merged.gpu.texCoordBuffer, member.firstVertex,
                         member.heldTexCoords, stats);
    // Recorded only after the send, so a member is re-checked on the next frame until it has been
    // sent.
    member.texCoordsVersion = mesh->TexCoordsVersion();
  });
  return merged;
}

void StaticBatches::Keep(const std::vector<const engine::SceneObject*>& roots) {
  for (auto it = merged_.begin(); it != merged_.end();) {
    // One linear search per held root.
    if (std::find(roots.begin(), roots.end(), it->first) == roots.end()) {
      ReleaseMesh(it->second.gpu);
      it = merged_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace pp::render
