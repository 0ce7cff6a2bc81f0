// Frames per second of the game's menu flight, headless on this machine's GL
// (llvmpipe offscreen here), at 640 x 480 and 800 x 600, against the bare
// baseline of bench/render (baseline.h: every shown triangle from one
// buffer in one draw with the renderer's own lit, textured program, one
// material, no culling, front to back), in the same run.
//
// The game's side is the data module as the program runs it: TKitchen
// taken through the intro into the menu, then each frame one cadencer step
// of 1/60 s (the flight, the belts, the oven glow, the menu rules) and the
// game's drawing (the renderer with its fonts: the hall, the menu board,
// the help text). The baseline's frames take the same step, so both sides
// see the same views; the step alone is printed too. Each frame is
// presented and finished, as a viewer's would be.
//
// Aim: at least 120 frames per second at 800 x 600, and the game within
// 1.2 times the baseline's frame time.
//
//   build/bin/pp_bench_game_flight [path/to/gamedata.dts [rounds]]
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "pp/bench/baseline.h"
#include "pp/bench/timing.h"
#include "pp/bench/surface.h"
#include "pp/assets/game_data_file.h"
#include "pp/display/game_drawing.h"
#include "pp/frame/kitchen.h"
#include "pp/scene/layout_screen.h"
#include "pp/platform/platform.h"
#include "pp/platform/viewer.h"
#include "pp/render/view.h"

namespace {

using namespace pp;
using pp::bench::Baseline;
using pp::bench::BenchSurface;
using pp::bench::Block;
using pp::bench::LargestTextured;
using pp::bench::Median;
using pp::bench::TimeBlock;

constexpr double kStep = 1.0 / 60.0;

// The program's part of the game, with nothing to play or show outside the
// scene.
class QuietHost final : public frame::GameHost {
 public:
  play::InputSnapshot ReadInput() override { return {}; }
  void PlaySample(play::TSample) override {}
  void StartMusic() override {}
  void CloseDisplay() override {}
  void HideCursor() override {}
  std::string TakeFrameRateText() override { return {}; }
};

struct Game {
  QuietHost host;
  engine::ManualClock clock;
  frame::TKitchen kitchen{host, clock, 1};

