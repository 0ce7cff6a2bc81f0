/*
 * Reads a window's size straight from the X server when SDL is built with X11 and the window lives
 * there; otherwise it gives none and callers use SDL's size.
 */
#include "real_window_size.h"

#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11) && !defined(_WIN32)
#include <X11/Xlib.h>
#define PP_ASK_X11 1
#endif

namespace pp::platform {

std::optional<SDL_Point> RealWindowSize(SDL_Window* window) {
#ifdef PP_ASK_X11
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  // Gives none for a window on any other video driver, even in a build with X11.
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return std::nullopt;
  XWindowAttributes attributes;
  if (XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes) == 0) return std::nullopt;
  return SDL_Point{attributes.width, attributes.height};
#else
  (void)window;
  return std::nullopt;
#endif
}

}  // namespace pp::platform
