// The size the window system really gave a window, asked of the window
// system itself. SDL's own idea of it is the size it asked for: on X11 with
// no window manager a full-screen window keeps its first size while SDL
// reports the display mode's. None where the window system cannot be asked
// (other systems, where SDL's size is the real one).
#pragma once

#include <SDL.h>

#include <optional>

namespace pp::platform {

std::optional<SDL_Point> RealWindowSize(SDL_Window* window);

}  // namespace pp::platform
