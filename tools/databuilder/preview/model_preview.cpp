// model_preview GAMEDATA_DIR OUTDIR
// Loads factory.3ds and burguer.3ds through the engine's model loader, the
// way the game does, and renders views from the walkway, an overview and a
// row of burgers with the software rasteriser, as PNG files. For people
// checking the models' shapes and placement; the game renders with OpenGL.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "pp/engine/model_3ds.h"
#include "software_raster.h"

namespace fs = std::filesystem;
using pp::data::preview::RasterMaterial;
using pp::data::preview::RasterVertex;
using pp::data::preview::SoftwareRaster;

namespace {

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Finds an asset like the game does: by the name before its first ".",
// without regard to case.
std::optional<std::vector<std::uint8_t>> OpenAsset(const fs::path& dir, const std::string& name) {
  const std::string key = Lower(name.substr(0, name.find('.')));
  for (const auto& e : fs::directory_iterator(dir)) {
    const std::string file = e.path().filename().string();
    if (Lower(file.substr(0, file.find('.'))) != key) continue;
    std::ifstream in(e.path(), std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
  }
  return std::nullopt;
}

struct Model {
  pp::engine::LoadedModel data;
  std::map<std::string, RasterMaterial> materials;
};

Model Load(const fs::path& dir, const std::string& file, bool decal) {
  auto bytes = OpenAsset(dir, file);
  if (!bytes) throw std::runtime_error("missing " + file);
  auto load = pp::engine::Load3dsModel(*bytes, [&](const std::string& n) { return OpenAsset(dir, n); },
                                       true);
  if (!load.Result.Ok()) throw std::runtime_error(file + ": " + load.Result.Error);
  Model m{std::move(*load.Model), {}};
  for (const auto& lm : m.data.Materials) {
    RasterMaterial r;
    const auto& front = lm.Material.FrontProperties;
    r.texture = lm.Material.Texture.Image.get();
    r.decal = decal;
    r.diffuse = {front.Diffuse.r, front.Diffuse.g, front.Diffuse.b};
    r.ambient = {front.Ambient.r, front.Ambient.g, front.Ambient.b};
    // What the game sets after loading.
    if (lm.Name == "M.lamp") r.emission = glm::vec3(1.0f);
    if (lm.Name == "M.ketchup") r.emission = {1, 0, 0};
    if (lm.Name == "M.mustard") r.emission = {1, 1, 0};
    m.materials[lm.Name] = r;
  }
  return m;
}

// Model space (Z up) to the world, as the game's objects place it.
glm::vec3 ToWorld(glm::vec3 p) { return {p.x, p.z, -p.y}; }

void DrawMesh(SoftwareRaster& raster, const Model& model, const pp::engine::MeshObject& mesh,
              glm::vec3 offset) {
  const auto& v = mesh.Vertices();
  const auto& n = mesh.Normals();
  const auto& t = mesh.TexCoords();
  for (const auto& group : mesh.FaceGroups()) {
    auto it = model.materials.find(group.MaterialName);
    const RasterMaterial material = it != model.materials.end() ? it->second : RasterMaterial{};
    for (size_t i = 0; i + 2 < group.Indices.size(); i += 3) {
      RasterVertex corner[3];
      for (int k = 0; k < 3; ++k) {
        const auto idx = group.Indices[i + k];
        corner[k].position = ToWorld(v[idx]) + offset;
        corner[k].normal = n.empty() ? glm::vec3(0, 1, 0) : ToWorld(n[idx]);
        corner[k].uv = t.empty() ? glm::vec2(0) : glm::vec2(t[idx].x, t[idx].y);
      }
      raster.DrawTriangle(corner[0], corner[1], corner[2], material);
    }
  }
}

const pp::engine::MeshObject* Find(const Model& m, const std::string& name) {
  for (const auto& mesh : m.data.Meshes)
    if (mesh.Name() == name) return &mesh;
  return nullptr;
}

void DrawNamed(SoftwareRaster& r, const Model& m, const std::string& name, glm::vec3 at) {
  if (const auto* mesh = Find(m, name)) DrawMesh(r, m, *mesh, at);
}

// A burger as the game stacks it: bun and meat at the origin, ingredient
// c at 0.85 + 0.3 c, the top bread at 1.2 + 0.3 c.
void DrawBurger(SoftwareRaster& r, const Model& burger, glm::vec3 at, int meat,
                const std::vector<std::string>& stack, bool ketchup, bool mustard, bool top) {
  for (const auto& mesh : burger.data.Meshes)
    if (mesh.Name().rfind("O.", 0) != 0) DrawMesh(r, burger, mesh, at);
  DrawNamed(r, burger, "O.meat" + std::to_string(meat), at);
  if (ketchup) DrawNamed(r, burger, "O.ketchup", at);
  if (mustard) DrawNamed(r, burger, "O.mustard", at);
  int c = 1;
  for (const auto& part : stack) DrawNamed(r, burger, part, at + glm::vec3(0, 0.85 + 0.3 * ++c, 0));
  if (top) DrawNamed(r, burger, "O.topbread", at + glm::vec3(0, 1.2 + 0.3 * (c + 1), 0));
}

void DrawFactory(SoftwareRaster& r, const Model& factory, const Model& burger) {
  for (const auto& mesh : factory.data.Meshes) {
    const glm::vec3 offset = mesh.Name() == "O.recycler" ? glm::vec3(-37.5f, -3.0f, 40.7f) : glm::vec3(0);
    DrawMesh(r, factory, mesh, offset);
  }
  // A few burgers on the belts and ingredients on the lanes, for scale.
  DrawBurger(r, burger, {-40, 1, -39.9}, 0, {}, false, false, false);
  DrawBurger(r, burger, {10, -6.15, -28.5}, 1, {"O.tomato"}, false, false, false);
  DrawBurger(r, burger, {-10, -6.15, -28.5}, 2, {"O.cheese", "O.lettuce"}, false, false, false);
  DrawBurger(r, burger, {-37, -6.15, 7}, 0, {"O.onion", "O.tomato", "O.lettuce", "O.cheese"}, false,
             false, false);
  DrawBurger(r, burger, {-3.45, -5.6, 50}, 1, {"O.lettuce"}, true, true, true);
  DrawBurger(r, burger, {15, -6.15, -39.9}, 0, {}, false, false, false);
  DrawNamed(r, burger, "O.tomato", {20, -2, 15});
  DrawNamed(r, burger, "O.lettuce", {-5, -2, 0});
  DrawNamed(r, burger, "O.cheese", {40, -2, -15});
}

struct View {
  const char* name;
  glm::vec3 eye;
  float heading;  // degrees; 0 looks along -Z, 90 along -X (as the navigator counts)
  float pitch;    // degrees, negative looks down
  float fov;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s GAMEDATA_DIR OUTDIR\n", argv[0]);
    return 2;
  }
  try {
    const fs::path dir = argv[1], out = argv[2];
    fs::create_directories(out);
    const Model factory = Load(dir, "factory.3ds", true);
    const Model burger = Load(dir, "burguer.3ds", false);
    constexpr int kSs = 2, kW = 640 * kSs, kH = 480 * kSs;
    // Views from the walkway with the tilt the game gives near the walls.
    const View views[] = {
        {"start", {0, 2, 0}, 0, 0, 65},
        {"boards_from_front", {0, 2, 30}, 0, 0, 65},
        {"back_belt", {5, 2, -20}, 0, -36, 65},
        {"left_belt", {-29, 2, 0}, 90, -40.5f, 65},
        {"dispensers", {-26, 2, 33}, 180, -36, 65},
        {"delivery", {0, 2, 33}, 180, -36, 65},
        {"right", {20, 2, 10}, 270, 0, 65},
        {"overview", {75, 40, 95}, 0, 0, 55},
        {"board_close", {4, 2, -22}, 0, 22, 65},
    };
    for (const View& view : views) {
      SoftwareRaster raster(kW, kH);
      raster.Clear({0.05f, 0.05f, 0.08f});
      if (std::string(view.name) == "overview") {
        raster.LookAt(view.eye, {5, -8, 5}, view.fov);
        raster.SetCullBackFaces(true);
      } else {
        const float h = glm::radians(view.heading), p = glm::radians(view.pitch);
        const glm::vec3 dir{-std::sin(h) * std::cos(p), std::sin(p), -std::cos(h) * std::cos(p)};
        raster.LookAt(view.eye, view.eye + dir, view.fov);
      }
      DrawFactory(raster, factory, burger);
      raster.WritePng((out / (std::string(view.name) + ".png")).string(), kSs);
    }
    // A row of burgers and the parts on their own.
    SoftwareRaster raster(kW, kH);
    raster.Clear({0.16f, 0.17f, 0.2f});
    raster.SetLight({4, 12, 10});
    raster.LookAt({0, 5.5f, 15}, {0, 1.0f, 1.5f}, 42);
    DrawBurger(raster, burger, {-5.5f, 0, 0}, 0, {}, false, false, false);
    DrawBurger(raster, burger, {-2.8f, 0, 0}, 1, {"O.tomato", "O.lettuce"}, true, false, true);
    DrawBurger(raster, burger, {0.2f, 0, 0}, 2, {"O.cheese", "O.onion", "O.lettuce", "O.tomato"}, true,
               true, true);
    DrawBurger(raster, burger, {3.2f, 0, 0}, 1, {}, true, true, true);
    const char* parts[] = {"O.meat0", "O.meat1", "O.meat2", "O.tomato", "O.lettuce",
                           "O.cheese", "O.onion", "O.topbread"};
    for (int i = 0; i < 8; ++i) DrawNamed(raster, burger, parts[i], {-6.6f + i * 2.6f, 0, 4.2f});
    raster.WritePng((out / "burgers.png").string(), kSs);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "model_preview: %s\n", e.what());
    return 1;
  }
  return 0;
}
