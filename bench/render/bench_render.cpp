// Frames per second of the renderer drawing the whole factory, headless on
// this machine's GL (llvmpipe here), at every size from 320 x 240 (the two
// lower quality levels) to 1920 x 1080, against a baseline that draws the
// same triangles from one buffer in one draw with the renderer's own lit,
// decal-textured program (baseline.h), measured in the same run.
//
// The view is the player's at the start of a day: on the walkway looking at
// the oven and the order boards. The renderer draws every mesh of the
// factory, the belts and the recycler (culling off, so every side draws the
// same triangles) twice: as the game runs it, with the hall's static
// objects merged per material, and mesh by mesh (no static objects named),
// the path the game took before. A last figure shows the merged renderer
// with meshes outside the view skipped, as in play. Each frame is
// presented and finished, as a viewer's would be. The draw calls per frame
// of both renderers stand beside the ratios, and the play HUD's items
// against the calls that draw them.
//
// Aim: at least 60 frames per second at 800 x 600, and the merged renderer
// within 1.05 times the baseline's frame time at every size.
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
#include "pp/scene/layout_screen.h"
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

// How the renderer draws the hall's static objects.
enum class Hall { Merged, MeshByMesh };

void Frame(Surface& surface, Hall hall, bool cull) {
  render::ViewerSettings& settings = surface.drawer->Settings;
  settings.CullOutsideView = cull;
  if (hall == Hall::Merged) {
    settings.StaticObjects = theBench->kitchen.StaticObjects();
  } else {
    settings.StaticObjects.clear();
  }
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
enum class Side { Merged, MeshByMesh, Baseline, MergedCulling };
constexpr Side kSides[] = {Side::Merged, Side::MeshByMesh, Side::Baseline, Side::MergedCulling};
constexpr int kSideCount = 4;

void DrawFrame(Surface& surface, Side side) {
  switch (side) {
    case Side::Merged: Frame(surface, Hall::Merged, false); break;
    case Side::MeshByMesh: Frame(surface, Hall::MeshByMesh, false); break;
    case Side::Baseline: BaselineFrame(surface); break;
    case Side::MergedCulling: Frame(surface, Hall::Merged, true); break;
  }
}

struct Result {
  double fps[kSideCount] = {};
  double cpuPerFrame[kSideCount] = {};
  // Each renderer's frame time over the baseline's, each round's
  // neighbouring blocks compared and the median round taken: a machine
  // whose load changes between rounds then changes both sides of each pair
  // alike. [0] merged, [1] mesh by mesh.
  double ratio[2] = {}, cpuRatio[2] = {};
};

// The sides take turns in short blocks, so that a machine whose load
// changes during the run slows all of them alike; the median block counts.
Result Measure(Surface& surface, int rounds, int framesPerBlock) {
  surface.viewer->MakeCurrent();
  for (Side side : kSides) TimeBlock([&] { DrawFrame(surface, side); }, 10);  // warm up: uploads, shader variants
  std::vector<double> fps[kSideCount], cpu[kSideCount];
  for (int round = 0; round < rounds; ++round) {
    for (Side side : kSides) {
      const Block block = TimeBlock([&] { DrawFrame(surface, side); }, framesPerBlock);
      fps[static_cast<int>(side)].push_back(block.fps);
      cpu[static_cast<int>(side)].push_back(block.cpuPerFrame);
    }
  }
  Result result;
  for (int side = 0; side < kSideCount; ++side) {
    result.fps[side] = Median(fps[side]);
    result.cpuPerFrame[side] = Median(cpu[side]);
  }
  const int baseline = static_cast<int>(Side::Baseline);
  for (const int drawer : {static_cast<int>(Side::Merged), static_cast<int>(Side::MeshByMesh)}) {
    std::vector<double> ratios, cpuRatios;
    for (int round = 0; round < rounds; ++round) {
      ratios.push_back(fps[baseline][round] / fps[drawer][round]);
      cpuRatios.push_back(cpu[drawer][round] / cpu[baseline][round]);
    }
    result.ratio[drawer] = Median(ratios);
    result.cpuRatio[drawer] = Median(cpuRatios);
  }
  return result;
}

// The HUD of play (score, its second line, best score, day, frame rate),
// laid out for the surface, drawn alone: its items against its draw calls.
void PrintPlayHud(Surface& surface) {
  scene::KitchenScene& k = theBench->kitchen;
  surface.viewer->MakeCurrent();
  surface.drawer->AddBitmapFont(scene::kFontName, k.Font, *k.FontPicture);
  scene::LayoutScreen(k, surface.width, surface.height);
  for (engine::HUDText* text : {&k.Score, &k.Score2, &k.BestScore, &k.Day, &k.FPS}) {
    text->Visible = true;
    text->Text = "12345";
  }
  surface.drawer->Render(k.Scene, nullptr, surface.width, surface.height);
  std::printf("play HUD at %s: %zu items in %zu draw calls (one per item before)\n",
              surface.Size().c_str(), surface.drawer->LastFrame().HudItems,
              surface.drawer->LastFrame().DrawCalls);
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

  std::printf("\n%-10s %9s | %-32s | %-32s | %9s | %9s\n", "", "", "merged hall", "mesh by mesh (before)",
              "baseline", "merged,");
  std::printf("%-10s %9s | %8s %7s %6s %9s | %8s %7s %6s %9s | %9s | %9s\n", "viewport", "triangles",
              "frames", "ratio", "cpu", "draws", "frames", "ratio", "cpu", "draws", "frames", "culling");
  for (Surface& surface : theBench->surfaces) {
    const Result result = Measure(surface, rounds, 12);
    std::size_t draws[2] = {}, triangles = 0;
    for (const Hall hall : {Hall::Merged, Hall::MeshByMesh}) {
      Frame(surface, hall, false);
      draws[static_cast<int>(hall)] = surface.drawer->LastFrame().DrawCalls;
      triangles = surface.drawer->LastFrame().Triangles;
    }
    // The ratio of frame times: how much longer a renderer takes per frame
    // than the baseline. The processor-time ratio counts the work alone,
    // whatever else the machine runs meanwhile.
    std::printf("%-10s %9zu | %6.1f/s %7.3f %6.2f %9zu | %6.1f/s %7.3f %6.2f %9zu | %7.1f/s | %7.1f/s\n",
                surface.Size().c_str(), triangles, result.fps[0], result.ratio[0],
                result.cpuRatio[0], draws[0], result.fps[1], result.ratio[1], result.cpuRatio[1],
                draws[1], result.fps[2], result.fps[3]);
  }
  std::printf("baseline: %zu triangles in one draw; ratio: frame time over the baseline's\n",
              theBench->surfaces.front().baseline->Triangles());
  std::printf("aim: at least 60 FPS at 800x600, merged ratio at most 1.05 at every size\n");
  PrintPlayHud(theBench->surfaces[1]);
  return 0;  // the surfaces (and their contexts) go before the platform
}
