/*
 * Tests draw-list collection, material lookup, face-draw sorting and texture-stage checks against
 * small scenes and material sets built by hand. CollectDrawList is checked for scene order, hidden
 * objects, static subtree roots, the foreground subtree and proxies. ResolveMaterial is checked
 * for its fallbacks, SortFaceDraws for grouping and order, and TextureStageOf for the picture
 * rules.
 */
#include "pp/render/draw_list.h"

#include <gtest/gtest.h>

namespace pp::render {
namespace {

// One triangle with no normals or texture coordinates and a single face group named "M.a".
std::shared_ptr<engine::MeshObject> Triangle(const std::string& name) {
  return std::make_shared<engine::MeshObject>(
      name, std::vector<glm::vec3>{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, std::vector<glm::vec3>{},
      std::vector<glm::vec3>{}, std::vector<engine::FaceGroup>{{"M.a", {0, 1, 2}}});
}

TEST(CollectDrawListTest, WalksTheTreeInSceneOrder) {
  engine::Scene scene;
  auto& hidden = scene.Objects().AddNewChild<engine::FreeForm>();
  hidden.Visible = false;
  hidden.MeshObjects.Add(Triangle("hidden"));
  auto& group = scene.Objects().AddNewChild<engine::DummyCube>();
  group.Position = {0, 5, 0};
  auto& actor = group.AddNewChild<engine::Actor>();
  actor.Position = {1, 0, 0};
  actor.MeshObjects.Add(Triangle("actor"));
  auto& light = scene.Objects().AddNewChild<engine::LightSource>();
  scene.Objects().AddNewChild<engine::LightSource>();
  auto& sprite = scene.Objects().AddNewChild<engine::HUDSprite>();
  auto& menu = scene.Objects().AddNewChild<engine::DummyCube>();
  auto& text = menu.AddNewChild<engine::HUDText>();
  auto& hiddenMenu = scene.Objects().AddNewChild<engine::DummyCube>();
  hiddenMenu.Visible = false;
  hiddenMenu.AddNewChild<engine::HUDSprite>();

  // Expected: the hidden mesh is skipped, the actor takes its parent's offset as (1, 5, 0), only
  // the first light is reported, and HUD items come in scene order, including one under a visible
  // dummy but not the sprite under the hidden one.
  const DrawList list = CollectDrawList(scene);
  ASSERT_EQ(list.instances.size(), 1u);
  EXPECT_EQ(list.instances[0].meshes, &actor);
  EXPECT_EQ(glm::vec3(list.instances[0].world[3]), glm::vec3(1, 5, 0));
  EXPECT_EQ(list.light, &light);
  ASSERT_EQ(list.hud.size(), 2u);
  EXPECT_EQ(list.hud[0], &sprite);
  EXPECT_EQ(list.hud[1], &text);

  // Taking all: the hidden mesh and the hidden subtree's sprite too.
  const DrawList all = CollectDrawList(scene, nullptr, Visibility::All);
  // Hidden objects are now included and keep their place in scene order, so the hidden mesh comes
  // first.
  ASSERT_EQ(all.instances.size(), 2u);
  EXPECT_EQ(all.instances[0].meshes, &hidden);
  EXPECT_EQ(all.hud.size(), 3u);
}

// A mesh takes the outermost static subtree it is in, unless it is in the
// foreground: what the player holds moves with the eye.
TEST(CollectDrawListTest, MarksStaticSubtreesOutsideTheForeground) {
  engine::Scene scene;
  auto& hall = scene.Objects().AddNewChild<engine::DummyCube>();
  auto& wall = hall.AddNewChild<engine::FreeForm>();
  auto& inner = hall.AddNewChild<engine::DummyCube>();
  auto& pipe = inner.AddNewChild<engine::FreeForm>();
  auto& eye = hall.AddNewChild<engine::DummyCube>();
  auto& held = eye.AddNewChild<engine::Actor>();
  auto& loose = scene.Objects().AddNewChild<engine::Actor>();

  // pipe sits under inner under hall and still gets hall, the outermost root, whatever order the
  // roots are listed in; held is under the foreground eye and gets no root.
  const DrawList list = CollectDrawList(scene, &eye, Visibility::Shown, {&inner, &hall});
  ASSERT_EQ(list.instances.size(), 4u);
  const std::pair<const engine::BaseMesh*, const engine::SceneObject*> expected[] = {
      {&wall, &hall}, {&pipe, &hall}, {&held, nullptr}, {&loose, nullptr}};
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_EQ(list.instances[i].meshes, expected[i].first) << i;
    EXPECT_EQ(list.instances[i].staticRoot, expected[i].second) << i;
  }
}

TEST(CollectDrawListTest, ProxyDrawsItsMasterWithItsOwnTransform) {
  engine::Scene scene;
  auto& master = scene.Objects().AddNewChild<engine::Actor>();
  master.Visible = false;  // the ingredient sources are hidden
  master.Position = {-40, 1, -39.9f};
  master.MeshObjects.Add(Triangle("bun"));
  auto& burger = scene.Objects().AddNewChild<engine::ProxyObject>();
  burger.MasterObject = &master;
  burger.Position = {3, 0, 0};
  // meat is a child of burger, so its frame includes burger's (3, 0, 0); adding the master's (-40,
  // 1, -39.9) gives (-37, 1, -39.9).
  auto& meat = burger.AddNewChild<engine::ProxyObject>();
  meat.MasterObject = &master;
  meat.ProxyOptions = engine::pooObjects | engine::pooTransformation;
  auto& empty = scene.Objects().AddNewChild<engine::ProxyObject>();
  empty.ProxyOptions = engine::pooObjects;  // no master
  auto& noObjects = scene.Objects().AddNewChild<engine::ProxyObject>();
  noObjects.MasterObject = &master;
  noObjects.ProxyOptions = engine::pooEffects;

  const DrawList list = CollectDrawList(scene);
  // Only burger and meat draw: the hidden master itself is skipped, empty has no master, and
  // noObjects does not ask for objects.
  ASSERT_EQ(list.instances.size(), 2u);
  EXPECT_EQ(list.instances[0].meshes, &master);
  EXPECT_EQ(glm::vec3(list.instances[0].world[3]), glm::vec3(3, 0, 0));
  // With the master's transformation: the proxy's frame, then the master's.
  EXPECT_EQ(glm::vec3(list.instances[1].world[3]), glm::vec3(-37, 1, -39.9f));
}

TEST(ResolveMaterialTest, NamedMaterialOrTheDefault) {
  engine::MaterialLibrary library;
  engine::LibMaterial& belt = library.GetOrAdd("M.conveyor_belt");
  belt.TextureOffset = {-0.25f, 0.0f};
  const ResolvedMaterial found = ResolveMaterial(&library, "M.conveyor_belt");
  EXPECT_EQ(found.material, &belt.Material);
  EXPECT_EQ(found.textureOffset, glm::vec2(-0.25f, 0.0f));
  // A missing name, an empty name and a null library all fall back to the shared default material.
  EXPECT_EQ(ResolveMaterial(&library, "M.missing").material, &DefaultMaterial());
  EXPECT_EQ(ResolveMaterial(&library, "").material, &DefaultMaterial());
  EXPECT_EQ(ResolveMaterial(nullptr, "M.conveyor_belt").material, &DefaultMaterial());
  EXPECT_FLOAT_EQ(DefaultMaterial().FrontProperties.Diffuse.r, 0.8f);
}

TEST(SortFaceDrawsTest, GroupsOpaqueByMaterialFrontToBackAndKeepsBlendedInSceneOrder) {
  engine::Material red, green, glassA, glassB;
  glassA.Blending = engine::BlendingMode::Transparency;
  glassB.Blending = engine::BlendingMode::Transparency;
  // Scene order alternates materials, as a hall of many objects does. The
  // last number is the depth of the draw's mesh.
  std::vector<FaceDraw> draws = {
      {&glassB, {}, 0, 0, 0, 0, 1.0f}, {&red, {}, 0, 0, 1, 1, 30.0f},
      {&green, {}, 0, 0, 2, 2, 30.0f}, {&red, {}, 1, 1, 0, 3, 5.0f},
      {&glassA, {}, 1, 1, 1, 4, 5.0f}, {&green, {}, 1, 1, 2, 5, 8.0f},
      {&red, {}, 2, 2, 0, 6, 12.0f},
  };
  // Every neighbouring pair differs and the first draw counts as a change, so seven draws give 7.
  EXPECT_EQ(CountMaterialChanges(draws), 7u);
  SortFaceDraws(draws);
  // After sorting, the runs are red, green, glassB and glassA, which gives 4.
  EXPECT_EQ(CountMaterialChanges(draws), 4u);
  // Opaque first: the red group holds the nearest draw (5), so it goes
  // before the green one (8); each group nearest first.
  const std::vector<std::pair<const engine::Material*, float>> opaque = {
      {&red, 5.0f}, {&red, 12.0f}, {&red, 30.0f}, {&green, 8.0f}, {&green, 30.0f}};
  for (std::size_t i = 0; i < opaque.size(); ++i) {
    EXPECT_EQ(draws[i].material, opaque[i].first) << i;
    EXPECT_EQ(draws[i].depth, opaque[i].second) << i;
  }
  // Blended last, in the order the scene gave them, whatever their depth.
  EXPECT_EQ(draws[5].material, &glassB);
  EXPECT_EQ(draws[6].material, &glassA);
}

TEST(TextureStageTest, OnlyAnEnabledWellFormedPictureCounts) {
  engine::Texture texture;
  EXPECT_EQ(TextureStageOf(texture), TextureStage::None);  // no picture
  auto picture = std::make_shared<engine::Image>();
  picture->Width = 1;
  picture->Height = 1;
  picture->Rgba = {1, 2, 3, 4};
  texture.Image = picture;
  texture.Mode = engine::TextureMode::Decal;
  EXPECT_EQ(TextureStageOf(texture), TextureStage::Decal);
  texture.Mode = engine::TextureMode::Replace;
  EXPECT_EQ(TextureStageOf(texture), TextureStage::Replace);
  texture.Enabled = false;
  EXPECT_EQ(TextureStageOf(texture), TextureStage::None);
  texture.Enabled = true;
  // A 1x2 picture needs 8 bytes but holds only 4.
  picture->Height = 2;  // claims more pixels than it holds
  EXPECT_EQ(TextureStageOf(texture), TextureStage::None);
}

}  // namespace
}  // namespace pp::render
