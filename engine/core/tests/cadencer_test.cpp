/*
 * Runs the cadencer against a hand-advanced clock to check three things: the steps it reports,
 * that behaviours update before the progress callback, and the seeded random generator. Clocked
 * records the delta of each step so that tests can compare the whole sequence.
 */
#include <array>
#include <vector>

#include <gtest/gtest.h>

#include "pp/engine/cadencer.h"
#include "pp/engine/inertia.h"
#include "pp/engine/objects.h"
#include "pp/engine/random.h"
#include "pp/engine/scene.h"

namespace pp::engine {
namespace {

struct Clocked {
  Scene scene;
  ManualClock clock;
  Cadencer cadencer{scene, clock};
  std::vector<double> steps;

  // OnProgress gets the step length first; the second argument is not used here.
  Clocked() {
    cadencer.OnProgress = [this](double delta, double) { steps.push_back(delta); };
  }
  void Frame(double seconds) {
    clock.Advance(seconds);
    cadencer.Progress();
  }
};

TEST(CadencerTest, StepsAreCutAndPausedTimeIsNotCounted) {
  Clocked c;
  c.Frame(0.1);  // starts disabled
  EXPECT_TRUE(c.steps.empty());

  c.cadencer.SetEnabled(true);
  c.Frame(0.1);
  // The test expects a 1.0 s frame to be cut to a 0.25 s step.
  c.Frame(1.0);  // a slow frame counts as the largest step only
  c.cadencer.SetEnabled(false);
  c.Frame(5.0);  // minimised
  c.cadencer.SetEnabled(true);
  c.Frame(0.05);
  c.cadencer.Progress();  // no time has passed: no step

  ASSERT_EQ(c.steps.size(), 3u);
  EXPECT_DOUBLE_EQ(c.steps[0], 0.1);
  EXPECT_DOUBLE_EQ(c.steps[1], 0.25);
  EXPECT_NEAR(c.steps[2], 0.05, 1e-12);
  // Only the reported steps count: 0.1 + 0.25 + 0.05 = 0.4. The paused 5 s frame adds nothing.
  EXPECT_NEAR(c.cadencer.CurrentTime(), 0.4, 1e-12);
}

TEST(CadencerTest, BehavioursAdvanceBeforeTheProgressHandler) {
  Clocked c;
  auto& spinner = c.scene.Objects().AddNewChild<DummyCube>();
  spinner.GetOrCreateInertia().TurnSpeed = 90;
  float angleSeen = -1;
  c.cadencer.OnProgress = [&](double, double) { angleSeen = spinner.TurnAngle(); };
  c.cadencer.SetEnabled(true);
  c.Frame(0.25);
  // An inertia turn speed of 90 degrees per second over a 0.25 s frame gives 22.5 degrees, and the
  // handler already sees it.
  EXPECT_NEAR(angleSeen, 22.5f, 1e-4);
}

TEST(RandomTest, SeededDrawsRepeatAndCoverTheRange) {
  // Two generators made with the same seed must give the same sequence.
  RandomGenerator generator(2024);
  std::vector<int> first;
  for (int i = 0; i < 20; ++i) first.push_back(generator.Random(1000));
  RandomGenerator again(2024);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(again.Random(1000), first[i]);

  // Random(1) can only return 0, while zero and negative n return 0 without drawing.
  EXPECT_EQ(generator.Random(1), 0);
  EXPECT_EQ(generator.Random(0), 0);
  EXPECT_EQ(generator.Random(-3), 0);

  // 70,000 draws of Random(7): each value within 5 % of 10,000.
  std::array<int, 7> counts{};
  for (int i = 0; i < 70000; ++i) {
    const int r = generator.Random(7);
    ASSERT_GE(r, 0);
    ASSERT_LT(r, 7);
    ++counts[r];
  }
  for (int count : counts) EXPECT_NEAR(count, 10000, 500);
}

}  // namespace
}  // namespace pp::engine
