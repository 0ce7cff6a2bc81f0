// hall_shots: the screenshots of docs/screenshots. Draws the hall headless
// from the built data file at each of the settings tool's three quality
// levels (its "Graphic level 1" to "3"), in each of the views of
// hall_views.h, and saves DIR/level<N>-<view>.png.
//
//   hall_shots [DATAFILE] DIR
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "hall_views.h"
#include "pp/platform/platform.h"
#include "pp/platform/screenshot.h"
#include "pp/platform/viewer.h"
#include "pp/render/renderer.h"

using namespace pp;

// With two arguments the first is the data file; with one, the data file is PP_GAMEDATA_FILE and
// the only argument is DIR.
int main(int argc, char** argv) {
  // A wrong argument count returns 2, which keeps it apart from the 1 returned when drawing or
  // saving fails.
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: hall_shots [DATAFILE] DIR\n");
    return 2;
  }
  const std::string dataFile = argc == 3 ? argv[1] : PP_GAMEDATA_FILE;
  const std::filesystem::path out = argv[argc - 1];
  try {
    std::filesystem::create_directories(out);
    // One offscreen platform serves all three levels, and each level opens its own viewer sized to
    // its resolution with vsync off.
    platform::Platform platform{platform::VideoDriver::Offscreen};
    for (int level = 0; level < 3; ++level) {
      const scene::views::Quality quality = scene::views::QualityLevel(level);
      platform::WindowSettings settings;
      settings.clientWidth = quality.width;
      settings.clientHeight = quality.height;
      settings.format.vsync = false;
      platform::WindowViewer viewer(platform, settings);
      for (scene::views::View view : scene::views::kViews) {
        // Each view gets a fresh scene loaded again from the file, so the burgers and lane
        // ingredients set out for one view never show in the next.
        scene::KitchenScene kitchen;
        // Load problems are printed but do not stop the run, so the shot is still taken.
        for (const std::string& problem : scene::views::LoadHall(kitchen, dataFile, quality).Problems)
          std::fprintf(stderr, "hall_shots: %s\n", problem.c_str());
        scene::views::ShowView(kitchen, quality, view);
        render::Renderer renderer;
        renderer.Settings.Shading = quality.flat ? render::ShadeModel::Flat : render::ShadeModel::Smooth;
        renderer.Render(kitchen.Scene, &kitchen.Camera, quality.width, quality.height);
        // Level index 0 with View::Boards gives "level1-boards.png".
        const std::filesystem::path file =
            out / ("level" + std::to_string(level + 1) + "-" + scene::views::ViewName(view) + ".png");
        platform::SavePng(file.string(), platform::ReadFramebuffer(quality.width, quality.height));
        std::printf("%s\n", file.string().c_str());
      }
    }
  } catch (const std::exception& failure) {
    // Any exception ends the run with code 1, and the pictures already saved are kept.
    std::fprintf(stderr, "hall_shots: %s\n", failure.what());
    return 1;
  }
  return 0;
}
