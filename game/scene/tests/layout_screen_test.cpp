/*
 * Checks how LayoutScreen sizes the camera and places the HUD sprites and texts for a screen size.
 * The 640x480 case pins the absolute values. The other cases derive from it: halving both axes
 * halves every position and size, and a wider window scales only x. Each test starts from the
 * fixture's fresh KitchenScene.
 */
#include "pp/scene/layout_screen.h"

#include <gtest/gtest.h>

namespace pp::scene {
namespace {

// Only x and y are compared, so z is ignored for both positions and scales.
void ExpectVec2(const glm::vec3& actual, float x, float y, const char* what) {
  EXPECT_FLOAT_EQ(actual.x, x) << what;
  EXPECT_FLOAT_EQ(actual.y, y) << what;
}

class LayoutScreenTest : public ::testing::Test {
 protected:
  KitchenScene kitchen;
};

TEST_F(LayoutScreenTest, ReferenceScreen640x480) {
  LayoutScreen(kitchen, 640, 480);
  // The focal length follows the width: 50 at 640, 25 at 320, and 50 × 800 / 640 = 62.5 at 800.
  EXPECT_FLOAT_EQ(kitchen.Camera.FocalLength, 50);
  ExpectVec2(kitchen.Day.Position, 320, 240, "Day position");
  ExpectVec2(kitchen.Day.Scale, 1, 1, "Day scale");
  ExpectVec2(kitchen.Score.Scale, 2, 2, "Score scale");
  ExpectVec2(kitchen.Score2.Scale, 1, 1, "Score2 scale");
  ExpectVec2(kitchen.Score.Position, 10, 10, "Score position");
  ExpectVec2(kitchen.Score2.Position, 10, 46, "Score2 position");
  ExpectVec2(kitchen.Fade.Position, 320, 240, "Fade position");
  EXPECT_FLOAT_EQ(kitchen.Fade.Width, 640);
  EXPECT_FLOAT_EQ(kitchen.Fade.Height, 480);
  ExpectVec2(kitchen.Logo.Position, 320, 100, "Logo position");
  EXPECT_FLOAT_EQ(kitchen.Logo.Width, 536);
  EXPECT_FLOAT_EQ(kitchen.Logo.Height, 93);
  ExpectVec2(kitchen.ZephyrixLogo.Position, 320, 240, "ZephyrixLogo position");
  EXPECT_FLOAT_EQ(kitchen.ZephyrixLogo.Width, 280);
  EXPECT_FLOAT_EQ(kitchen.ZephyrixLogo.Height, 150);
  ExpectVec2(kitchen.MenuText.Position, 320, 300, "MenuText position");
  ExpectVec2(kitchen.MenuText.Scale, 1, 1, "MenuText scale");
  ExpectVec2(kitchen.MenuTextFrame.Position, 320, 300, "MenuTextFrame position");
  EXPECT_FLOAT_EQ(kitchen.MenuTextFrame.Width, 600);
  // Fifteen lines of the menu font.
  EXPECT_FLOAT_EQ(kitchen.MenuTextFrame.Height, 15.0f * kitchen.MenuFontCharHeight);
  ExpectVec2(kitchen.FPS.Position, 10, 460, "FPS position");
  ExpectVec2(kitchen.FPS.Scale, 1, 1, "FPS scale");
}

TEST_F(LayoutScreenTest, QuarterScreen320x240HalvesEverything) {
  // Lays the scene out at the reference size first to record its values, then lays the same scene
  // out again at 320x240, so a second layout must replace the first rather than build on it.
  LayoutScreen(kitchen, 640, 480);
  struct Snapshot {
    glm::vec3 position, scale;
  };
  const std::vector<std::pair<engine::SceneObject*, Snapshot>> objects = {
      {&kitchen.Day, {kitchen.Day.Position, kitchen.Day.Scale}},
      {&kitchen.Score, {kitchen.Score.Position, kitchen.Score.Scale}},
      {&kitchen.Score2, {kitchen.Score2.Position, kitchen.Score2.Scale}},
      {&kitchen.MenuText, {kitchen.MenuText.Position, kitchen.MenuText.Scale}},
      {&kitchen.FPS, {kitchen.FPS.Position, kitchen.FPS.Scale}},
      {&kitchen.Logo, {kitchen.Logo.Position, {kitchen.Logo.Width, kitchen.Logo.Height, 0}}},
      {&kitchen.Fade, {kitchen.Fade.Position, {kitchen.Fade.Width, kitchen.Fade.Height, 0}}},
      {&kitchen.MenuTextFrame,
       {kitchen.MenuTextFrame.Position, {kitchen.MenuTextFrame.Width, kitchen.MenuTextFrame.Height, 0}}},
      {&kitchen.ZephyrixLogo,
       {kitchen.ZephyrixLogo.Position, {kitchen.ZephyrixLogo.Width, kitchen.ZephyrixLogo.Height, 0}}},
  };
  LayoutScreen(kitchen, 320, 240);
  EXPECT_FLOAT_EQ(kitchen.Camera.FocalLength, 25);
  for (const auto& [object, reference] : objects) {
    ExpectVec2(object->Position, reference.position.x / 2, reference.position.y / 2,
               object->Name.c_str());
    glm::vec3 size = object->Scale;
    // A HUD sprite's size is its Width and Height, not its Scale, which matches how the snapshot
    // stored the sprites.
    if (auto* sprite = dynamic_cast<engine::HUDSprite*>(object)) size = {sprite->Width, sprite->Height, 0};
    ExpectVec2(size, reference.scale.x / 2, reference.scale.y / 2, object->Name.c_str());
  }
}

TEST_F(LayoutScreenTest, WideWindowScalesEachAxisOnItsOwn) {
  LayoutScreen(kitchen, 800, 480);
  EXPECT_FLOAT_EQ(kitchen.Camera.FocalLength, 62.5f);
  // The x factor is 800 / 640 = 1.25, so the x scale goes from 2 to 2.5; the height is still 480,
  // so y stays 2.
  ExpectVec2(kitchen.Score.Scale, 2.5f, 2, "Score scale");
  // 320 × 1.25 = 400 in x, while y keeps its 300.
  ExpectVec2(kitchen.MenuText.Position, 400, 300, "MenuText position");
  // 600 × 1.25 = 750.
  EXPECT_FLOAT_EQ(kitchen.MenuTextFrame.Width, 750);
}

}  // namespace
}  // namespace pp::scene
