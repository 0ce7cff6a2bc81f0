// Loading the scene from a data file through the game's asset hook, with the
// texture settings of the settings file.
#include "pp/scene/scene_loading.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "game_data_fixture.h"
#include "pp/assets/asset_entry.h"
#include "pp/assets/game_data_file.h"

namespace pp::scene {
namespace {

// Returns the names in MeshObjects order, which shows which objects ended up in which mesh and in
// what order.
std::vector<std::string> Names(const engine::BaseMesh& mesh) {
  std::vector<std::string> names;
  for (const auto& object : mesh.MeshObjects) names.push_back(object->Name());
  return names;
}

// Each test writes its own data file in the temporary folder, named from the run's random seed and
// the test's name, and TearDown removes it.
class SceneLoadingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = std::filesystem::temp_directory_path() /
            ("pp_scene_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".dts");
  }
  void TearDown() override { std::filesystem::remove(path_); }

  // Writes the asset list into the data file, opens it with the given texture flag, and hands
  // LoadKitchenScene an opener bound to it. The opener holds `data` by reference, and `data` lives
  // only until this function returns.
  LoadReport Load(const std::vector<assets::AssetSource>& assets, bool texturesOn,
                  bool textureFilterOn) {
    assets::WriteGameDataFile(assets, path_.string());
    assets::GameDataFile data(path_.string(), texturesOn);
    return LoadKitchenScene(
        kitchen, [&](const std::string& name) { return data.OpenAssetStream(name); },
        {.TextureFilterOn = textureFilterOn});
  }

  // Finds the named material in the scene's library and returns its texture; the failure message
  // names the material.
  const engine::Texture& TextureOf(const char* material) {
    const engine::LibMaterial* found = kitchen.Materials.Find(material);
    EXPECT_NE(found, nullptr) << material;
    return found->Material.Texture;
  }

