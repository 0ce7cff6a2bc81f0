// Frames per second of the renderer drawing the whole factory, headless on
// this machine's GL (llvmpipe here), at every size from 320 x 240 (the two
// lower quality levels) to 1920 x 1080, against a baseline that draws the
// same triangles from one buffer in one draw with the renderer's own lit,
// decal-textured program (baseline.h), measured in the same run.
//
// The view is the player's at the start of a day: on the walkway looking at
// the oven and the order boards. The renderer draws every mesh of the
// factory, the belts and the recycler (culling off, so both sides draw the
// same triangles); a third figure shows the renderer as the game runs it,
// with meshes outside the view skipped. Each frame is presented and
// finished, as a viewer's would be.
//
// Aim: at least 60 frames per second at 800 x 600, and the renderer within
// 1.2 times the baseline's frame time at every size.
//
//   build/bin/pp_bench_render [path/to/gamedata.dts [rounds]]
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "pp/bench/baseline.h"
#include "pp/bench/timing.h"
#include "pp/bench/surface.h"
#include "pp/assets/game_data_file.h"
#include "pp/scene/walkway_view.h"
#include "pp/scene/scene_loading.h"
#include "pp/platform/platform.h"
#include "pp/platform/viewer.h"
#include "pp/render/renderer.h"
#include "pp/render/view.h"

