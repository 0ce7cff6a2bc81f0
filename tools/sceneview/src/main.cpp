// sceneview: the factory on screen. Loads gamedata.dts the way the game does,
// then flies the camera along the main belt as the menu does, with the help
// text in its frame and a caption in the bitmap font.
//
//   sceneview                          a window; flies until Escape
//   sceneview --frames N --out DIR     N frames spread over one flight, drawn
//                                      headless and saved as DIR/frame_NNN.png
//   options: --data FILE (default: gamedata.dts beside the program),
//            --size WxH (default 640x480), --flat, --no-texture-filter,
//            --walkway: the player's view from the walkway instead of the
//            flight (the frames turn once around; the window walks with the
//            arrow keys)
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>

#include "pp/engine/cadencer.h"
#include "pp/engine/random.h"
#include "pp/assets/game_data_file.h"
#include "pp/frame/lang_set.h"
#include "pp/frame/menu_flight.h"
#include "pp/scene/walkway_view.h"
#include "pp/scene/layout_screen.h"
#include "pp/scene/scene_loading.h"
#include "pp/platform/platform.h"
#include "pp/platform/screenshot.h"
#include "pp/platform/viewer.h"
#include "pp/display/game_drawing.h"
#include "pp/codepage/windows1252.h"

namespace pp::sceneview {
namespace {

struct Options {
  int frames = 0;  // 0: interactive
  std::string outDir;
  std::string dataFile;
  int width = 640;
  int height = 480;
  bool flat = false;
  bool textureFilter = true;
  bool walkway = false;
};

constexpr const char* kUsage =
    "usage: sceneview [--frames N --out DIR] [--data FILE] [--size WxH] [--flat] "
    "[--no-texture-filter] [--walkway]\n";

std::string ProgramFolder() {
  char* base = SDL_GetBasePath();
  std::string folder = base ? base : "./";
  SDL_free(base);
  return folder;
}

// Parses the command line; a message for the user when it is wrong.
std::optional<Options> ParseOptions(int argc, char** argv, std::string& error) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--frames" && hasValue) {
      try {
        options.frames = std::stoi(argv[++i]);
      } catch (const std::exception&) {
        options.frames = -1;
      }
      if (options.frames < 1 || options.frames > 10000) {
        error = "--frames wants a number from 1 to 10000";
        return std::nullopt;
      }
    } else if (arg == "--out" && hasValue) {
      options.outDir = argv[++i];
    } else if (arg == "--data" && hasValue) {
      options.dataFile = argv[++i];
    } else if (arg == "--size" && hasValue) {
      if (std::sscanf(argv[++i], "%dx%d", &options.width, &options.height) != 2 ||
          options.width < 16 || options.height < 16 || options.width > 8192 ||
          options.height > 8192) {
        error = "--size wants WIDTHxHEIGHT, for example 800x600";
        return std::nullopt;
      }
    } else if (arg == "--flat") {
      options.flat = true;
    } else if (arg == "--no-texture-filter") {
      options.textureFilter = false;
    } else if (arg == "--walkway") {
      options.walkway = true;
    } else {
      error = "unknown or incomplete option " + arg;
      return std::nullopt;
    }
  }
  if ((options.frames > 0) != !options.outDir.empty()) {
    error = "--frames and --out go together";
    return std::nullopt;
  }
  if (options.dataFile.empty()) options.dataFile = ProgramFolder() + "gamedata.dts";
  return options;
}

void LoadScene(scene::KitchenScene& kitchen, const Options& options) {
  if (!std::filesystem::is_regular_file(options.dataFile)) {
    throw std::runtime_error("no game data file at " + options.dataFile);
  }
  // The data file is open only while the scene loads, as in the game.
  assets::GameDataFile data(options.dataFile, true);
  const scene::LoadReport report = scene::LoadKitchenScene(
      kitchen, [&](const std::string& name) { return data.OpenAssetStream(name); },
      {.TextureFilterOn = options.textureFilter});
  for (const std::string& problem : report.Problems) {
    std::fprintf(stderr, "sceneview: %s\n", problem.c_str());
  }
}

// The menu's help text, in English, as the game shows it.
std::string HelpText() {
  frame::TLangSet texts;
  frame::LoadLangSet(texts, frame::kLanguageEnglish);
  return codepage::Windows1252ToUtf8(texts.HelpText);
}

// One menu frame of the game's flight.
void FlyMenu(scene::KitchenScene& kitchen, double deltaTime, engine::RandomGenerator& random) {
  if (frame::MenuFlightArrived(kitchen)) frame::RestartMenuFlight(kitchen);
  frame::AnimateMenu(kitchen, deltaTime, random);
}

// The caption in the bitmap font, which has glyphs for digits and capitals
// only: the flight's clock, or the player's heading on the walkway.
void ShowCaption(scene::KitchenScene& kitchen, const Options& options, double flightSeconds) {
  kitchen.Score.Visible = true;
  kitchen.Score.Text =
      options.walkway
          ? "HEADING " + std::to_string(static_cast<int>(kitchen.Navigator.CurrentHAngle() + 0.5f))
          : "FLIGHT " + std::to_string(static_cast<int>(flightSeconds));
}

void Draw(display::GameDrawing& drawing, const platform::Viewer& viewer) {
  drawing.Draw(viewer.ClientWidth(), viewer.ClientHeight());
}

// Advances the scene in steps no longer than the cadencer's, as the game
// would at a steady 20 frames a second.
void Advance(scene::KitchenScene& kitchen, double seconds, engine::RandomGenerator& random) {
  constexpr double kStep = 0.05;
  while (seconds > 1e-9) {
    const double step = std::min(kStep, seconds);
    kitchen.Scene.DoProgress(step);
    FlyMenu(kitchen, step, random);
    seconds -= step;
  }
}

