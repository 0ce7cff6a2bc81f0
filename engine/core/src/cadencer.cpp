/*
 * Advances a scene by clock time, one capped step per Progress call, and reports each step and the
 * running total through OnProgress.
 */
#include "pp/engine/cadencer.h"

#include <algorithm>
#include <chrono>

#include "pp/engine/scene.h"

namespace pp::engine {

double SystemClock::Now() const {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

Cadencer::Cadencer(Scene& scene, const Clock& clock) : scene_(scene), clock_(clock) {}

void Cadencer::SetEnabled(bool enabled) {
  // Re-enabling resets the reference time, so time spent disabled is not counted.
  if (enabled && !enabled_) lastClock_ = clock_.Now();
  enabled_ = enabled;
}

void Cadencer::Progress() {
  if (!enabled_) return;
  const double now = clock_.Now();
  const double elapsed = now - lastClock_;
  // No step is taken when the clock has not moved or went back, and the old reference time is
  // kept.
  if (!(elapsed > 0.0)) return;
  lastClock_ = now;
  const double deltaTime = std::min(elapsed, MaxDeltaTime);
  currentTime_ += deltaTime;
  scene_.DoProgress(deltaTime);
  if (OnProgress) OnProgress(deltaTime, currentTime_);
}

}  // namespace pp::engine
