// The built gamedata.dts, loaded through the game's own loader with the
// textures on and off: everything the scene needs is there and the
// textures-off rule leaves only the order board's picture.
#include <gtest/gtest.h>

#include "hall_views.h"

namespace pp::scene {
namespace {

struct Loaded {
  KitchenScene kitchen;
  LoadReport report;
  // kitchen is declared before report, so it already exists when this initializer loads into it.
  explicit Loaded(bool textures)
      : report(views::LoadHall(kitchen, PP_GAMEDATA_FILE, {640, 480, textures, true, false})) {}
};

TEST(RealDataFile, LoadsWithoutProblemsWithTexturesOnAndOff) {
  // Both loads must pass the same checks; the second test shows what actually differs between
  // them.
  for (bool textures : {true, false}) {
    Loaded loaded(textures);
    EXPECT_TRUE(loaded.report.Complete()) << "textures " << textures << ": "
                                          << ::testing::PrintToString(loaded.report.Problems);
    const KitchenScene& k = loaded.kitchen;
    EXPECT_GT(k.Factory.MeshObjects.Count(), 10u);
    // 28 is the seven belt and oven parts plus the 21 order-board cells the loader moves out of
    // the factory.
    EXPECT_EQ(k.FactoryDynamicParts.MeshObjects.Count(), 28u);
    EXPECT_EQ(k.Recycler.MeshObjects.Count(), 1u);
    for (const engine::Actor* part : {&k.Meat0Matrix, &k.TomatoMatrix, &k.LettuceMatrix,
                                      &k.CheeseMatrix, &k.OnionMatrix, &k.TopBreadMatrix}) {
      EXPECT_EQ(part->MeshObjects.Count(), 1u) << part->Name;
    }
    // All 21 cell slots must be found by name.
    for (const auto& cell : k.CellMeshes) EXPECT_NE(cell, nullptr);
    EXPECT_NE(k.FontPicture, nullptr);
    EXPECT_NE(k.Logo.Material.Texture.Image, nullptr);
  }
}

TEST(RealDataFile, TexturesOffLeaveOnlyTheBoardPictureAndColoredMaterials) {
  Loaded on(true), off(false);
  // Counts materials that had a picture with textures on, so the off load is seen to drop real
  // pictures rather than find none.
  int textured = 0;
  for (std::size_t i = 0; i < off.kitchen.Materials.Count(); ++i) {
    const engine::LibMaterial& material = off.kitchen.Materials[i];
    const engine::LibMaterial* same = on.kitchen.Materials.Find(material.Name);
    ASSERT_NE(same, nullptr) << material.Name;
    if (same->Material.Texture.Image) ++textured;
    // The order board's picture is the one the loader requires, so it survives with textures off.
    if (material.Name == "M.board") {
      EXPECT_NE(material.Material.Texture.Image, nullptr);
    } else {
      EXPECT_EQ(material.Material.Texture.Image, nullptr) << material.Name;
    }
  }
  EXPECT_GT(textured, 30);
}

}  // namespace
}  // namespace pp::scene