namespace {

using namespace pp;
using pp::bench::Baseline;
using pp::bench::BenchSurface;
using pp::bench::Block;
using pp::bench::LargestTextured;
using pp::bench::Median;
using pp::bench::TimeBlock;

using Surface = BenchSurface<render::Renderer>;

struct Bench {
  platform::Platform platform{platform::VideoDriver::Offscreen};
  scene::KitchenScene kitchen;
  std::vector<Surface> surfaces;
};

// The benchmark's scene and surfaces, made once in main.
Bench* theBench = nullptr;

void Frame(Surface& surface, bool cull) {
  surface.drawer->Settings.CullOutsideView = cull;
  surface.drawer->Render(theBench->kitchen.Scene, &theBench->kitchen.Camera, surface.width,
                           surface.height);
  surface.viewer->Present();
  glFinish();
}

void BaselineFrame(Surface& surface) {
  const render::ViewSetup view =
      render::ComputeView(theBench->kitchen.Camera, surface.width, surface.height);
  surface.baseline->Draw(view.view, view.projection, surface.width, surface.height);
  surface.viewer->Present();
  glFinish();
}

// What one side of the comparison draws in a frame.
enum class Side { Renderer, Baseline, RendererCulling };
constexpr Side kSides[] = {Side::Renderer, Side::Baseline, Side::RendererCulling};

void DrawFrame(Surface& surface, Side side) {
  switch (side) {
    case Side::Renderer: Frame(surface, false); break;
    case Side::Baseline: BaselineFrame(surface); break;
    case Side::RendererCulling: Frame(surface, true); break;
  }
}

struct Result {
  double fps[3] = {};
  double cpuPerFrame[3] = {};
  // The renderer's frame time over the baseline's, each round's pair of
  // neighbouring blocks compared and the median pair taken: a machine whose
  // load changes between rounds then changes both sides of each pair alike.
  double ratio = 0, cpuRatio = 0;
};

// The sides take turns in short blocks, so that a machine whose load
// changes during the run slows all of them alike; the median block counts.
Result Measure(Surface& surface, int rounds, int framesPerBlock) {
  surface.viewer->MakeCurrent();
  for (Side side : kSides) TimeBlock([&] { DrawFrame(surface, side); }, 10);  // warm up: uploads, shader variants
  std::vector<double> fps[3], cpu[3];
  for (int round = 0; round < rounds; ++round) {
    for (Side side : kSides) {
      const Block block = TimeBlock([&] { DrawFrame(surface, side); }, framesPerBlock);
      fps[static_cast<int>(side)].push_back(block.fps);
      cpu[static_cast<int>(side)].push_back(block.cpuPerFrame);
    }
  }
  Result result;
  for (int side = 0; side < 3; ++side) {
    result.fps[side] = Median(fps[side]);
    result.cpuPerFrame[side] = Median(cpu[side]);
  }
  std::vector<double> ratios, cpuRatios;
  for (int round = 0; round < rounds; ++round) {
    ratios.push_back(fps[1][round] / fps[0][round]);
    cpuRatios.push_back(cpu[0][round] / cpu[1][round]);
  }
  result.ratio = Median(ratios);
  result.cpuRatio = Median(cpuRatios);
  return result;
}

void LoadFactory(const std::string& dataFile) {
  assets::GameDataFile data(dataFile, true);
  const scene::LoadReport report = scene::LoadKitchenScene(
      theBench->kitchen, [&](const std::string& name) { return data.OpenAssetStream(name); }, {});
  for (const std::string& problem : report.Problems) {
    std::fprintf(stderr, "pp_bench_render: %s\n", problem.c_str());
  }
  if (theBench->kitchen.Factory.MeshObjects.Count() == 0) {
    throw std::runtime_error("no factory in " + dataFile);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const std::string dataFile = argc > 1 ? argv[1] : PP_DEFAULT_GAMEDATA;
  const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 15;
  std::unique_ptr<Bench> owner;
  try {
    owner = std::make_unique<Bench>();
    theBench = owner.get();
    LoadFactory(dataFile);
    // The player at the start of a day, on the walkway, facing the back wall.
    scene::StartWalkwayView(theBench->kitchen);
    for (const auto& [width, height] :
         {std::pair{320, 240}, std::pair{640, 480}, std::pair{800, 600}, std::pair{1024, 768},
          std::pair{1280, 720}, std::pair{1600, 900}, std::pair{1920, 1080}}) {
      platform::WindowSettings settings;
      settings.clientWidth = width;
      settings.clientHeight = height;
      settings.format.vsync = false;
      Surface surface(width, height,
                      std::make_unique<platform::WindowViewer>(theBench->platform, settings));
      surface.drawer = std::make_unique<render::Renderer>();
      const engine::Material& material = LargestTextured(theBench->kitchen.Materials);
      const glm::vec3 eye = render::ComputeView(theBench->kitchen.Camera, width, height).eyePosition;
      surface.baseline =
          std::make_unique<Baseline>(theBench->kitchen.Scene, eye, material, *material.Texture.Image);
      theBench->surfaces.push_back(std::move(surface));
    }
    std::printf("GL renderer: %s\n", theBench->surfaces.front().viewer->RendererName().c_str());
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "pp_bench_render: %s\n", failure.what());
    return 1;
  }

  std::printf("\n%-10s %10s %10s %10s %8s %10s %16s\n", "viewport", "triangles", "renderer",
              "baseline", "ratio", "cpu ratio", "with culling");
  for (Surface& surface : theBench->surfaces) {
    const Result result = Measure(surface, rounds, 12);
    surface.drawer->Settings.CullOutsideView = false;
    Frame(surface, false);
    const std::size_t drawn = surface.drawer->LastFrame().Triangles;
    const std::size_t draws = surface.drawer->LastFrame().DrawCalls;
    // The ratio of frame times: how much longer the renderer takes per frame.
    // The processor-time ratio counts the work alone, whatever else the
    // machine runs meanwhile.
    std::printf("%-10s %10zu %8.1f/s %8.1f/s %8.2f %10.2f %14.1f/s   (%zu draw calls, baseline %zu triangles)\n",
                surface.Size().c_str(), drawn, result.fps[0], result.fps[1],
                result.ratio, result.cpuRatio,
                result.fps[2], draws, surface.baseline->Triangles());
  }
  std::printf("aim: at least 60 FPS at 800x600, ratio at most 1.20 at every size\n");
  return 0;  // the surfaces (and their contexts) go before the platform
}
