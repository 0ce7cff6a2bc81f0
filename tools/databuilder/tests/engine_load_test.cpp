// Both models through the engine's .3ds loader, fed from the built staging
// folder the way the game's asset hook feeds it from the data file.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "pp/databuilder/burger_model.h"
#include "pp/assets/asset_folder.h"
#include "pp/engine/model_3ds.h"
#include "pp/databuilder/factory_model.h"
#include "pp/databuilder/textures.h"

namespace pp::databuilder {
namespace {

// The game's lookup on the built staging folder.
const pp::assets::AssetFolder kStaging(PP_GAMEDATA_DIR);

// Serves both the top-level model file and, passed to Load3dsModel, each texture file the model
// names. An empty optional means the staging folder has no entry for that name.
std::optional<std::vector<std::uint8_t>> OpenAsset(const std::string& name) {
  return kStaging.OpenAssetStream(name);
}

// Throwing instead of returning makes a test that calls it fail with the missing file or with the
// loader's own error text. The model is moved out of the load result, so the caller gets the only
// copy.
pp::engine::LoadedModel Load(const std::string& file) {
  const auto bytes = OpenAsset(file);
  if (!bytes) throw std::runtime_error(file + " is missing; build the gamedata target");
  auto load = pp::engine::Load3dsModel(*bytes, OpenAsset, false);
  if (!load.Result.Ok()) throw std::runtime_error(load.Result.Error);
  return std::move(*load.Model);
}

// A linear scan that returns the first mesh with this exact name, or nullptr. The pointer points
// into m.Meshes, so it is valid only while m lives and its mesh list is unchanged.
const pp::engine::MeshObject* Find(const pp::engine::LoadedModel& m, const std::string& name) {
  for (const auto& mesh : m.Meshes)
    if (mesh.Name() == name) return &mesh;
  return nullptr;
}

bool HasMaterial(const pp::engine::LoadedModel& m, const std::string& name) {
  return std::any_of(m.Materials.begin(), m.Materials.end(),
                     [&](const auto& lm) { return lm.Name == name; });
}

TEST(EngineLoad, FactoryHasItsSubObjectsMaterialsAndTextures) {
  const pp::engine::LoadedModel factory = Load("factory.3ds");
  EXPECT_TRUE(factory.MissingTextures.empty());
  // The belt names, plus the oven's inside, plus 7 × 3 = 21 cells must add up to 28. The size
  // check therefore also fails if kBeltObjectNames stops having exactly six entries.
  std::vector<std::string> moved(std::begin(kBeltObjectNames), std::end(kBeltObjectNames));
  moved.push_back("O.oven_in");
  for (int j = 0; j < 7; ++j)
    for (int i = 0; i < 3; ++i) moved.push_back(CellObjectName(j, i));
  ASSERT_EQ(moved.size(), 28u);
  for (const std::string& name : moved) EXPECT_NE(Find(factory, name), nullptr) << name;
  // The recycler is checked on its own and is not counted among the 28 names.
  EXPECT_NE(Find(factory, "O.recycler"), nullptr);
  // Something stays in the static factory once those are moved out.
  EXPECT_GT(std::count_if(factory.Meshes.begin(), factory.Meshes.end(),
                          [](const auto& m) { return m.Name().rfind("O.", 0) != 0; }),
            0);
  for (const char* material :
       {"M.lamp", "M.conveyor_belt", "M.oven_inside", "M.sensor"})
    EXPECT_TRUE(HasMaterial(factory, material)) << material;
  // Materials with no texture file name are skipped. Every other material must have its picture
  // decoded, or the textures-off and textures-on looks would differ.
  for (const auto& lm : factory.Materials) {
    if (!lm.Material.Texture.FileName.empty()) {
      EXPECT_NE(lm.Material.Texture.Image, nullptr) << lm.Material.Texture.FileName;
    }
  }
  std::size_t triangles = 0;
  for (const auto& m : factory.Meshes) triangles += m.TriangleCount();
  EXPECT_LT(triangles, 20000u);
}

TEST(EngineLoad, BoardCellsKeepTheirFourCornersInOrder) {
  const pp::engine::LoadedModel factory = Load("factory.3ds");
  for (int j = 0; j < 7; ++j)
    for (int i = 0; i < 3; ++i) {
      const auto* cell = Find(factory, CellObjectName(j, i));
      ASSERT_NE(cell, nullptr);
      // Exactly four means the loader neither split nor duplicated the quad's corners, so the
      // index k below still names the same corner the builder wrote.
      ASSERT_EQ(cell->Vertices().size(), 4u) << cell->Name();
      // What the game's icon capture reads: corner k = texture coordinate k.
      const UvRect icon = IconRect(CellOwnIcon(j, i));
      const auto& t = cell->TexCoords();
      // Corner order 0..3 is (s0,t0), (s0,t1), (s1,t1), (s1,t0). The 1e-6 tolerance allows for the
      // loader keeping floats while the rectangle holds doubles.
      const float expected[4][2] = {{float(icon.s0), float(icon.t0)}, {float(icon.s0), float(icon.t1)},
                                    {float(icon.s1), float(icon.t1)}, {float(icon.s1), float(icon.t0)}};
      for (int k = 0; k < 4; ++k) {
        EXPECT_NEAR(t[k].x, expected[k][0], 1e-6) << cell->Name() << " corner " << k;
        EXPECT_NEAR(t[k].y, expected[k][1], 1e-6) << cell->Name() << " corner " << k;
      }
    }
}

TEST(EngineLoad, BurgerHasEveryPartAndItsBun) {
  const pp::engine::LoadedModel burger = Load("burguer.3ds");
  EXPECT_TRUE(burger.MissingTextures.empty());
  for (const char* part : kBurgerPartNames) EXPECT_NE(Find(burger, part), nullptr) << part;
  // rfind(prefix, 0) tests "starts with". Exactly one mesh, the bun, may lack the "O." prefix.
  EXPECT_EQ(std::count_if(burger.Meshes.begin(), burger.Meshes.end(),
                          [](const auto& m) { return m.Name().rfind("O.", 0) != 0; }),
            1);
  EXPECT_TRUE(HasMaterial(burger, "M.ketchup"));
  EXPECT_TRUE(HasMaterial(burger, "M.mustard"));
}

}  // namespace
}  // namespace pp::databuilder
