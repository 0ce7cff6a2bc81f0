// The real hall drawn with its static objects merged per material, as the
// game draws it, against the same hall drawn mesh by mesh: the same picture
// from far fewer draw calls, in every telling view, at the lowest level and
// with filtered textures. Both pictures are kept in hall-merged/ beside the
// test for a look.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "hall_views.h"
#include "hall_window.h"
#include "pp/platform/platform.h"
#include "pp/platform/screenshot.h"
#include "pp/platform/viewer.h"
#include "pp/render/renderer.h"

namespace pp::scene {
namespace {

class MergedHall : public ::testing::TestWithParam<int> {
 protected:
  MergedHall() {
    EXPECT_TRUE(views::LoadHall(kitchen, PP_GAMEDATA_FILE, quality).Complete());
    for (render::Renderer* drawer : {&plain, &merged}) {
      drawer->Settings.Shading = quality.flat ? render::ShadeModel::Flat : render::ShadeModel::Smooth;
    }
    merged.Settings.StaticObjects = kitchen.StaticObjects();
  }

  platform::TopDownImage Draw(render::Renderer& drawer) {
    drawer.Render(kitchen.Scene, &kitchen.Camera, quality.width, quality.height);
    return platform::ReadFramebuffer(quality.width, quality.height);
  }

  views::Quality quality = views::QualityLevel(GetParam());
  platform::Platform platform{platform::VideoDriver::Offscreen};
  platform::WindowViewer viewer{platform, views::WindowFor(quality)};
  KitchenScene kitchen;
  render::Renderer plain, merged;
};

TEST_P(MergedHall, ShowsTheSamePictureWithFewerDrawCalls) {
  const std::filesystem::path folder = "hall-merged";
  std::filesystem::create_directories(folder);
  for (const views::View view : views::kViews) {
    views::ShowView(kitchen, quality, view);
    const platform::TopDownImage one = Draw(plain);
    const platform::TopDownImage other = Draw(merged);
    const std::string name = std::string(views::ViewName(view)) + "-level" + std::to_string(GetParam());
    platform::SavePng((folder / (name + "-plain.png")).string(), one);
    platform::SavePng((folder / (name + "-merged.png")).string(), other);
    // Moving the vertices into world space ahead rounds differently: a
    // pixel on an edge may fall to the other side.
    EXPECT_LE(platform::DifferingPixels(one, other, 6), quality.width * quality.height / 500) << name;
    EXPECT_LT(merged.LastFrame().DrawCalls, plain.LastFrame().DrawCalls) << name;
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, MergedHall, ::testing::Values(0, 2));

}  // namespace
}  // namespace pp::scene
