// The game as the benchmarks in this folder run it: the data module on a
// manual clock stepped 1/60 s a frame, its keys from a function the
// benchmark sets (the play-test bot, or nothing), loaded from the real data
// file, with no sound and no window of its own.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>

#include "pp/assets/game_data_file.h"
#include "pp/frame/kitchen.h"
#include "pp/frame/lang_set.h"

namespace pp::bench {

inline constexpr double kFrameStep = 1.0 / 60.0;

class BenchHost final : public frame::GameHost {
 public:
  // This frame's keys; none when unset.
  std::function<play::InputSnapshot()> Input;

  play::InputSnapshot ReadInput() override { return Input ? Input() : play::InputSnapshot{}; }
  void PlaySample(play::TSample) override {}
  void StartMusic() override {}
  void CloseDisplay() override {}
  void HideCursor() override {}
  std::string TakeFrameRateText() override { return {}; }
};

struct BenchGame {
  BenchHost host;
  engine::ManualClock clock;
  frame::TKitchen kitchen{host, clock, 1};

  // One frame as the program runs it: the scene's behaviours, then the
  // frame driver with this frame's keys.
  void Frame() {
    clock.Advance(kFrameStep);
    kitchen.Cadencer.Progress();
  }

  // Frames until `done` holds; throws after `seconds` of game time.
  template <class Done>
  void PlayUntil(Done done, double seconds, const char* what) {
    for (double t = 0; t < seconds; t += kFrameStep) {
      if (done()) return;
      Frame();
    }
    throw std::runtime_error(std::string("the game did not reach ") + what);
  }
};

// English texts and the scene from the data file, as the program loads
// them; then the cadencer runs.
inline void LoadAndStart(BenchGame& game, const std::string& dataFile) {
  frame::LoadLangSet(game.kitchen.LangSet, frame::kLanguageEnglish);
  {
    assets::GameDataFile data(dataFile, true);
    const scene::LoadReport report = game.kitchen.LoadScene(
        [&](const std::string& name) { return data.OpenAssetStream(name); }, true);
    if (!report.Complete()) throw std::runtime_error(dataFile + ": " + report.Problems.front());
  }
  game.kitchen.Start();
}

// Through the intro until the menu's flight runs on its own.
inline void EnterMenu(BenchGame& game) {
  const play::TStateMachine& state = game.kitchen.State;
  game.PlayUntil([&] { return state.GameState == play::gsMenu && state.Step == 1; }, 60, "its menu");
}

// ENTER in the menu, then frames until `reached` holds.
template <class Reached>
void PlayFromMenu(BenchGame& game, Reached reached) {
  EnterMenu(game);
  const play::TStateMachine& state = game.kitchen.State;
  game.host.Input = [&] {
    play::InputSnapshot keys;
    keys.Enter = state.GameState == play::gsMenu;
    return keys;
  };
  game.PlayUntil(reached, 60, "play");
  game.host.Input = nullptr;
}

// Until the first day's rules play (step 1, the fade-in done).
inline void EnterPlay(BenchGame& game) {
  const play::TStateMachine& state = game.kitchen.State;
  PlayFromMenu(game, [&] { return state.GameState == play::gsPlay && state.Step == 1; });
}

}  // namespace pp::bench
