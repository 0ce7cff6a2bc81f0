// Cost of advancing the scene layer.
//
// Scene: 60 objects, each travelling its own copy of a 45-node path shaped
// like the main belt (as the day's burgers and the menu's camera do), stepped
// 10,000 times at 60 steps a second. Prints the absolute cost per step and
// per object; the target is well under 20 microseconds per step, a small
// fraction of a 16.7 ms frame. There is no ratio: no simpler program does
// the same work (a spline walk with turning and speeds per node), and a
// ratio to plain vector sums would measure nothing but their difference.
//
//   build/bin/pp_bench_engine_scene
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <glm/vec3.hpp>

#include "pp/engine/base_mesh.h"
#include "pp/engine/path_movement.h"
#include "pp/engine/objects.h"
#include "pp/engine/scene.h"
#include "pp/bench/collecting_reporter.h"

namespace {

using namespace pp::engine;

constexpr int kObjects = 60;
constexpr int kSteps = 10000;
constexpr double kStep = 1.0 / 60.0;

void BuildBeltShapedPath(MovementPath& path) {
  auto add = [&](float x, float y, float z, float turn) {
    PathNode& node = path.AddNode();
    node.Position = {x, y, z};
    node.TurnAngle = turn;
    node.Speed = 4.452;
  };
  add(-40, 1, -39.9f, 30);
  add(-31, -4.5f, -39.9f, 30);
  add(-25.5f, -6.15f, -39.9f, 5);
  for (int i = 0; i <= 10; ++i) add(-20.0f + 5.0f * i, -6.15f, -39.9f, 0);
  add(35, -6.15f, -39, 0);
  add(37.5f, -6.15f, -34, 0);
  add(35, -6.15f, -29.5f, 0);
  for (int i = 0; i <= 12; ++i) add(30.0f - 5.0f * i, -6.15f, -28.5f, 0);
  add(-35, -6.15f, -27, 0);
  add(-37, -6.15f, -23, 0);
  for (int i = 0; i <= 12; ++i) add(-37, -6.15f, -18.0f + 5.0f * i, 0);
  path.Nodes(0).Speed = 7;
}

struct BeltScene {
  Scene scene;
  std::vector<ProxyObject*> riders;

  BeltScene() {
    auto& breadMatrix = scene.Objects().AddNewChild<Actor>();
    Movement& beltMovement = breadMatrix.GetOrCreateMovement();
    beltMovement.InterpolateDirectionUp = false;
    BuildBeltShapedPath(beltMovement.AddPath());
    for (int i = 0; i < kObjects; ++i) {
      auto& rider = scene.Objects().AddNewChild<ProxyObject>();
      rider.MasterObject = &breadMatrix;
      rider.SetDirection({0, 1, 0});
      rider.SetUp({0, 0, -1});
      Movement& movement = rider.GetOrCreateMovement();
      movement.Assign(beltMovement);
      movement.SetActivePathIndex(0);
      movement.StartPathTravel();
      movement.DoProgress(i * 1.3);  // spread the riders along the route
      riders.push_back(&rider);
    }
  }

  void Step() {
    scene.DoProgress(kStep);
    for (ProxyObject* rider : riders) {
      Movement& movement = *rider->GetMovement();
      if (!movement.Paths(0).InTravel()) movement.StartPathTravel();
    }
  }
};

void BM_SceneOf60Riders(benchmark::State& state) {
  BeltScene belt;
  for (auto _ : state) {
    for (int step = 0; step < kSteps; ++step) belt.Step();
    benchmark::DoNotOptimize(belt.riders.front()->Position);
  }
}
BENCHMARK(BM_SceneOf60Riders)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  pp::bench::CollectingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const auto scene = reporter.seconds.find("BM_SceneOf60Riders");
  if (scene == reporter.seconds.end()) return 0;
  const double perStep = scene->second / kSteps;
  std::printf("\nscene of %d riders, %d steps: %.3f ms\n", kObjects, kSteps, scene->second * 1e3);
  std::printf("per step: %.2f us (target: under 20 us); per object and step: %.0f ns\n",
              perStep * 1e6, perStep / kObjects * 1e9);
  benchmark::Shutdown();
  return 0;
}
