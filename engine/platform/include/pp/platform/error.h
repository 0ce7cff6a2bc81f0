// The one error type the platform layer raises. Its message is what the
// player reads after the fatal-error prefix, so it stays short and plain.
#pragma once

#include <stdexcept>

namespace pp::platform {

class PlatformError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The message of a full-screen request that no display mode can satisfy.
inline constexpr const char* kUnsupportedVideoMode = "Unsupported video mode";

}  // namespace pp::platform
