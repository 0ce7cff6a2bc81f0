/*
 * Builds a two-material, two-mesh .3ds file in memory with lib3ds, for tests that read it back.
 * WriteFixture3ds fills a Lib3dsFile, then writes it through a Lib3dsIo whose callbacks target a
 * Sink. The Sink's byte buffer is what the function returns.
 */
#include "fixture_3ds.h"

#include <cstring>
#include <stdexcept>

#include <lib3ds/file.h>
#include <lib3ds/io.h>
#include <lib3ds/material.h>
#include <lib3ds/mesh.h>
#include <lib3ds/node.h>

namespace pp::engine::testing {

namespace {

// lib3ds writes through seek/tell/write callbacks; this one collects the
// bytes in memory.
struct Sink {
  std::vector<std::uint8_t> bytes;
  long position = 0;
};

// The error callback always reports no error.
Lib3dsBool SinkError(void*) { return LIB3DS_FALSE; }

// The seek only moves the position and always returns 0. Seeking past the end grows nothing until
// a write happens.
long SinkSeek(void* self, long offset, Lib3dsIoSeek origin) {
  auto* sink = static_cast<Sink*>(self);
  const long base = origin == LIB3DS_SEEK_SET   ? 0
                    : origin == LIB3DS_SEEK_CUR ? sink->position
                                                : static_cast<long>(sink->bytes.size());
  sink->position = base + offset;
  return 0;
}

long SinkTell(void* self) { return static_cast<Sink*>(self)->position; }

// The fixture is write-only, so a read never yields any bytes.
size_t SinkRead(void*, void*, size_t) { return 0; }

size_t SinkWrite(void* self, const void* buffer, size_t size) {
  auto* sink = static_cast<Sink*>(self);
  // A write beyond the current end grows the buffer first. Any gap left by an earlier seek is
  // zero-filled by resize.
  const auto end = static_cast<std::size_t>(sink->position) + size;
  if (sink->bytes.size() < end) sink->bytes.resize(end);
  std::memcpy(sink->bytes.data() + sink->position, buffer, size);
  sink->position = static_cast<long>(end);
  return size;
}

void AddMaterial(Lib3dsFile* file, const char* name, float r, float g, float b,
                 const char* texture) {
  Lib3dsMaterial* material = lib3ds_material_new();
  std::strcpy(material->name, name);
  // Ambient is half the diffuse colour: red (1, 0, 0) gets ambient (0.5, 0, 0, 1).
  const float ambient[4] = {r * 0.5f, g * 0.5f, b * 0.5f, 1.0f};
  const float diffuse[4] = {r, g, b, 1.0f};
  std::memcpy(material->ambient, ambient, sizeof ambient);
  std::memcpy(material->diffuse, diffuse, sizeof diffuse);
  if (texture != nullptr) std::strcpy(material->texture1_map.name, texture);
  lib3ds_file_insert_material(file, material);
}

void AddObjectNode(Lib3dsFile* file, const char* name, Lib3dsWord id) {
  Lib3dsNode* node = lib3ds_node_new_object();
  std::strcpy(node->name, name);
  node->node_id = id;
  // Each node is top-level; the node name links it to the mesh of the same name.
  node->parent_id = LIB3DS_NO_PARENT;
  lib3ds_file_insert_node(file, node);
}

void AddCell(Lib3dsFile* file) {
  Lib3dsMesh* mesh = lib3ds_mesh_new("O.cell00");
  lib3ds_mesh_new_point_list(mesh, 4);
  lib3ds_mesh_new_texel_list(mesh, 4);  // lib3ds wants one per point
  for (int i = 0; i < 4; ++i) {
    std::memcpy(mesh->pointL[i].pos, kCellVertices[i], sizeof kCellVertices[i]);
    std::memcpy(mesh->texelL[i], kCellTexCoords[i], sizeof kCellTexCoords[i]);
  }
  lib3ds_mesh_new_face_list(mesh, 2);
  // Both triangles use the diagonal from vertex 0 to vertex 2 and keep the same winding.
  const Lib3dsWord faces[2][3] = {{0, 1, 2}, {0, 2, 3}};
  for (int f = 0; f < 2; ++f) {
    std::memcpy(mesh->faceL[f].points, faces[f], sizeof faces[f]);
    std::strcpy(mesh->faceL[f].material, "M.board");
    mesh->faceL[f].smoothing = 1;
  }
  lib3ds_file_insert_mesh(file, mesh);
}

void AddBox(Lib3dsFile* file) {
  Lib3dsMesh* mesh = lib3ds_mesh_new("O.box");
  lib3ds_mesh_new_point_list(mesh, 4);
  const float points[4][3] = {{0, 0, 0}, {2, 0, 0}, {0, 2, 0}, {0, 0, 2}};
  for (int i = 0; i < 4; ++i) std::memcpy(mesh->pointL[i].pos, points[i], sizeof points[i]);
  lib3ds_mesh_new_face_list(mesh, 4);
  const Lib3dsWord faces[4][3] = {{0, 2, 1}, {0, 1, 3}, {0, 3, 2}, {1, 2, 3}};
  for (int f = 0; f < 4; ++f) {
    std::memcpy(mesh->faceL[f].points, faces[f], sizeof faces[f]);
    std::strcpy(mesh->faceL[f].material, f < 2 ? "M.red" : "M.board");
    // Smoothing groups 1, 2, 4 and 8 share no bit, so no two faces smooth together.
    mesh->faceL[f].smoothing = 1u << f;  // hard edges everywhere
  }
  lib3ds_file_insert_mesh(file, mesh);
}

}  // namespace

std::vector<std::uint8_t> WriteFixture3ds(const char* redTexture) {
  Lib3dsFile* file = lib3ds_file_new();
  AddMaterial(file, "M.board", 1.0f, 1.0f, 1.0f, kBoardTexture);
  AddMaterial(file, "M.red", 1.0f, 0.0f, 0.0f, redTexture);
  AddCell(file);
  AddBox(file);
  AddObjectNode(file, "O.cell00", 0);
  AddObjectNode(file, "O.box", 1);

  Sink sink;
  Lib3dsIo* io = lib3ds_io_new(&sink, SinkError, SinkSeek, SinkTell, SinkRead, SinkWrite);
  // The io and the file are both freed before any throw, so a failed write leaks neither.
  const bool written = lib3ds_file_write(file, io);
  lib3ds_io_free(io);
  lib3ds_file_free(file);
  if (!written) throw std::runtime_error("lib3ds could not write the fixture");
  return sink.bytes;
}

}  // namespace pp::engine::testing
