// Helpers for tests that run against a real X server (Xvfb or Xorg).
#pragma once

#include <SDL.h>

#include <chrono>
#include <functional>

namespace pp::platform::testing_support {

// Pumps events through `pump` until `done` answers true or five seconds
// pass; X servers answer asynchronously, and slowly when the machine runs
// many tests at once.
inline bool PumpUntil(const std::function<void()>& pump, const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (std::chrono::steady_clock::now() < deadline) {
    pump();
    if (done()) return true;
    SDL_Delay(5);
  }
  return false;
}

}  // namespace pp::platform::testing_support
