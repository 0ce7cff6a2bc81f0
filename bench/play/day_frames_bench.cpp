// Frame times of a whole working day played by the play-test bot, drawn at
// 800 x 600 on this machine's GL (llvmpipe offscreen here), against the
// menu flight's frames drawn the same way in the same run: median and
// 99th percentile of each, and their ratios.
//
// Two games in one GL context, each the data module on the real data file
// with the game's drawing (the renderer with its fonts): one flies its menu
// with no key, in the other the bot presses ENTER and plays the first day.
// Each frame is one cadencer step of 1/60 s, the drawing, the present and
// a glFinish, timed together as a player waits for them. The two take
// turns in blocks of 30 frames until the day ends, so a machine whose load
// changes during the run slows both alike; every frame of the day from
// ENTER to the fade at its end counts, and as many of the menu's.
//
// Aim: the day's 99th percentile at most 16.7 ms (one frame at 60 Hz).
//
//   build/bin/pp_bench_play_day_frames [path/to/gamedata.dts]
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
#include "pp/playtest/bot.h"
#include "pp/display/game_drawing.h"
#include "pp/scene/layout_screen.h"
#include "pp/platform/platform.h"
#include "pp/platform/viewer.h"
#include "pp/playtest/report.h"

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

constexpr int kBlockFrames = 30;

platform::WindowSettings Window() {
  platform::WindowSettings settings;
  settings.clientWidth = kWidth;
  settings.clientHeight = kHeight;
  settings.format.vsync = false;
  return settings;
}

// A game with its drawing, in the viewer's context.
class DrawnGame {
 public:
  DrawnGame(platform::WindowViewer& viewer, const std::string& dataFile) : viewer_(viewer) {
    bench::LoadAndStart(game_, dataFile);
    drawing_.emplace(game_.kitchen.Objects, render::ShadeModel::Smooth);
    scene::LayoutScreen(game_.kitchen.Objects, kWidth, kHeight);
    game_.kitchen.State.SoftwareRendering = viewer_.SoftwareRendering();
  }

  BenchGame& Game() { return game_; }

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
  platform::WindowViewer& viewer_;
  BenchGame game_;
  std::optional<display::GameDrawing> drawing_;
};

struct Timings {
  std::vector<double> menu, day;
  int correct = 0, wrong = 0;
};

Timings TakeTurns(DrawnGame& menu, DrawnGame& day) {
  bench::EnterMenu(menu.Game());
  bench::EnterMenu(day.Game());
  for (int i = 0; i < kWarmUpFrames; ++i) {
    menu.Frame();
    day.Frame();
  }

  frame::TKitchen& k = day.Game().kitchen;
  playtest::Bot bot(bench::kFrameStep);
  playtest::PlayRecord record;
  day.Game().host.Input = [&] { return bot.Decide(k); };
  constexpr double kLongestDay = 1200;  // seconds of game time
  Timings timings;
  for (double t = 0; t < kLongestDay;) {
    for (int i = 0; i < kBlockFrames; ++i, t += bench::kFrameStep) {
      record.BeforeFrame(k);
      timings.day.push_back(day.Frame());
      if (record.AfterFrame(k)) {
        timings.correct = record.Correct();
        timings.wrong = record.Wrong();
        return timings;
      }
    }
    for (int i = 0; i < kBlockFrames; ++i) timings.menu.push_back(menu.Frame());
  }
  throw std::runtime_error("the bot did not finish its day");
}

void PrintRow(const char* name, const Figures& f) {
  std::printf("%-10s %7zu %9.2f %9.2f %9.2f\n", name, f.frames, f.median * 1e3, f.p99 * 1e3, f.worst * 1e3);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string dataFile = argc > 1 ? argv[1] : PP_DEFAULT_GAMEDATA;
  try {
    platform::Platform platform(platform::VideoDriver::Offscreen);
    platform::WindowViewer viewer(platform, Window());
    std::printf("GL renderer: %s, %dx%d\n", viewer.RendererName().c_str(), kWidth, kHeight);
    Timings timings;
    {
      // The drawings' GL objects go while their context is still there.
      DrawnGame menu(viewer, dataFile), day(viewer, dataFile);
      timings = TakeTurns(menu, day);
    }
    const Figures menu = FiguresOf(timings.menu);
    const Figures day = FiguresOf(timings.day);

    std::printf("\nframe times in ms (step, drawing, present, glFinish), in turns of %d frames\n",
                kBlockFrames);
    std::printf("%-10s %7s %9s %9s %9s\n", "", "frames", "median", "p99", "worst");
    PrintRow("menu", menu);
    PrintRow("day", day);
    std::printf("ratio day / menu: median %.2f, p99 %.2f\n", day.median / menu.median, day.p99 / menu.p99);
    std::printf("the bot's day: %d correct and %d wrong deliveries, %.0f s of game time\n", timings.correct,
                timings.wrong, static_cast<double>(day.frames) * bench::kFrameStep);
    std::printf("aim: the day's p99 at most 16.7 ms\n");
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "pp_bench_play_day_frames: %s\n", failure.what());
    return 1;
  }
  return 0;
}
