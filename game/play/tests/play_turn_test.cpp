/*
 * Checks that Escape in play ends the game in the same frame: game over, step 3 and the fade
 * shown.
 */
#include "play_fixture.h"

namespace pp::play {
namespace {

using PlayTurnTest = testing::PlayFixture;

TEST_F(PlayTurnTest, EscapeLosesTheGame) {
  play.StartDay(0);
  Frame(0.02, {.Escape = true});
  EXPECT_TRUE(state.GameOverFlag);
  EXPECT_EQ(state.Step, 3);
  EXPECT_TRUE(scene.Fade.Visible);
}

}  // namespace
}  // namespace pp::play
