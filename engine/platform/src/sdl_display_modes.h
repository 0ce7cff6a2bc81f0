// The display modes SDL reports, kept beside SDL's own records of them so
// that a chosen mode can be handed back to SDL with its pixel format and
// driver data intact. Internal to the platform library.
#pragma once

#include <SDL.h>

#include <vector>

#include "pp/platform/display_mode.h"

namespace pp::platform {

inline DisplayMode FromSdl(const SDL_DisplayMode& mode) {
  return {mode.w, mode.h, static_cast<int>(SDL_BITSPERPIXEL(mode.format)), mode.refresh_rate};
}

struct SdlDisplayModes {
  std::vector<DisplayMode> modes;
  std::vector<SDL_DisplayMode> sdlModes;  // same order
};

inline SdlDisplayModes ListDisplayModes(int display) {
  SdlDisplayModes list;
  for (int i = 0, n = SDL_GetNumDisplayModes(display); i < n; ++i) {
    SDL_DisplayMode mode;
    if (SDL_GetDisplayMode(display, i, &mode) == 0) {
      list.modes.push_back(FromSdl(mode));
      list.sdlModes.push_back(mode);
    }
  }
  return list;
}

}  // namespace pp::platform
