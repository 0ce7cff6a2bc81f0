// How work meant to run beside the caller is launched. The browser build
// has no threads (its page runs without shared memory): there the work runs
// when its result is asked for, the same work one piece after the other.
#pragma once

#include <future>

namespace pp::engine {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kThreadsAvailable = false;
inline constexpr std::launch kOwnThread = std::launch::deferred;
#else
inline constexpr bool kThreadsAvailable = true;
inline constexpr std::launch kOwnThread = std::launch::async;
#endif

}  // namespace pp::engine
