// Writes a Model as a .3ds file with lib3ds.
//
// Scene coordinates (Y up) become model space (Z up): scene (x, y, z) is
// written as model (x, -z, y), which the game shows at world (x, y, z) again
// through its objects' orientation (direction (0, 1, 0), up (0, 0, -1)).
// That map is a rotation, so faces keep their winding.
//
// Every object gets an identity matrix, its vertices in model space and a
// keyframe object node of its own name: readers name their nodes after the
// keyframe nodes, and the game finds sub-objects by those names.
#pragma once

#include <string>

#include "pp/databuilder/mesh.h"

namespace pp::databuilder {

Vec3 SceneToModel(Vec3 scene);

// Throws std::runtime_error when the model breaks a limit of the format
// (16-bit vertex indices, name lengths) or the file cannot be written.
void WriteModel3ds(const Model& model, const std::string& path);

}  // namespace pp::databuilder
