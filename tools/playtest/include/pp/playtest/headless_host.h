// The game's host without a window, a sound device or a keyboard: the keys
// come from a key script or the bot, sounds and the music's start are counted,
// and the frame-rate text is measured in game time, so it is the same on
// every run.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "pp/frame/game_host.h"

namespace pp::playtest {

class HeadlessHost final : public frame::GameHost {
 public:
  // Asked once per frame for that frame's keys; none: no key is down.
  std::function<play::InputSnapshot()> Input;

  play::InputSnapshot ReadInput() override { return Input ? Input() : play::InputSnapshot{}; }
  void PlaySample(play::TSample sample) override;
  void StartMusic() override { ++musicStarts_; }
  // The run ends on ExitRequested, which follows this call.
  void CloseDisplay() override {}
  void HideCursor() override {}
  std::string TakeFrameRateText() override;

  // The driver counts every frame it runs, with its length in game time.
  void CountFrame(double seconds);

  int SamplesPlayed(play::TSample sample) const { return samples_[static_cast<int>(sample)]; }
  int MusicStarts() const { return musicStarts_; }

 private:
  std::array<int, 3> samples_{};
  int musicStarts_ = 0;
  int framesCounted_ = 0;
  double secondsCounted_ = 0.0;
};

}  // namespace pp::playtest
