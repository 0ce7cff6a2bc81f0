// The frame clock: each step advances every behaviour of the scene by the
// elapsed time and then calls the progress handler.
#pragma once

#include <functional>

namespace pp::engine {

class Scene;

// A source of time in seconds (any origin, never going backwards).
class Clock {
 public:
  virtual ~Clock() = default;
  virtual double Now() const = 0;
};

class SystemClock final : public Clock {
 public:
  double Now() const override;
};

// A clock driven by hand, for tests and replays.
class ManualClock final : public Clock {
 public:
  double Now() const override { return now_; }
  void Advance(double seconds) { now_ += seconds; }

 private:
  double now_ = 0.0;
};

class Cadencer {
 public:
  // deltaTime: seconds of this step (0 < deltaTime <= MaxDeltaTime);
  // newTime: the cadencer's own time after the step.
  using ProgressHandler = std::function<void(double deltaTime, double newTime)>;

  // The scene and the clock must outlive the cadencer. Starts disabled.
  Cadencer(Scene& scene, const Clock& clock);

  // Largest step: a longer gap between two calls of Progress is cut to it
  // (the rest of the gap is dropped, not caught up).
  double MaxDeltaTime = 0.25;
  ProgressHandler OnProgress;

  bool Enabled() const { return enabled_; }
  // Time while disabled is not counted: enabling starts measuring afresh.
  void SetEnabled(bool enabled);

  // Call often (once per frame). When enabled and the clock has moved on
  // since the last call, runs one step: the scene's behaviours, then
  // OnProgress.
  void Progress();

  // Sum of all steps taken, in seconds.
  double CurrentTime() const { return currentTime_; }

 private:
  Scene& scene_;
  const Clock& clock_;
  bool enabled_ = false;
  double lastClock_ = 0.0;
  double currentTime_ = 0.0;
};

}  // namespace pp::engine
