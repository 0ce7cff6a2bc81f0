// Display modes and the full-screen viewer's choice among them. Pure: the
// choice is tested with made-up mode lists, without a display.
#pragma once

#include <optional>
#include <span>

namespace pp::platform {

struct DisplayMode {
  int width = 0;
  int height = 0;
  int bitsPerPixel = 0;
  int refreshRate = 0;  // Hz; 0 in a request means the display's default

  friend bool operator==(const DisplayMode&, const DisplayMode&) = default;
};

// The mode with at least the requested width, height and bits per pixel
// that is closest to them: the least extra area first, then the least extra
// width, then the least extra depth; with a refresh rate requested, the
// nearest rate breaks the remaining ties, and otherwise the mode listed
// first wins (SDL lists each size's modes from the highest rate down).
// None when no mode is big and deep enough.
std::optional<DisplayMode> ChooseDisplayMode(std::span<const DisplayMode> modes,
                                             const DisplayMode& requested);

}  // namespace pp::platform
