// What the player holds, drawn in the real hall where the view tilts most:
// at the feed lanes, the main belt and each dispenser. The item's pixels
// must be on screen, and the scene must keep the rules' pose.
#include "pp/display/held_in_view.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "hall_views.h"
#include "hall_window.h"
#include "pp/display/game_drawing.h"
#include "pp/platform/platform.h"
#include "pp/platform/screenshot.h"
#include "pp/platform/viewer.h"
#include "pp/world/hall_plan.h"
#include "pp/world/view_tilt.h"

namespace pp::display {
namespace {

namespace views = scene::views;

// Where the rules hang a carried item in the eye's frame.
constexpr glm::vec3 kRulesHeldPosition{0.0f, -3.0f, 5.0f};

struct Pose {
  const char* where;
  glm::vec3 eye;
  float heading;
};

// Each close to its wall and facing it, so the view tilts by 45 degrees.
const Pose kPoses[] = {
    {"feed lanes", {world::kEyeMinX + 1, 2, 7.5f}, 90},
    {"main belt", {29.9f, 2, -21.9f}, 0},
    {"ketchup", {world::kKetchupDispenser.x, 2, world::kEyeMaxZ}, 180},
    {"mustard", {world::kMustardDispenser.x, 2, world::kEyeMaxZ}, 180},
};

class HeldFood : public testing::Test {
 protected:
  HeldFood() {
    EXPECT_TRUE(views::LoadHall(kitchen, PP_GAMEDATA_FILE, quality).Complete());
    drawing = std::make_unique<GameDrawing>(kitchen, render::ShadeModel::Smooth);
  }

  // Carried as the rules carry it: a proxy of the ingredient's model in the
  // eye's frame, unturned.
  engine::ProxyObject& Hold(engine::Actor& model) {
    auto& held = kitchen.PlayerEye.AddNewChild<engine::ProxyObject>();
    held.MasterObject = &model;
    held.ProxyOptions = engine::pooObjects;
    held.ResetAndPitchTurnRoll(0, 0, 0);
    held.Position = kRulesHeldPosition;
    return held;
  }

  platform::TopDownImage Draw() {
    drawing->Draw(quality.width, quality.height);
    return platform::ReadFramebuffer(quality.width, quality.height);
  }

  // The share of the picture that `held` changes; the picture with it is
  // kept as `<name>.png` in the tests' screenshot folder, to look at.
  double ShareShowing(engine::SceneObject& held, const std::string& name) {
    held.Visible = false;
    const platform::TopDownImage without = Draw();
    held.Visible = true;
    const platform::TopDownImage with = Draw();
    std::filesystem::create_directories(PP_HELD_SHOTS_DIR);
    platform::SavePng(std::string(PP_HELD_SHOTS_DIR) + "/" + name + ".png", with);
    std::size_t changed = 0;
    for (std::size_t i = 0; i + 3 < with.rgba.size(); i += 4) {
      const int difference = std::abs(with.rgba[i] - without.rgba[i]) + std::abs(with.rgba[i + 1] - without.rgba[i + 1]) +
                             std::abs(with.rgba[i + 2] - without.rgba[i + 2]);
      if (difference > 30) ++changed;
    }
    return static_cast<double>(changed) / static_cast<double>(quality.width * quality.height);
  }

  views::Quality quality = views::QualityLevel(2);
  platform::Platform platform{platform::VideoDriver::Offscreen};
  platform::WindowViewer viewer{platform, views::WindowFor(quality)};
  scene::KitchenScene kitchen;
  std::unique_ptr<GameDrawing> drawing;
};

TEST_F(HeldFood, ShowsWhereTheViewTiltsMostAndKeepsTheRulesPose) {
  for (engine::Actor* model : {&kitchen.LettuceMatrix, &kitchen.TopBreadMatrix, &kitchen.BreadMatrix}) {
    engine::ProxyObject& held = Hold(*model);
    for (const Pose& pose : kPoses) {
      SCOPED_TRACE(std::string(pose.where) + ", holding " + model->Name);
      views::StandAt(kitchen, quality, pose.eye, pose.heading);
      ASSERT_LT(kitchen.Navigator.CurrentVAngle(), -40.0f);  // the view tilts
      EXPECT_GT(ShareShowing(held, std::string("held-") + pose.where + "-" + model->Name), 0.02);
      EXPECT_EQ(held.Position, kRulesHeldPosition);
    }
    kitchen.PlayerEye.Remove(held, false);
  }
}

// Where most of the item shows already, the rules' pose is drawn as it is.
TEST_F(HeldFood, TheRulesPoseStaysWhereItShows) {
  Hold(kitchen.BreadMatrix);
  views::StandAt(kitchen, quality, {0, 2, 0}, 0);
  ASSERT_GE(HeldInView::ShownHeight(kitchen, quality.width, quality.height), kHeldShownHeight);
  const glm::mat4 before = kitchen.PlayerEye.Children(1).LocalMatrix();
  {
    const HeldInView raised(kitchen, quality.width, quality.height);
    EXPECT_EQ(kitchen.PlayerEye.Children(1).LocalMatrix(), before);
  }
}

}  // namespace
}  // namespace pp::display
