/*
 * Counts each sample kind played, and frames with their seconds of step, so the window's
 * frame-rate text can be made and its counters reset.
 */
#include "pp/playtest/headless_host.h"

#include <cstdio>

namespace pp::playtest {

void HeadlessHost::PlaySample(play::TSample sample) { ++samples_[static_cast<int>(sample)]; }

void HeadlessHost::CountFrame(double seconds) {
  ++framesCounted_;
  secondsCounted_ += seconds;
}

// The window's format, "%.*f FPS" with two decimals.
std::string HeadlessHost::TakeFrameRateText() {
  // With no seconds counted the rate is 0, not a division by zero; 60 frames of 1/60 s give "60.00
  // FPS".
  const double rate = secondsCounted_ > 0 ? framesCounted_ / secondsCounted_ : 0.0;
  framesCounted_ = 0;
  secondsCounted_ = 0.0;
  char text[32];
  std::snprintf(text, sizeof text, "%.*f FPS", 2, rate);
  return text;
}

}  // namespace pp::playtest