  void Step() {
    clock.Advance(kStep);
    kitchen.Cadencer.Progress();
  }
};

using Surface = BenchSurface<display::GameDrawing>;

void LoadGame(Game& game, const std::string& dataFile) {
  frame::LoadLangSet(game.kitchen.LangSet, frame::kLanguageEnglish);
  assets::GameDataFile data(dataFile, true);
  const scene::LoadReport report = game.kitchen.LoadScene(
      [&](const std::string& name) { return data.OpenAssetStream(name); }, true);
  if (!report.Complete()) throw std::runtime_error(dataFile + ": " + report.Problems.front());
}

// Through the intro (ten frames, the logo, the fades) until the menu has
// faded in and the flight runs on its own.
void EnterMenu(Game& game) {
  game.kitchen.Start();
  for (int frame = 0; frame < 60 * 60; ++frame) {
    game.Step();
    if (game.kitchen.State.GameState == play::gsMenu && game.kitchen.State.Step == 1) return;
  }
  throw std::runtime_error("the game never reached its menu");
}

void GameFrame(Game& game, Surface& surface) {
  game.Step();
  surface.drawer->Draw(surface.width, surface.height);
  surface.viewer->Present();
  glFinish();
}

render::ViewSetup CurrentView(const Game& game, const Surface& surface) {
  return render::ComputeView(game.kitchen.Objects.Camera, surface.width, surface.height);
}

// The baseline orders its triangles front to back for one eye: it is made
// again for where the flight is before each block of its frames.
void RemakeBaseline(const Game& game, Surface& surface) {
  const engine::Material& material = LargestTextured(game.kitchen.Objects.Materials);
  surface.baseline.reset();
  surface.baseline = std::make_unique<Baseline>(game.kitchen.Objects.Scene,
                                                CurrentView(game, surface).eyePosition, material,
                                                *material.Texture.Image);
}

void BaselineFrame(Game& game, Surface& surface) {
  game.Step();
  const render::ViewSetup view = CurrentView(game, surface);
  surface.baseline->Draw(view.view, view.projection, surface.width, surface.height);
  surface.viewer->Present();
  glFinish();
}

struct Result {
  double gameFps = 0, baselineFps = 0;
  double gameCpu = 0, baselineCpu = 0;
};

// The sides take turns in short blocks, so that a machine whose load
// changes during the run slows both alike; the median block counts.
Result Measure(Game& game, Surface& surface, int rounds, int framesPerBlock) {
  surface.viewer->MakeCurrent();
  scene::LayoutScreen(game.kitchen.Objects, surface.width, surface.height);
  const std::function<void()> sides[] = {[&] { GameFrame(game, surface); },
                                         [&] { BaselineFrame(game, surface); }};
  RemakeBaseline(game, surface);
  for (const auto& side : sides) TimeBlock(side, 10);  // warm up: uploads, shader variants
  std::vector<double> fps[2], cpu[2];
  for (int round = 0; round < rounds; ++round) {
    for (int side = 0; side < 2; ++side) {
      if (side == 1) RemakeBaseline(game, surface);
      const Block block = TimeBlock(sides[side], framesPerBlock);
      fps[side].push_back(block.fps);
      cpu[side].push_back(block.cpuPerFrame);
    }
  }
  return {Median(fps[0]), Median(fps[1]), Median(cpu[0]), Median(cpu[1])};
}

// Seconds of one cadencer step without drawing (both sides pay it).
double StepSeconds(Game& game) {
  constexpr int kSteps = 2000;
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kSteps; ++i) game.Step();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / kSteps;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string dataFile = argc > 1 ? argv[1] : PP_DEFAULT_GAMEDATA;
  const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 15;
  try {
    platform::Platform platform(platform::VideoDriver::Offscreen);
    auto game = std::make_unique<Game>();
    LoadGame(*game, dataFile);
    std::vector<Surface> surfaces;
    for (const auto& [width, height] : {std::pair{640, 480}, std::pair{800, 600}}) {
      platform::WindowSettings settings;
      settings.clientWidth = width;
      settings.clientHeight = height;
      settings.format.vsync = false;
      Surface surface(width, height, std::make_unique<platform::WindowViewer>(platform, settings));
      surface.drawer = std::make_unique<display::GameDrawing>(game->kitchen.Objects,
                                                               render::ShadeModel::Smooth);
      surfaces.push_back(std::move(surface));
    }
    const platform::WindowViewer& first = *surfaces.front().viewer;
    game->kitchen.State.SoftwareRendering = first.SoftwareRendering();
    EnterMenu(*game);
    std::printf("GL renderer: %s\n", first.RendererName().c_str());

    std::printf("\nmenu flight, median of %d blocks of 30 frames a side\n", rounds);
    std::printf("%-9s %10s %10s %8s %10s\n", "viewport", "game", "baseline", "ratio", "cpu ratio");
    for (Surface& surface : surfaces) {
      const glm::vec3 eyeBefore = CurrentView(*game, surface).eyePosition;
      const Result result = Measure(*game, surface, rounds, 30);
      const float travelled = glm::distance(eyeBefore, CurrentView(*game, surface).eyePosition);
      // The ratio of frame times: how much longer the game takes per frame.
      // The processor-time ratio counts the work alone, whatever else the
      // machine runs meanwhile.
      std::printf("%4dx%-4d %8.1f/s %8.1f/s %8.2f %10.2f   (baseline %zu triangles; the eye "
                  "ended %.0f units from where it began)\n",
                  surface.width, surface.height, result.gameFps, result.baselineFps,
                  result.baselineFps / result.gameFps, result.gameCpu / result.baselineCpu,
                  surface.baseline->Triangles(), travelled);
    }
    std::printf("one cadencer step without drawing (in both sides' frames): %.1f us\n",
                StepSeconds(*game) * 1e6);
    std::printf("aim: at least 120 FPS at 800x600, ratio at most 1.20\n");
    surfaces.clear();  // the contexts go before the platform
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "pp_bench_game_flight: %s\n", failure.what());
    return 1;
  }
  return 0;
}