  std::filesystem::path path_;
  KitchenScene kitchen;
};

TEST_F(SceneLoadingTest, SplitsTheModelsIntoTheSceneObjects) {
  const LoadReport report = Load(testing::FixtureAssets(), true, true);
  EXPECT_TRUE(report.Complete()) << report.Problems.front();

  std::vector<std::string> stayed = Names(kitchen.Factory);
  std::sort(stayed.begin(), stayed.end());  // lib3ds keeps objects sorted by name
  EXPECT_EQ(stayed, (std::vector<std::string>{"O.boards", "O.deco", "O.hall", "O.lamp"}));
  // In the order they were moved.
  const std::vector<std::string> dynamic = Names(kitchen.FactoryDynamicParts);
  // There are 28 parts: 7 named ones, from O.convbelt at 0 to O.cbpack at 6, then the 21 cells
  // from O.cell00 at 7 to O.cell62 at 27.
  ASSERT_EQ(dynamic.size(), 28u);
  EXPECT_EQ(dynamic[0], "O.convbelt");
  EXPECT_EQ(dynamic[6], "O.cbpack");
  EXPECT_EQ(dynamic[7], "O.cell00");
  EXPECT_EQ(dynamic[27], "O.cell62");
  EXPECT_EQ(Names(kitchen.Recycler), (std::vector<std::string>{"O.recycler"}));
  EXPECT_EQ(Names(kitchen.BreadMatrix), (std::vector<std::string>{"O.bun"}));
  EXPECT_EQ(Names(kitchen.CheeseMatrix), (std::vector<std::string>{"O.cheese"}));
  EXPECT_EQ(Names(kitchen.MustardMatrix), (std::vector<std::string>{"O.mustard"}));
}

TEST_F(SceneLoadingTest, AdjustsTheMaterialsTheGameTouches) {
  Load(testing::FixtureAssets(), true, true);
  auto emission = [&](const char* name) {
    return kitchen.Materials.Find(name)->Material.FrontProperties.Emission;
  };
  // The lamp glows white, the ketchup red and the mustard yellow.
  EXPECT_EQ(emission("M.lamp"), (engine::Color{1, 1, 1, 1}));
  EXPECT_EQ(emission("M.ketchup"), (engine::Color{1, 0, 0, 1}));
  EXPECT_EQ(emission("M.mustard"), (engine::Color{1, 1, 0, 1}));
  // The factory's materials in decal mode, the ingredients' as loaded.
  for (const char* factory : {"M.wall", "M.lamp", "M.board", "M.conveyor_belt", "M.sensor"}) {
    EXPECT_EQ(TextureOf(factory).Mode, engine::TextureMode::Decal) << factory;
  }
  for (const char* burger : {"M.bun", "M.meat", "M.ketchup"}) {
    EXPECT_EQ(TextureOf(burger).Mode, engine::TextureMode::Modulate) << burger;
  }
  // The materials the game keeps are checked by pointer, so they must be the library's own
  // entries, not copies.
  EXPECT_EQ(kitchen.ConveyorBeltMaterial, kitchen.Materials.Find("M.conveyor_belt"));
  EXPECT_EQ(kitchen.OvenInsideMaterial, kitchen.Materials.Find("M.oven_inside"));
  EXPECT_EQ(kitchen.SensorMaterial, kitchen.Materials.Find("M.sensor"));
}

TEST_F(SceneLoadingTest, BuildsTheTablesOfTheGame) {
  Load(testing::FixtureAssets(), true, true);
  // Index 3 × 3 + 1 = 10 holds cell "31", so the index is three times the first digit plus the
  // second.
  ASSERT_NE(kitchen.CellMeshes[3 * 3 + 1], nullptr);
  EXPECT_EQ(kitchen.CellMeshes[3 * 3 + 1]->Name(), "O.cell31");
  // Entry 6 is cell 20 and entry 7 cell 30: cells 21 and 22 have none.
  for (const auto [entry, x, y] : {std::array{6, 2, 0}, std::array{7, 3, 0}, std::array{0, 0, 0},
                                   std::array{18, 6, 2}}) {
    // Each corner of an entry's quad sits at the fixture's cell corner, moved by 0.005 in s and
    // 1/60 in t. Corners 0 and 1 gain 0.005 in s and corners 2 and 3 lose it; corners 0 and 3 gain
    // 1/60 in t and corners 1 and 2 lose it. Entry 0 is cell 00 and entry 18 is cell 62.
    const TexQuad& quad = kitchen.CellTexQuads[static_cast<std::size_t>(entry)];
    const float ds[4] = {0.005f, 0.005f, -0.005f, -0.005f};
    const float dt[4] = {1 / 60.0f, -1 / 60.0f, -1 / 60.0f, 1 / 60.0f};
    for (int c = 0; c < 4; ++c) {
      EXPECT_NEAR(quad[c].x, testing::CellS(x, y, c) + ds[c], 1e-6f) << entry << " corner " << c;
      EXPECT_NEAR(quad[c].y, testing::CellT(x, y, c) + dt[c], 1e-6f) << entry << " corner " << c;
    }
  }
  // The belt path runs through 45 nodes, from (-40, 1, -39.9) to (-37, -6.15, 42).
  EXPECT_EQ(kitchen.BeltPath().NodeCount(), 45);
  EXPECT_EQ(kitchen.BeltPath().Nodes(0).Position, glm::vec3(-40, 1, -39.9f));
  EXPECT_EQ(kitchen.BeltPath().Nodes(44).Position, glm::vec3(-37, -6.15f, 42));
  // The navigator state is loaded with bytes and starts unread, at position 0.
  EXPECT_FALSE(kitchen.NavigatorState.Bytes.empty());
  EXPECT_EQ(kitchen.NavigatorState.ReadPosition, 0u);
  // The title logo is keyed on its black top-left pixel (rows bottom-up).
  const engine::Image& logo = *kitchen.Logo.Material.Texture.Image;
  // Because rows are stored bottom-up, byte (Height − 1) × Width × 4 + 3 is the alpha of the
  // top-left pixel, which the key makes clear, while byte 3, the bottom-left alpha, stays opaque.
  EXPECT_EQ(logo.Rgba[static_cast<std::size_t>((logo.Height - 1) * logo.Width * 4 + 3)], 0);
  EXPECT_EQ(logo.Rgba[3], 255);
  ASSERT_NE(kitchen.FontPicture, nullptr);
  EXPECT_EQ(kitchen.FontPicture->Width, 320);
}

TEST_F(SceneLoadingTest, TexturesOffKeepsOnlyTheBoardAndUpperCaseBitmaps) {
  const LoadReport report = Load(testing::FixtureAssets(), false, true);
  EXPECT_EQ(TextureOf("M.wall").Image, nullptr);           // wall.bmp refused
  EXPECT_EQ(TextureOf("M.conveyor_belt").Image, nullptr);  // belt.bmp refused
  EXPECT_EQ(TextureOf("M.bun").Image, nullptr);            // bun.bmp refused
  EXPECT_NE(TextureOf("M.board").Image, nullptr);          // "BOARD.BMP"
  EXPECT_NE(TextureOf("M.boardlower").Image, nullptr);     // "board.bmp" is the board too
  EXPECT_NE(TextureOf("M.deco").Image, nullptr);           // "DECO.BMP": no lower-case bmp
  // The HUD pictures are not bitmaps.
  EXPECT_NE(kitchen.Logo.Material.Texture.Image, nullptr);
  EXPECT_NE(kitchen.ZephyrixLogo.Material.Texture.Image, nullptr);
  EXPECT_NE(kitchen.FontPicture, nullptr);
  // Refused textures are not problems: the models load without them.
  EXPECT_TRUE(report.Complete());
}

TEST_F(SceneLoadingTest, TextureFilterOffMakesEveryFilterNearest) {
  // With the filter off, both the min and mag filters are nearest for every material in the
  // library and for both logo sprites.
  Load(testing::FixtureAssets(), true, false);
  for (std::size_t i = 0; i < kitchen.Materials.Count(); ++i) {
    const engine::Texture& texture = kitchen.Materials[i].Material.Texture;
    EXPECT_EQ(texture.MinFilter, engine::MinFilter::Nearest) << kitchen.Materials[i].Name;
    EXPECT_EQ(texture.MagFilter, engine::MagFilter::Nearest) << kitchen.Materials[i].Name;
  }
  for (const engine::HUDSprite* sprite : {&kitchen.Logo, &kitchen.ZephyrixLogo}) {
    EXPECT_EQ(sprite->Material.Texture.MinFilter, engine::MinFilter::Nearest) << sprite->Name;
    EXPECT_EQ(sprite->Material.Texture.MagFilter, engine::MagFilter::Nearest) << sprite->Name;
  }
}

TEST_F(SceneLoadingTest, TextureFilterOnKeepsTheDeclaredFilters) {
  Load(testing::FixtureAssets(), true, true);
  // With the filter on, the wall keeps its mipmapped linear min filter and linear mag filter, and
  // the logo keeps linear.
  EXPECT_EQ(TextureOf("M.wall").MinFilter, engine::MinFilter::LinearMipmapLinear);
  EXPECT_EQ(TextureOf("M.wall").MagFilter, engine::MagFilter::Linear);
  EXPECT_EQ(kitchen.Logo.Material.Texture.MinFilter, engine::MinFilter::Linear);
}

TEST_F(SceneLoadingTest, MissingAssetsAreReportedAndTheRestLoads) {
  std::vector<assets::AssetSource> assets = testing::FixtureAssets();
  // Removing the burger model and the HUD font must produce problems naming both files and the
  // object and material they held. Everything else still loads: 28 dynamic parts and 45 belt
  // nodes, as with all the assets, and no font picture.
  std::erase_if(assets, [](const assets::AssetSource& asset) {
    return asset.fileName == "burguer.3ds" || asset.fileName == "hudfont.png";
  });
  const LoadReport report = Load(assets, true, true);
  auto mentions = [&](const std::string& what) {
    return std::any_of(report.Problems.begin(), report.Problems.end(),
                       [&](const std::string& p) { return p.find(what) != std::string::npos; });
  };
  EXPECT_TRUE(mentions("burguer.3ds"));
  EXPECT_TRUE(mentions("hudfont.png"));
  EXPECT_TRUE(mentions("O.meat0"));
  EXPECT_TRUE(mentions("M.ketchup"));
  EXPECT_EQ(kitchen.FontPicture, nullptr);
  EXPECT_EQ(kitchen.FactoryDynamicParts.MeshObjects.Count(), 28u);
  EXPECT_EQ(kitchen.BeltPath().NodeCount(), 45);
}

// Every order lives on the boards' picture: missing or damaged, it is a
// problem like a missing model part, not a blank board (textures off, as
// the picture is delivered even then).
class OrderBoardPictureTest : public SceneLoadingTest {
 protected:
  // Loads with textures off and looks for this exact problem line; on a failure it prints every
  // problem.
  void ExpectReported(const std::vector<assets::AssetSource>& assets) {
    const LoadReport report = Load(assets, false, true);
    EXPECT_TRUE(std::any_of(report.Problems.begin(), report.Problems.end(), [](const std::string& problem) {
      return problem == "picture BOARD.BMP is missing or unreadable";
    })) << ::testing::PrintToString(report.Problems);
  }
};

TEST_F(OrderBoardPictureTest, MissingIsReported) {
  std::vector<assets::AssetSource> assets = testing::FixtureAssets();
  std::erase_if(assets, [](const assets::AssetSource& asset) { return asset.fileName == "BOARD.BMP"; });
  ExpectReported(assets);
}

TEST_F(OrderBoardPictureTest, DamagedIsReported) {
  std::vector<assets::AssetSource> assets = testing::FixtureAssets();
  for (assets::AssetSource& asset : assets) {
    // Four bytes that begin like a bitmap but are far too short to hold a picture.
    if (asset.fileName == "BOARD.BMP") asset.bytes = {'B', 'M', 0, 0};
  }
  ExpectReported(assets);
}

TEST_F(SceneLoadingTest, CorruptEntryIsReportedNotThrown) {
  // An opener that fails the way a damaged entry does.
  const LoadReport report = LoadKitchenScene(
      kitchen,
      [](const std::string& name) -> std::optional<std::vector<std::uint8_t>> {
        throw assets::AssetError("asset \"" + name + "\": stream is corrupt");
      },
      {});
  // The thrown AssetError must end up in the report, leaving the load incomplete with no factory
  // objects and no exception escaping.
  EXPECT_FALSE(report.Complete());
  EXPECT_EQ(kitchen.Factory.MeshObjects.Count(), 0u);
}

}  // namespace
}  // namespace pp::scene
