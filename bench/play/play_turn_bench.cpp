// One frame of the rules of play (TKitchenPlay::PlayTurn) at full load:
// twelve burgers riding the main belt, a thirteenth in the player's hands,
// an ingredient falling off its lane and three orders open; against the
// same loop on an empty kitchen (no burger, ingredient or order), in the
// same run. Aim: the full frame under 20 us.
//
// Both kitchens are the game's own data module on the real data file,
// brought to their state by play: ENTER in the menu, then the first day's
// rules with two of its figures changed (thirteen burgers, two seconds
// apart, where the day has four). The full kitchen is played without keys
// until every burger rides and an unwanted ingredient starts to fall; then
// the play-test bot plays until it carries a closed burger.
//
// Trade-off: the rules never feed a lane while a burger is carried, and a
// fall lasts about a second, so a falling ingredient and a carried burger
// do not meet in a game. They meet here because, from the start of that
// fall on, frames are the rules' half of the cadencer's step alone, as the
// measured frames are: the scene's behaviours (the belt's paths, the
// fall's path) stand still, the rules (walking, the lanes, placing,
// orders) run. The measured frames press no key, so the state they start
// from is the state they keep; the full load is checked again afterwards.
//
//   build/bin/pp_bench_play_turn [--benchmark_* options]
//   (PP_GAMEDATA=path/to/gamedata.dts to use another data file)
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <limits>
#include <map>
#include <memory>
#include <string>

#include "bench_game.h"
#include "pp/playtest/bot.h"
#include "pp/playtest/report.h"
#include "pp/bench/collecting_reporter.h"
#include "play_data_access.h"

namespace {

using namespace pp;
using bench::BenchGame;
using bench::kFrameStep;

constexpr int kBurgersOnBelt = 12;
constexpr int kOrderSlots = 3;

std::string DataFile() {
  const char* path = std::getenv("PP_GAMEDATA");
  return path ? path : PP_DEFAULT_GAMEDATA;
}

bool RidesBelt(const frame::TKitchen& k, const play::TBurguer& burger) {
  const engine::Movement* movement = burger.GetMovement();
  return burger.Parent() == &k.Objects.Scene.Objects() && movement != nullptr && movement->PathCount() > 0 &&
         movement->Paths(0).InTravel();
}

struct Load {
  int burgersOnBelt = 0;
  bool burgerCarried = false;
  bool ingredientFalling = false;
  int ordersOpen = 0;

