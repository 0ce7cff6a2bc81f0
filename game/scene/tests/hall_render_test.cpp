// The real hall drawn offscreen on llvmpipe at the lowest quality level
// (textures off, flat shading, 320 x 240): what a player must still tell
// apart shows in its own colour.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <utility>
#include <string>

#include <glm/vec4.hpp>

#include "hall_views.h"
#include "hall_window.h"
#include "pp/platform/platform.h"
#include "pp/platform/screenshot.h"
#include "pp/platform/viewer.h"
#include "pp/render/renderer.h"
#include "pp/render/view.h"
#include "pp/world/hall_plan.h"

namespace pp::scene {
namespace {

struct Rgb {
  int r, g, b;
};

std::ostream& operator<<(std::ostream& out, const Rgb& c) {
  return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

class HallAtLevel0 : public ::testing::Test {
 protected:
  HallAtLevel0() {
    const LoadReport report = views::LoadHall(kitchen, PP_GAMEDATA_FILE, quality);
    EXPECT_TRUE(report.Complete());
    renderer.Settings.Shading = render::ShadeModel::Flat;
  }

  platform::TopDownImage Draw() {
    renderer.Render(kitchen.Scene, &kitchen.Camera, quality.width, quality.height);
    return platform::ReadFramebuffer(quality.width, quality.height);
  }

  // The pixel a world point lands on (x, y from the top left), or none
  // outside the frame.
  std::optional<std::pair<int, int>> PixelOf(const glm::vec3& world, int margin = 2) const {
    const render::ViewSetup view = render::ComputeView(kitchen.Camera, quality.width, quality.height);
    const glm::vec4 clip = view.projection * view.view * glm::vec4(world, 1.0f);
    if (clip.w <= 0) return std::nullopt;
    const int x = static_cast<int>((clip.x / clip.w * 0.5f + 0.5f) * quality.width);
    const int y = static_cast<int>((0.5f - clip.y / clip.w * 0.5f) * quality.height);
    if (x < margin || x >= quality.width - margin || y < margin || y >= quality.height - margin) {
      return std::nullopt;
    }
    return std::pair{x, y};
  }

  Rgb At(const platform::TopDownImage& image, const glm::vec3& world) const {
    const auto pixel = PixelOf(world);
    EXPECT_TRUE(pixel.has_value()) << world.x << ", " << world.y << ", " << world.z;
    if (!pixel) return {0, 0, 0};
    const std::uint8_t* p = image.Pixel(pixel->first, pixel->second);
    return {p[0], p[1], p[2]};
  }

  views::Quality quality = views::QualityLevel(0);
  platform::Platform platform{platform::VideoDriver::Offscreen};
  platform::WindowViewer viewer{platform, views::WindowFor(quality)};
  KitchenScene kitchen;
  render::Renderer renderer;
};

TEST_F(HallAtLevel0, IsTheLowestLevel) {
  EXPECT_FALSE(quality.textures);
  EXPECT_TRUE(quality.flat);
  EXPECT_EQ(quality.width, 320);
}

// Each part lying flat in front of the eye, as on a burger, seen from above.
TEST_F(HallAtLevel0, FoodPartsShowTheirOwnColors) {
  views::StandAt(kitchen, quality, {0, 2, 0}, 0);
  kitchen.Navigator.TurnVertical(-45);
  const glm::vec3 spot{0, -1.2f, -3.2f};
  auto colorOf = [&](engine::Actor& master) {
    auto& part = kitchen.Scene.Objects().AddNewChild<engine::ProxyObject>();
    part.MasterObject = &master;
    part.SetDirection({0, 1, 0});
    part.SetUp({0, 0, -1});
    part.Position = spot;
    const Rgb color = At(Draw(), spot + glm::vec3(0.6f, 0.2f, 0.0f));
    part.Visible = false;
    return color;
  };
  const Rgb tomato = colorOf(kitchen.TomatoMatrix);
  const Rgb lettuce = colorOf(kitchen.LettuceMatrix);
  const Rgb cheese = colorOf(kitchen.CheeseMatrix);
  const Rgb onion = colorOf(kitchen.OnionMatrix);
  const Rgb raw = colorOf(kitchen.Meat0Matrix);
  const Rgb grilled = colorOf(kitchen.Meat1Matrix);
  const Rgb chicken = colorOf(kitchen.Meat2Matrix);
  const Rgb bun = colorOf(kitchen.TopBreadMatrix);
  EXPECT_GT(tomato.r, tomato.g + 80) << tomato;
  EXPECT_GT(tomato.r, tomato.b + 80) << tomato;
  EXPECT_GT(lettuce.g, lettuce.r + 40) << lettuce;
  EXPECT_GT(lettuce.g, lettuce.b + 40) << lettuce;
  EXPECT_GT(cheese.r, cheese.b + 100) << cheese;  // yellow: red and green, no blue
  EXPECT_GT(cheese.g, cheese.b + 80) << cheese;
  EXPECT_GT(onion.b, onion.g + 20) << onion;       // violet
  EXPECT_GT(onion.r, onion.g + 20) << onion;
  EXPECT_GT(grilled.r, grilled.g + 30) << grilled;  // brown
  EXPECT_GT(grilled.g, grilled.b + 20) << grilled;
  EXPECT_LT(grilled.r + grilled.g + grilled.b, 450) << grilled;
  // No two parts alike.
  const Rgb all[] = {tomato, lettuce, cheese, onion, raw, grilled, chicken, bun};
  for (std::size_t i = 0; i < std::size(all); ++i)
    for (std::size_t j = i + 1; j < std::size(all); ++j) {
      const int apart = std::abs(all[i].r - all[j].r) + std::abs(all[i].g - all[j].g) +
                        std::abs(all[i].b - all[j].b);
      EXPECT_GT(apart, 40) << all[i] << " and " << all[j];
    }
}

// The delivery belts from the middle of the walkway: treads lit from above,
// rails in the belts' colours. Each belt is checked where it first shows
// beyond the walkway's edge (which hides them up to Z 56 from there).
TEST_F(HallAtLevel0, DeliveryBeltsShowLitTreadsAndColoredRails) {
  views::StandAt(kitchen, quality, {-3, 2, 20}, 180);
  const platform::TopDownImage image = Draw();
  for (int d = 0; d < 3; ++d) {
    const glm::vec3 point = world::kDeliveryPoints[static_cast<std::size_t>(d)];
    // The rail on the side toward the middle belt.
    const float inward = point.x > -3 ? -1.0f : 1.0f;
    std::optional<glm::vec3> tread, rail;
    for (float z = 58; z < 73 && !(tread && rail); z += 0.5f) {
      const glm::vec3 onTread{point.x + inward * 0.8f, point.y, z};
      const glm::vec3 onRail{point.x + inward * 1.97f, point.y + 0.36f, z};
      if (!tread && PixelOf(onTread, 12)) tread = onTread;
      if (!rail && PixelOf(onRail, 12)) rail = onRail;
    }
    ASSERT_TRUE(tread && rail) << "belt " << d << " out of view";
    const Rgb t = At(image, *tread), r = At(image, *rail);
    EXPECT_GT(t.r + t.g + t.b, 120) << "tread " << d << " " << t;
    const int channels[3] = {r.r, r.g, r.b};
    for (int c = 0; c < 3; ++c) {
      if (c != d) {
        EXPECT_GT(channels[d], channels[c] + 25) << "rail " << d << " " << r;
      }
    }
  }
}

// The numbered arches over the delivery belts keep their numbers without
// textures: white strokes inside each coloured sign.
TEST_F(HallAtLevel0, DeliveryArchesShowTheirNumbersWithoutTextures) {
  views::StandAt(kitchen, quality, {-3.2f, 2, 16}, 180);
  const platform::TopDownImage image = Draw();
  for (std::size_t d = 0; d < 3; ++d) {
    const glm::vec3 point = world::kDeliveryPoints[d];
    // The sign spans 2.8 x 2.8 at Z 46.3, its middle 1.1 above the belt.
    const auto low = PixelOf({point.x + 1.0f, -1.0f, 46.3f});
    const auto high = PixelOf({point.x - 1.0f, 1.0f, 46.3f});
    ASSERT_TRUE(low && high) << "sign " << d;
    int white = 0, colored = 0;
    for (int y = high->second; y <= low->second; ++y)
      for (int x = low->first; x <= high->first; ++x) {
        const std::uint8_t* p = image.Pixel(x, y);
        if (p[0] > 230 && p[1] > 230 && p[2] > 230) ++white;
        else ++colored;
      }
    EXPECT_GT(white, 10) << "sign " << d;
    EXPECT_GT(colored, white) << "sign " << d;
  }
}

}  // namespace
}  // namespace pp::scene
