// A game in progress on the small test scene: the rules with their scene,
// state machine, seeded generator and a recorder for the sounds. Frame()
// runs one frame as the cadencer does: the scene's behaviours advance, then
// the rules play.
#pragma once

#include <vector>

#include <gtest/gtest.h>

#include "game_data_fixture.h"
#include "play_data_access.h"
#include "pp/play/kitchen_play.h"

namespace pp::play::testing {

class RecordedSounds : public SoundOut {
 public:
  void PlaySample(TSample sample) override { played.push_back(sample); }
  std::vector<TSample> played;
};

class PlayFixture : public ::testing::Test {
 protected:
  PlayFixture() {
    const scene::LoadReport report = scene::testing::LoadFixtureScene(scene);
    EXPECT_TRUE(report.Complete()) << report.Problems.front();
    state.GameState = gsPlay;
    state.Step = 1;
  }

  void Frame(double deltaTime, const InputSnapshot& input = {}) {
    scene.Scene.DoProgress(deltaTime);
    play.PlayTurn(deltaTime, input);
  }

  scene::KitchenScene scene;
  TStateMachine state;
  engine::RandomGenerator random{1};
  RecordedSounds sounds;
  TKitchenPlay play{scene, state, random, sounds};
  TPlayData& data = TPlayDataAccess::Of(play);  // to set a situation up directly
};

}  // namespace pp::play::testing
