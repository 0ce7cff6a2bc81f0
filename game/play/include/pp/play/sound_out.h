// The one way the rules of play make a sound: the program plays the sample
// (or stays silent without a sound device); tests record the calls.
#pragma once

namespace pp::play {

enum class TSample { Fail, Recycler, Ingredient };

class SoundOut {
 public:
  virtual ~SoundOut() = default;
  // One shot on a free channel; never fails.
  virtual void PlaySample(TSample sample) = 0;
};

}  // namespace pp::play
