// The window a hall picture test draws into: the quality level's screen
// size, without waiting for the display's refresh. Apart from hall_views.h
// so that the headless users of the views need no window library.
#pragma once

#include "hall_views.h"
#include "pp/platform/viewer.h"

namespace pp::scene::views {

inline platform::WindowSettings WindowFor(const Quality& quality) {
  platform::WindowSettings settings;
  settings.clientWidth = quality.width;
  settings.clientHeight = quality.height;
  settings.format.vsync = false;
  return settings;
}

}  // namespace pp::scene::views
