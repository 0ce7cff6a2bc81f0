// model_preview GAMEDATA_DIR OUTDIR
// Loads the staging folder into the game's scene through the game's own
// loader and draws views from the walkway, an overview and a row of burgers
// through the engine's renderer, offscreen, as PNG files: what the game
// shows, for people checking the models' shapes and placement.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "pp/assets/asset_folder.h"
#include "pp/scene/kitchen_scene.h"
#include "pp/scene/layout_screen.h"
#include "pp/scene/scene_loading.h"
#include "pp/scene/walkway_view.h"
#include "pp/platform/platform.h"
#include "pp/platform/screenshot.h"
#include "pp/platform/viewer.h"
#include "pp/render/renderer.h"

namespace fs = std::filesystem;
using namespace pp;

namespace {

constexpr int kWidth = 640, kHeight = 480;

struct View {
  const char* name;
  glm::vec3 eye;
  glm::vec3 target;
};

// The eye at `eye` looking at `target`, turned through the navigator as the
// player's keys turn it (heading 0 faces -Z, 90 faces -X).
void LookFrom(scene::KitchenScene& k, const glm::vec3& eye, const glm::vec3& target) {
  const glm::vec3 to = target - eye;
  const float heading = glm::degrees(std::atan2(-to.x, -to.z));
  const float pitch = glm::degrees(std::atan2(to.y, std::hypot(to.x, to.z)));
  k.NavigatorState.Rewind();
  k.Navigator.RestoreState(k.NavigatorState);
  k.Navigator.TurnHorizontal(-heading);
  k.Navigator.TurnVertical(pitch);
  k.PlayerEye.Position = eye;
}

engine::ProxyObject& AddProxy(engine::SceneObject& parent, engine::Actor& master) {
  auto& proxy = parent.AddNewChild<engine::ProxyObject>();
  proxy.MasterObject = &master;
  proxy.SetDirection(master.Direction());
  proxy.SetUp(master.Up());
  return proxy;
}

// A burger as the game stacks it: the bun with its meat, then each
// ingredient 0.85 + 0.3 n above it and the top bread 1.2 + 0.3 n, in the
// burger's own (model) frame.
void AddBurger(scene::KitchenScene& k, const glm::vec3& at, engine::Actor& meat,
               const std::vector<engine::Actor*>& stack, bool topBread) {
  engine::ProxyObject& burger = AddProxy(k.Scene.Objects(), k.BreadMatrix);
  burger.Position = at;
  burger.AddNewChild<engine::ProxyObject>().MasterObject = &meat;
  for (engine::Actor* part : stack) {
    auto& ingredient = burger.AddNewChild<engine::ProxyObject>();
    ingredient.MasterObject = part;
    ingredient.Position = {0.0f, 0.0f, 0.85f + 0.3f * static_cast<float>(burger.Count())};
  }
  if (topBread) {
    auto& top = burger.AddNewChild<engine::ProxyObject>();
    top.MasterObject = &k.TopBreadMatrix;
    top.Position = {0.0f, 0.0f, 1.2f + 0.3f * static_cast<float>(burger.Count())};
  }
}

void Draw(scene::KitchenScene& k, const fs::path& file) {
  render::Renderer renderer;
  renderer.Render(k.Scene, &k.Camera, kWidth, kHeight);
  platform::SavePng(file.string(), platform::ReadFramebuffer(kWidth, kHeight));
  std::printf("%s\n", file.string().c_str());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s GAMEDATA_DIR OUTDIR\n", argv[0]);
    return 2;
  }
  try {
    const assets::AssetFolder folder(argv[1]);
    const fs::path out = argv[2];
    fs::create_directories(out);
    platform::Platform platform{platform::VideoDriver::Offscreen};
    platform::WindowSettings settings;
    settings.clientWidth = kWidth;
    settings.clientHeight = kHeight;
    settings.format.vsync = false;
    platform::WindowViewer viewer(platform, settings);

    scene::KitchenScene k;
    const auto open = [&](const std::string& name) { return folder.OpenAssetStream(name); };
    for (const std::string& problem : scene::LoadKitchenScene(k, open, {}).Problems)
      std::fprintf(stderr, "model_preview: %s\n", problem.c_str());
    scene::LayoutScreen(k, kWidth, kHeight);
    scene::StartWalkwayView(k);

    // A few burgers on the belts, for scale.
    AddBurger(k, {10, -6.15f, -28.5f}, k.Meat1Matrix, {&k.TomatoMatrix}, false);
    AddBurger(k, {-10, -6.15f, -28.5f}, k.Meat2Matrix, {&k.CheeseMatrix, &k.LettuceMatrix}, false);
    AddBurger(k, {-37, -6.15f, 7}, k.Meat0Matrix,
              {&k.OnionMatrix, &k.TomatoMatrix, &k.LettuceMatrix, &k.CheeseMatrix}, false);
    AddBurger(k, {-3.45f, -5.6f, 42}, k.Meat1Matrix, {&k.LettuceMatrix, &k.KetchupMatrix}, true);

    // Views from the walkway, and the hall from above its corner.
    const View views[] = {
        {"start", {0, 2, 0}, {0, 2, -10}},
        {"boards_from_front", {0, 2, 30}, {0, 2, 20}},
        {"back_belt", {5, 2, -20}, {5, -5.3f, -30}},
        {"left_belt", {-29, 2, 0}, {-39, -6.5f, 0}},
        {"dispensers", {-26, 2, 33}, {-26, -5.3f, 43}},
        {"delivery", {0, 2, 33}, {0, -5.3f, 43}},
        {"right", {20, 2, 10}, {30, 2, 10}},
        {"overview", {75, 40, 95}, {5, -8, 5}},
        {"board_close", {4, 2, -22}, {4, 6.04f, -32}},
    };
    for (const View& view : views) {
      LookFrom(k, view.eye, view.target);
      Draw(k, out / (std::string(view.name) + ".png"));
    }

    // A row of burgers on their own.
    for (engine::SceneObject* hall : {static_cast<engine::SceneObject*>(&k.Factory),
                                      static_cast<engine::SceneObject*>(&k.FactoryDynamicParts),
                                      static_cast<engine::SceneObject*>(&k.Recycler)})
      hall->Visible = false;
    const glm::vec3 row{0, 100, 0};
    AddBurger(k, row + glm::vec3(-5.5f, 0, 0), k.Meat0Matrix, {}, false);
    AddBurger(k, row + glm::vec3(-2.8f, 0, 0), k.Meat1Matrix, {&k.TomatoMatrix, &k.LettuceMatrix}, true);
    AddBurger(k, row + glm::vec3(0.2f, 0, 0), k.Meat2Matrix,
              {&k.CheeseMatrix, &k.OnionMatrix, &k.LettuceMatrix, &k.TomatoMatrix, &k.MustardMatrix}, true);
    AddBurger(k, row + glm::vec3(3.2f, 0, 0), k.Meat1Matrix, {&k.KetchupMatrix, &k.MustardMatrix}, true);
    LookFrom(k, row + glm::vec3(0, 5.5f, 15), row + glm::vec3(0, 1.0f, 1.5f));
    Draw(k, out / "burgers.png");
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "model_preview: %s\n", failure.what());
    return 1;
  }
  return 0;
}