int SaveFrames(platform::WindowViewer& viewer, display::GameDrawing& drawing,
               scene::KitchenScene& kitchen, const Options& options) {
  engine::RandomGenerator random(1);
  std::filesystem::create_directories(options.outDir);
  const double flight =
      options.walkway ? 0.0 : frame::TravelTime(kitchen.PlayerEye.GetMovement()->Paths(0));
  double now = 0.0;
  for (int i = 0; i < options.frames; ++i) {
    if (options.walkway) {
      if (i > 0) kitchen.Navigator.TurnHorizontal(-360.0f / static_cast<float>(options.frames));
    } else {
      const double at = flight * (i + 0.5) / options.frames;
      Advance(kitchen, at - now, random);
      now = at;
    }
    ShowCaption(kitchen, options, now);
    Draw(drawing, viewer);
    char name[32];
    std::snprintf(name, sizeof name, "frame_%03d.png", i);
    const std::string path = (std::filesystem::path(options.outDir) / name).string();
    platform::SavePng(path, platform::ReadFramebuffer(viewer.ClientWidth(), viewer.ClientHeight()));
    viewer.Present();
    if (options.walkway) {
      std::printf("%s  heading %.0f\n", path.c_str(), kitchen.Navigator.CurrentHAngle());
    } else {
      std::printf("%s  t = %.1f s of %.1f s\n", path.c_str(), now, flight);
    }
  }
  return 0;
}

// On the walkway the arrows walk and turn the player, a little like play.
void Walk(scene::KitchenScene& kitchen, platform::Keyboard& keys, double deltaTime) {
  constexpr float kWalkSpeed = 8.0f;   // units per second
  constexpr float kTurnSpeed = 90.0f;  // degrees per second
  const auto dt = static_cast<float>(deltaTime);
  if (keys.IsDown(platform::Key::Up)) kitchen.Navigator.MoveForward(kWalkSpeed * dt);
  if (keys.IsDown(platform::Key::Down)) kitchen.Navigator.MoveForward(-kWalkSpeed * dt);
  if (keys.IsDown(platform::Key::Left)) kitchen.Navigator.TurnHorizontal(-kTurnSpeed * dt);
  if (keys.IsDown(platform::Key::Right)) kitchen.Navigator.TurnHorizontal(kTurnSpeed * dt);
}

int Fly(platform::Platform& platform, platform::WindowViewer& viewer, display::GameDrawing& drawing,
        scene::KitchenScene& kitchen, const Options& options) {
  bool exitRequested = false;
  engine::SystemClock clock;
  engine::Cadencer cadencer(kitchen.Scene, clock);
  engine::RandomGenerator random(engine::ClockSeed());
  double flightClock = 0.0;
  cadencer.OnProgress = [&](double deltaTime, double) {
    if (platform.Keys().Read(platform::Key::Escape)) exitRequested = true;
    if (options.walkway) Walk(kitchen, platform.Keys(), deltaTime);
    FlyMenu(kitchen, deltaTime, random);
    flightClock += deltaTime;
    ShowCaption(kitchen, options, flightClock);
  };
  platform.SetApplicationEvents({.activate = [&] { cadencer.SetEnabled(true); },
                                 .deactivate = [&] { cadencer.SetEnabled(false); },
                                 .minimize = [&] { cadencer.SetEnabled(false); },
                                 .restore = [&] { cadencer.SetEnabled(true); },
                                 .close = [&] { exitRequested = true; }});
  viewer.Show();
  viewer.HideCursor();
  cadencer.SetEnabled(true);
  platform.RunMainLoop([&] { return exitRequested; }, [&] {
    cadencer.Progress();
    Draw(drawing, viewer);
    viewer.Present();
  });
  return 0;
}

int Run(const Options& options) {
  const bool headless = options.frames > 0;
  platform::Platform platform(headless ? platform::VideoDriver::Offscreen
                                       : platform::VideoDriver::System);
  platform::WindowSettings settings;
  settings.clientWidth = options.width;
  settings.clientHeight = options.height;
  settings.format.vsync = !headless;
  platform::WindowViewer viewer(platform, settings);

  scene::KitchenScene kitchen;
  LoadScene(kitchen, options);

  display::GameDrawing drawing(kitchen,
                              options.flat ? render::ShadeModel::Flat : render::ShadeModel::Smooth);
  viewer.SetLayoutHandler([&](int width, int height) { scene::LayoutScreen(kitchen, width, height); });
  scene::LayoutScreen(kitchen, viewer.ClientWidth(), viewer.ClientHeight());
  if (options.walkway) {
    scene::StartWalkwayView(kitchen);
  } else {
    frame::StartMenuFlight(kitchen);
    kitchen.MenuText.Text = HelpText();
  }
  std::printf("sceneview: %s, %s\n", viewer.RendererName().c_str(),
              viewer.SoftwareRendering() ? "software rendering" : "hardware rendering");
  return headless ? SaveFrames(viewer, drawing, kitchen, options)
                  : Fly(platform, viewer, drawing, kitchen, options);
}

}  // namespace
}  // namespace pp::sceneview

int main(int argc, char** argv) {
  std::string error;
  const std::optional<pp::sceneview::Options> options =
      pp::sceneview::ParseOptions(argc, argv, error);
  if (!options) {
    std::fprintf(stderr, "sceneview: %s\n%s", error.c_str(), pp::sceneview::kUsage);
    return 2;
  }
  try {
    return pp::sceneview::Run(*options);
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "sceneview: %s\n", failure.what());
    return 1;
  }
}
