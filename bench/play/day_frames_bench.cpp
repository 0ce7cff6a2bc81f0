// Frame times of a whole working day played by the play-test bot, drawn at
// 800 x 600 on this machine's GL (llvmpipe offscreen here), against the
// menu flight's frames drawn the same way in the same run: median and
// 99th percentile of each, and their ratios.
//
// One game does both: the data module on the real data file with the
// game's drawing (the renderer with its fonts). Each frame is one cadencer
// step of 1/60 s, the drawing, the present and a glFinish, timed together
// as a player waits for them. First the menu's flight, with no key, for
// `menu seconds`; then the bot presses ENTER and plays the first day, and
// every frame from the day's caption to the fade at its end counts.
//
// The menu frames come first and the day's after, so a machine whose load
// changes during the run shows in the ratio; run it on a quiet machine.
//
// Aim: the day's 99th percentile at most 16.7 ms (one frame at 60 Hz).
//
//   build/bin/pp_bench_play_day_frames [path/to/gamedata.dts [menu seconds]]
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench_game.h"
#include "bot.h"
#include "pp/display/game_drawing.h"
#include "pp/kitchen/layout_screen.h"
#include "pp/platform/platform.h"
#include "pp/platform/viewer.h"
#include "report.h"

namespace {

using namespace pp;
using bench::BenchGame;

constexpr int kWidth = 800;
constexpr int kHeight = 600;
constexpr int kWarmUpFrames = 30;  // texture uploads, shader variants

struct Figures {
  std::size_t frames = 0;
  double median = 0, p99 = 0, worst = 0;  // seconds
};

// Nearest rank: the smallest time at least that share of frames do not
// exceed.
double Percentile(const std::vector<double>& sorted, double share) {
  const auto rank = static_cast<std::size_t>(std::ceil(share * static_cast<double>(sorted.size())));
  return sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1];
}

Figures FiguresOf(std::vector<double> times) {
  if (times.empty()) throw std::runtime_error("no frames were timed");
  std::sort(times.begin(), times.end());
  return {times.size(), Percentile(times, 0.5), Percentile(times, 0.99), times.back()};
}

class DrawnGame {
 public:
  DrawnGame(platform::Platform& platform, const std::string& dataFile)
      : viewer_(platform, [] {
          platform::WindowSettings settings;
          settings.clientWidth = kWidth;
          settings.clientHeight = kHeight;
          settings.format.vsync = false;
          return settings;
        }()) {
    bench::LoadAndStart(game_, dataFile);
    drawing_.emplace(game_.kitchen.Objects, render::ShadeModel::Smooth);
    kitchen::LayoutScreen(game_.kitchen.Objects, kWidth, kHeight);
    game_.kitchen.State.SoftwareRendering = viewer_.SoftwareRendering();
  }
  // The drawing's GL objects go while their context is still there.
  ~DrawnGame() { drawing_.reset(); }

  BenchGame& Game() { return game_; }
  const std::string& Renderer() const { return viewer_.RendererName(); }

  // Seconds of one frame: the step, the drawing, the present.
  double Frame() {
    const auto start = std::chrono::steady_clock::now();
    game_.Frame();
    drawing_->Draw(kWidth, kHeight);
    viewer_.Present();
    glFinish();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }

 private:
  platform::WindowViewer viewer_;
  BenchGame game_;
  std::optional<display::GameDrawing> drawing_;
};

std::vector<double> MenuFrames(DrawnGame& drawn, double seconds) {
  bench::EnterMenu(drawn.Game());
  for (int i = 0; i < kWarmUpFrames; ++i) drawn.Frame();
  std::vector<double> times;
  for (double t = 0; t < seconds; t += bench::kFrameStep) times.push_back(drawn.Frame());
  return times;
}

// From ENTER in the menu to the fade at the first day's end (or a lost
// game's caption); the frames of the day's caption and play count.
std::vector<double> DayFrames(DrawnGame& drawn, int& correct, int& wrong) {
  game::TKitchen& k = drawn.Game().kitchen;
  playtest::Bot bot(bench::kFrameStep);
  playtest::PlayRecord record;
  drawn.Game().host.Input = [&] { return bot.Decide(k); };
  constexpr double kLongestDay = 1200;  // seconds of game time
  std::vector<double> times;
  bool begun = false;
  for (double t = 0; t < kLongestDay; t += bench::kFrameStep) {
    record.BeforeFrame(k);
    const double seconds = drawn.Frame();
    const bool ended = record.AfterFrame(k);
    begun = begun || k.State.GameState != play::gsMenu;
    if (begun) times.push_back(seconds);
    if (ended) {
      correct = record.Correct();
      wrong = record.Wrong();
      return times;
    }
  }
  throw std::runtime_error("the bot did not finish its day");
}

void PrintRow(const char* name, const Figures& f) {
  std::printf("%-10s %7zu %9.2f %9.2f %9.2f\n", name, f.frames, f.median * 1e3, f.p99 * 1e3, f.worst * 1e3);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string dataFile = argc > 1 ? argv[1] : PP_DEFAULT_GAMEDATA;
  const double menuSeconds = argc > 2 ? std::max(1.0, std::atof(argv[2])) : 20.0;
  try {
    platform::Platform platform(platform::VideoDriver::Offscreen);
    DrawnGame drawn(platform, dataFile);
    std::printf("GL renderer: %s, %dx%d\n", drawn.Renderer().c_str(), kWidth, kHeight);
    const Figures menu = FiguresOf(MenuFrames(drawn, menuSeconds));
    int correct = 0, wrong = 0;
    const Figures day = FiguresOf(DayFrames(drawn, correct, wrong));

    std::printf("\nframe times in ms (step, drawing, present, glFinish)\n");
    std::printf("%-10s %7s %9s %9s %9s\n", "", "frames", "median", "p99", "worst");
    PrintRow("menu", menu);
    PrintRow("day", day);
    std::printf("ratio day / menu: median %.2f, p99 %.2f\n", day.median / menu.median, day.p99 / menu.p99);
    std::printf("the bot's day: %d correct and %d wrong deliveries, %.0f s of game time\n", correct, wrong,
                static_cast<double>(day.frames) * bench::kFrameStep);
    std::printf("aim: the day's p99 at most 16.7 ms\n");
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "pp_bench_play_day_frames: %s\n", failure.what());
    return 1;
  }
  return 0;
}