  bool Full() const {
    return burgersOnBelt == kBurgersOnBelt && burgerCarried && ingredientFalling && ordersOpen == kOrderSlots;
  }
  bool Empty() const { return burgersOnBelt == 0 && !burgerCarried && !ingredientFalling && ordersOpen == 0; }
};

Load LoadOf(const frame::TKitchen& k) {
  Load load;
  for (const play::TBurguer* burger : k.Play.View().Burgers) load.burgersOnBelt += RidesBelt(k, *burger) ? 1 : 0;
  load.burgerCarried = playtest::CarriedBurger(k) != nullptr;
  for (const play::TActiveIngredient* ingredient : k.Play.View().Ingredients) {
    load.ingredientFalling = load.ingredientFalling || ingredient->State == play::stFalling;
  }
  for (const play::TOrder& order : k.Play.View().Orders) load.ordersOpen += order.Active ? 1 : 0;
  return load;
}

// The rules' half of a frame: what the measured loop runs.
void RulesFrame(frame::TKitchen& k, const play::InputSnapshot& keys) { k.Play.PlayTurn(kFrameStep, keys); }

std::unique_ptr<BenchGame> FullKitchen() {
  auto game = std::make_unique<BenchGame>();
  bench::LoadAndStart(*game, DataFile());
  bench::EnterPlay(*game);
  frame::TKitchen& k = game->kitchen;
  play::TPlayData& data = play::TPlayDataAccess::Of(k.Play);
  data.BurgersLeft = kBurgersOnBelt + 1 - static_cast<int>(data.Burgers.size());
  data.BurgerIntervalMin = data.BurgerIntervalMax = 2;

  const auto everyBurgerRides = [&] {
    int riding = 0;
    for (const play::TBurguer* burger : k.Play.View().Burgers) riding += RidesBelt(k, *burger) ? 1 : 0;
    return k.Play.View().BurgersLeft == 0 && riding == kBurgersOnBelt + 1;
  };
  game->PlayUntil([&] { return everyBurgerRides() && LoadOf(k).ingredientFalling; }, 120,
                  "every burger on the belt and an ingredient falling");

  playtest::Bot bot(kFrameStep);
  for (double t = 0; playtest::CarriedBurger(k) == nullptr; t += kFrameStep) {
    if (t > 600) throw std::runtime_error("the bot did not take a closed burger");
    RulesFrame(k, bot.Decide(k));
  }
  // The frame that took the burger was the bot's last: the player stands.
  for (int i = 0; i < 10; ++i) RulesFrame(k, {});
  const Load load = LoadOf(k);
  if (!load.Full()) throw std::runtime_error("the kitchen is not at full load");
  std::printf("full load: %d burgers on the belt, one carried, %zu ingredients listed (stacked, loose, falling), "
              "%d orders open\n", load.burgersOnBelt, k.Play.View().Ingredients.size(), load.ordersOpen);
  return game;
}

// The first frame of the day, with the day's burgers and orders held off.
std::unique_ptr<BenchGame> EmptyKitchen() {
  auto game = std::make_unique<BenchGame>();
  bench::LoadAndStart(*game, DataFile());
  frame::TKitchen& k = game->kitchen;
  bench::PlayFromMenu(*game, [&] { return k.State.GameState == play::gsPlay; });
  play::TPlayData& data = play::TPlayDataAccess::Of(k.Play);
  data.BurgerTimer = std::numeric_limits<double>::infinity();
  data.OrdersLeft = 0;
  for (int i = 0; i < 10; ++i) RulesFrame(k, {});
  if (!LoadOf(k).Empty()) throw std::runtime_error("the empty kitchen is not empty");
  return game;
}

void RunFrames(benchmark::State& state, frame::TKitchen& k, bool (Load::*expected)() const) {
  for (auto _ : state) {
    RulesFrame(k, {});
    benchmark::ClobberMemory();
  }
  if (!(LoadOf(k).*expected)()) state.SkipWithError("the kitchen's load changed while measured");
}

void BM_PlayTurnFullLoad(benchmark::State& state) {
  static const std::unique_ptr<BenchGame> game = FullKitchen();
  RunFrames(state, game->kitchen, &Load::Full);
}
BENCHMARK(BM_PlayTurnFullLoad)->Unit(benchmark::kMicrosecond);

void BM_PlayTurnEmptyKitchen(benchmark::State& state) {
  static const std::unique_ptr<BenchGame> game = EmptyKitchen();
  RunFrames(state, game->kitchen, &Load::Empty);
}
BENCHMARK(BM_PlayTurnEmptyKitchen)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  bench::CollectingReporter reporter;
  try {
    benchmark::RunSpecifiedBenchmarks(&reporter);
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "pp_bench_play_turn: %s\n", failure.what());
    return 1;
  }
  benchmark::Shutdown();
  const auto full = reporter.seconds.find("BM_PlayTurnFullLoad");
  const auto empty = reporter.seconds.find("BM_PlayTurnEmptyKitchen");
  if (full == reporter.seconds.end() || empty == reporter.seconds.end()) return 0;
  std::printf("\nPlayTurn at full load: %.2f us; on an empty kitchen: %.2f us\n", full->second * 1e6,
              empty->second * 1e6);
  std::printf("ratio full / empty: %.1f\n", full->second / empty->second);
  std::printf("aim: full load under 20 us\n");
  return 0;
}
