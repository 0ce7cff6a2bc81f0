/*
 * Picks, from a display's list of modes, the one closest to a requested mode among those at least
 * as wide, as tall and as deep in colour as asked. Closeness compares extra area first, then extra
 * width, then extra colour depth, then the refresh-rate difference.
 */
#include "pp/platform/display_mode.h"

#include <cstdlib>
#include <tuple>

namespace pp::platform {
namespace {

bool BigAndDeepEnough(const DisplayMode& mode, const DisplayMode& requested) {
  return mode.width >= requested.width && mode.height >= requested.height &&
         mode.bitsPerPixel >= requested.bitsPerPixel;
}

// Smaller is closer.
auto Distance(const DisplayMode& mode, const DisplayMode& requested) {
  // Tuples compare member by member. For a 640x480 request, an exact 640x480 mode has extra area 0
  // and an 800x600 mode has 172800, so the exact mode wins before width is even looked at.
  const long long extraArea = static_cast<long long>(mode.width) * mode.height -
                              static_cast<long long>(requested.width) * requested.height;
  // A requested refresh rate of zero or less means any rate: the last member is then 0 for every
  // mode and decides nothing.
  const int refreshDistance =
      requested.refreshRate > 0 ? std::abs(mode.refreshRate - requested.refreshRate) : 0;
  return std::make_tuple(extraArea, mode.width - requested.width,
                         mode.bitsPerPixel - requested.bitsPerPixel, refreshDistance);
}

}  // namespace

std::optional<DisplayMode> ChooseDisplayMode(std::span<const DisplayMode> modes,
                                             const DisplayMode& requested) {
  std::optional<DisplayMode> best;
  for (const DisplayMode& mode : modes) {
    if (!BigAndDeepEnough(mode, requested)) continue;
    // Only a strictly smaller distance replaces the best so far, so of equally close modes the
    // first in the list is kept.
    if (!best || Distance(mode, requested) < Distance(*best, requested)) best = mode;
  }
  // Empty when no mode is large and deep enough, an empty list included.
  return best;
}

}  // namespace pp::platform
