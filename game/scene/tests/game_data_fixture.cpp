/*
 * Builds a small game data file for loading tests. lib3ds writes each model as one quad per named
 * object, with materials that may name a texture; stb writes one-colour pictures, and
 * FixtureAssets bundles these under the names the loader opens. LoadFixtureScene writes the bundle
 * to a temporary file with the game's writer, reads it through the game's data file and
 * LoadKitchenScene, then deletes it. CellS and CellT give every board cell distinct texture
 * coordinates, so tests can check the quads the loader insets.
 */
#include "game_data_fixture.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include <unistd.h>

#include <lib3ds/file.h>
#include <lib3ds/material.h>
#include <lib3ds/mesh.h>
#include <lib3ds/node.h>
#include <stb/stb_image_write.h>

#include "pp/assets/game_data_file.h"

namespace pp::scene::testing {
namespace {

struct ObjectDesc {
  std::string name;
  std::string material;
  // Zero unless the object is a board cell.
  int cellX = 0, cellY = 0;  // whose texture coordinates the quad gets
};

struct MaterialDesc {
  std::string name;
  // An empty string yields a material with no texture name.
  std::string texture;  // empty: none
};

// Object i is a unit quad at x = i with texture corners in the order the
// cells use: (min s, min t), (min s, max t), (max s, max t), (max s, min t).
void AddQuad(Lib3dsFile* file, const ObjectDesc& object, int index) {
  // index is both the quad's x offset and its node id, so quads do not overlap and ids are unique
  // within a model.
  Lib3dsMesh* mesh = lib3ds_mesh_new(object.name.c_str());
  lib3ds_mesh_new_point_list(mesh, 4);
  lib3ds_mesh_new_texel_list(mesh, 4);
  const float x = static_cast<float>(index);
  const float corners[4][3] = {{x, 0, 0}, {x, 0, 1}, {x + 1, 0, 1}, {x + 1, 0, 0}};
  for (int i = 0; i < 4; ++i) {
    std::memcpy(mesh->pointL[i].pos, corners[i], sizeof corners[i]);
    // Corner i takes corner i of its cell, matching the order FillCells insets.
    mesh->texelL[i][0] = CellS(object.cellX, object.cellY, i);
    mesh->texelL[i][1] = CellT(object.cellX, object.cellY, i);
  }
  lib3ds_mesh_new_face_list(mesh, 2);
  // Two triangles that share the diagonal from corner 0 to corner 2.
  const Lib3dsWord faces[2][3] = {{0, 1, 2}, {0, 2, 3}};
  for (int f = 0; f < 2; ++f) {
    std::memcpy(mesh->faceL[f].points, faces[f], sizeof faces[f]);
    std::strncpy(mesh->faceL[f].material, object.material.c_str(), 63);
    mesh->faceL[f].smoothing = 1;
  }
  lib3ds_file_insert_mesh(file, mesh);

  Lib3dsNode* node = lib3ds_node_new_object();
  std::strncpy(node->name, object.name.c_str(), 63);
  node->node_id = static_cast<Lib3dsWord>(index);
  // Every node is a root, so no transform is inherited.
  node->parent_id = LIB3DS_NO_PARENT;
  lib3ds_file_insert_node(file, node);
}

std::vector<std::uint8_t> ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened reads as an empty vector.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::uint8_t> Model(const std::vector<ObjectDesc>& objects,
                                const std::vector<MaterialDesc>& materials) {
  // A call count plus the process id keeps successive temporary names distinct.
  static int written = 0;
  Lib3dsFile* file = lib3ds_file_new();
  for (const MaterialDesc& desc : materials) {
    Lib3dsMaterial* material = lib3ds_material_new();
    std::strncpy(material->name, desc.name.c_str(), 63);
    const float diffuse[4] = {0.6f, 0.6f, 0.6f, 1.0f};
    std::memcpy(material->diffuse, diffuse, sizeof diffuse);
    std::strncpy(material->texture1_map.name, desc.texture.c_str(), 63);
    lib3ds_file_insert_material(file, material);
  }
  for (std::size_t i = 0; i < objects.size(); ++i) AddQuad(file, objects[i], static_cast<int>(i));
  // lib3ds writes only to files.
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() /
      ("pp_scene_fixture_" + std::to_string(::getpid()) + "_" + std::to_string(++written) + ".3ds");
  const bool saved = lib3ds_file_save(file, path.c_str());
  // The lib3ds file is freed before the throw, so a failed save does not leak it.
  lib3ds_file_free(file);
  if (!saved) throw std::runtime_error("lib3ds could not write the fixture model");
  std::vector<std::uint8_t> bytes = ReadAll(path);
  // The temporary model is removed once its bytes are held in memory.
  std::filesystem::remove(path);
  return bytes;
}

// stb write callback: context is the output vector, and each chunk is appended in order.
void Append(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(context);
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  out->insert(out->end(), bytes, bytes + size);
}

// A picture of one colour with a black top-left pixel.
std::vector<std::uint8_t> Picture(int width, int height, bool png) {
  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width * height * 3), 200);
  // The first three bytes are pixel (0, 0), the top-left one the loader makes transparent on the
  // title logo.
  rgb[0] = rgb[1] = rgb[2] = 0;
  std::vector<std::uint8_t> out;
  if (png) {
    // A stride of width * 3 means tightly packed RGB rows.
    stbi_write_png_to_func(Append, &out, width, height, 3, rgb.data(), width * 3);
  } else {
    stbi_write_bmp_to_func(Append, &out, width, height, 3, rgb.data());
  }
  return out;
}

