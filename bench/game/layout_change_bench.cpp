// What a change of the window's size costs the frame that follows it, now
// that the HUD's fonts are made at the size the texts show (the menu font
// rasterised again, the glyph picture resampled, both uploaded): that
// frame against the frames after it at the same size, which make nothing.
// The game's drawing of the menu over the hall, headless on this machine's
// GL (llvmpipe offscreen here), the size going round 320 x 240, 640 x 480,
// 800 x 600 and 1024 x 768; each frame is finished, as a viewer's would be.
//
// Aim: the fonts' share of a layout frame well under the tenth of a second
// a player would notice as a hitch, and nothing in the frames after it.
//
//   build/bin/pp_bench_layout_change [path/to/gamedata.dts [rounds]]
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "pp/assets/game_data_file.h"
#include "pp/bench/timing.h"
#include "pp/display/game_drawing.h"
#include "pp/scene/layout_screen.h"
#include "pp/scene/scene_loading.h"
#include "pp/platform/platform.h"
#include "pp/platform/viewer.h"

namespace {

using namespace pp;

constexpr std::pair<int, int> kSizes[] = {{320, 240}, {640, 480}, {800, 600}, {1024, 768}};
constexpr int kSteadyFrames = 5;

double Milliseconds(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

struct Timings {
  std::vector<double> layoutFrame, steadyFrame;
  std::size_t sizesMade = 0, sizesMadeAfter = 0;
};

}  // namespace

int main(int argc, char** argv) {
  const std::string dataFile = argc > 1 ? argv[1] : PP_DEFAULT_GAMEDATA;
  const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 9;
  try {
    platform::Platform platform(platform::VideoDriver::Offscreen);
    platform::WindowSettings settings;
    settings.clientWidth = 1024;
    settings.clientHeight = 768;
    settings.format.vsync = false;
    platform::WindowViewer viewer(platform, settings);
    scene::KitchenScene kitchen;
    {
      assets::GameDataFile data(dataFile, true);
      scene::LoadKitchenScene(kitchen, [&](const std::string& name) { return data.OpenAssetStream(name); }, {});
    }
    if (!kitchen.FontPicture) throw std::runtime_error("no glyph picture in " + dataFile);
    kitchen.Menu.Visible = true;
    kitchen.MenuText.Text = "Press ENTER to start the game, or ESC to exit";
    display::GameDrawing drawing(kitchen, render::ShadeModel::Smooth, PP_SHIPPED_FONT);
    const auto frame = [&](int width, int height) {
      drawing.Draw(width, height);
      glFinish();
    };
    frame(640, 480);
    frame(640, 480);  // the preparing frame

    std::map<std::pair<int, int>, Timings> timings;
    for (int round = 0; round < rounds; ++round) {
      for (const auto& [width, height] : kSizes) {
        Timings& t = timings[{width, height}];
        scene::LayoutScreen(kitchen, width, height);
        t.layoutFrame.push_back(Milliseconds([&] { frame(width, height); }));
        t.sizesMade += drawing.Renderer().LastFrame().FontSizesMade;
        for (int i = 0; i < kSteadyFrames; ++i) {
          t.steadyFrame.push_back(Milliseconds([&] { frame(width, height); }));
          t.sizesMadeAfter += drawing.Renderer().LastFrame().FontSizesMade;
        }
      }
    }
    std::printf("%-10s %14s %14s %10s %12s %12s\n", "size", "layout frame", "next frames", "extra",
                "sizes made", "made after");
    for (const auto& [width, height] : kSizes) {
      const Timings& t = timings[{width, height}];
      const double layout = bench::Median(t.layoutFrame), steady = bench::Median(t.steadyFrame);
      std::printf("%4dx%-5d %11.2f ms %11.2f ms %7.2f ms %12.1f %12zu\n", width, height, layout, steady,
                  layout - steady, static_cast<double>(t.sizesMade) / rounds, t.sizesMadeAfter);
    }
    std::printf("aim: the extra cost of a layout frame under 100 ms, nothing made after it\n");
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "pp_bench_layout_change: %s\n", failure.what());
    return 1;
  }
  return 0;
}
