// In-memory models as the builders make them, before they are written as
// .3ds files.
//
// Builders work in scene coordinates: Y up, the units and places of the
// game's world. The writer turns them into the Z-up model space of the files
// (see model_file.h). Texture coordinates follow the .3ds convention: t = 0
// is the bottom row of the picture.
//
// Every face carries its material and smoothing group. Faces drawn with a
// shading band of an atlas (see Swatch) get their own vertices, because a
// .3ds vertex has exactly one texture coordinate.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "pp/databuilder/geometry.h"

namespace pp::databuilder {

struct Color3 {
  float r = 0.8f, g = 0.8f, b = 0.8f;
};

struct Material {
  std::string name;
  Color3 ambient{0.2f, 0.2f, 0.2f};
  Color3 diffuse;
  Color3 specular{0.1f, 0.1f, 0.1f};
  float shininess = 0.1f;
  std::string texture;  // file name as the model names it; empty: none
};

struct Vertex {
  Vec3 position;
  double s = 0, t = 0;
};

struct Face {
  std::uint32_t a = 0, b = 0, c = 0;
  int material = 0;  // index into Model::materials
  std::uint32_t smoothing = 0;
};

struct MeshObject {
  std::string name;
  std::vector<Vertex> vertices;
  std::vector<Face> faces;

  std::uint32_t AddVertex(Vec3 position, double s, double t);
  void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c,
                   int material, std::uint32_t smoothing = 0);
};

struct Model {
  std::vector<Material> materials;
  // A deque: builders hold references to objects while adding others.
  std::deque<MeshObject> objects;

  int MaterialIndex(const std::string& name) const;  // -1 when absent
  MeshObject* Find(const std::string& name);
  const MeshObject* Find(const std::string& name) const;
  std::size_t TriangleCount() const;
};

// A rectangle of a texture: s0..s1 left to right, t0..t1 bottom to top.
struct UvRect {
  double s0 = 0, t0 = 0, s1 = 1, t1 = 1;
};

}  // namespace pp::databuilder
