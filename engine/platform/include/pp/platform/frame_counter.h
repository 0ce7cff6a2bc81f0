// The viewer's frames-per-second figure: frames shown since the last reset
// divided by the seconds since then. Time is passed in, so tests need no
// clock.
#pragma once

namespace pp::platform {

class FrameCounter {
 public:
  void Reset(double nowSeconds) {
    frames_ = 0;
    since_ = nowSeconds;
  }
  void CountFrame() { ++frames_; }
  int Frames() const { return frames_; }
  // 0 until some time has passed since the reset.
  double FramesPerSecond(double nowSeconds) const {
    const double elapsed = nowSeconds - since_;
    return elapsed > 0 ? frames_ / elapsed : 0.0;
  }

 private:
  int frames_ = 0;
  double since_ = 0;
};

}  // namespace pp::platform
