#include "pp/play/kitchen_play.h"

namespace pp::play {

TKitchenPlay::TKitchenPlay(scene::KitchenScene& scene, TStateMachine& state,
                           engine::RandomGenerator& random, SoundOut& sounds)
    : k_(scene), state_(state), random_(random), sounds_(sounds) {}

// The scene tree destroys the burgers and ingredients with itself; the lists
// only index them.
TKitchenPlay::~TKitchenPlay() = default;

void TKitchenPlay::PlayTurn(double deltaTime, const InputSnapshot& input) {
  MovePlayer(deltaTime, input);
  RunOrders(deltaTime);
  RunFeed(deltaTime, input);
  StartAndCookBurgers(deltaTime);
  RunFinishedBurgers(deltaTime, input);
  RemoveBurgersAndAnimate(deltaTime);
  ShowCounters(deltaTime);
  if (state_.Step == 1) EndDayOrGame();
}

}  // namespace pp::play