// Twelve named objects plus 21 cells make 33 quads; the lamp, oven inside and sensor materials
// have no texture.
std::vector<std::uint8_t> FactoryModel() {
  std::vector<ObjectDesc> objects = {{"O.hall", "M.wall"},
                                     {"O.lamp", "M.lamp"},
                                     {"O.boards", "M.board"},
                                     {"O.deco", "M.deco"},
                                     {"O.convbelt", "M.conveyor_belt"},
                                     {"O.convbel2", "M.conveyor_belt"},
                                     {"O.convbel3", "M.conveyor_belt"},
                                     {"O.convbel4", "M.conveyor_belt"},
                                     {"O.convbel5", "M.conveyor_belt"},
                                     {"O.oven_in", "M.oven_inside"},
                                     {"O.cbpack", "M.conveyor_belt"},
                                     {"O.recycler", "M.sensor"}};
  for (int x = 0; x <= 6; ++x) {
    for (int y = 0; y <= 2; ++y) {
      // Each cell passes its own x and y, so its texture corners differ from every other cell's.
      objects.push_back({"O.cell" + std::to_string(x) + std::to_string(y), "M.board", x, y});
    }
  }
  return Model(objects, {{"M.wall", "wall.bmp"},
                         {"M.lamp", ""},
                         {"M.board", "BOARD.BMP"},
                         {"M.deco", "DECO.BMP"},
                         {"M.conveyor_belt", "belt.bmp"},
                         {"M.oven_inside", ""},
                         {"M.sensor", ""}});
}

// O.bun is the one object the loader leaves in BreadMatrix after moving the ten ingredients.
std::vector<std::uint8_t> BurgerModel() {
  return Model({{"O.bun", "M.bun"},
                {"O.meat0", "M.meat"},
                {"O.meat1", "M.meat"},
                {"O.meat2", "M.meat"},
                {"O.tomato", "M.filling"},
                {"O.lettuce", "M.filling"},
                {"O.cheese", "M.filling"},
                {"O.onion", "M.boardlower"},
                {"O.topbread", "M.bun"},
                {"O.ketchup", "M.ketchup"},
                {"O.mustard", "M.mustard"}},
               {{"M.bun", "bun.bmp"},
                {"M.meat", ""},
                {"M.filling", ""},
                {"M.boardlower", "board.bmp"},
                {"M.ketchup", ""},
                {"M.mustard", ""}});
}

}  // namespace

// Cell (2, 1): left is 0.25 + 0.03125 = 0.28125, and corners 2 and 3 are 0.1 further at 0.38125.
float CellS(int x, int y, int corner) {
  const float left = static_cast<float>(x) / 8.0f + static_cast<float>(y) / 32.0f;
  return corner < 2 ? left : left + 0.1f;
}

// Cell (2, 1): bottom is 0.25 + 0.03125 = 0.28125, and corners 1 and 2 are 0.2 further at 0.48125.
float CellT(int x, int y, int corner) {
  const float bottom = static_cast<float>(y) / 4.0f + static_cast<float>(x) / 64.0f;
  return corner == 0 || corner == 3 ? bottom : bottom + 0.2f;
}

std::vector<assets::AssetSource> FixtureAssets() {
  // The model textures are small BMPs; the three HUD pictures are PNGs.
  return {{"factory.3ds", FactoryModel()},      {"burguer.3ds", BurgerModel()},
          {"wall.bmp", Picture(4, 4, false)},   {"BOARD.BMP", Picture(4, 4, false)},
          {"DECO.BMP", Picture(4, 4, false)},   {"belt.bmp", Picture(4, 4, false)},
          {"bun.bmp", Picture(4, 4, false)},    {"titlelogo.png", Picture(536, 93, true)},
          {"makerlogo.png", Picture(280, 150, true)}, {"hudfont.png", Picture(320, 48, true)}};
}

LoadReport LoadFixtureScene(KitchenScene& kitchen) {
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() /
      ("pp_fixture_" + std::to_string(::getpid()) + "_" + std::to_string(reinterpret_cast<std::uintptr_t>(&kitchen)) + ".dts");
  assets::WriteGameDataFile(FixtureAssets(), path.string());
  LoadReport report;
  {
    // The inner block closes the data file before the file is removed.
    assets::GameDataFile data(path.string(), true);
    report = LoadKitchenScene(
        kitchen, [&](const std::string& name) { return data.OpenAssetStream(name); }, {});
  }
  std::filesystem::remove(path);
  return report;
}

}  // namespace pp::scene::testing
