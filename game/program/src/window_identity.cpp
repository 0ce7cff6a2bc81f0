#include "window_identity.h"

#include <SDL.h>

#include <cstddef>
#include <memory>

#ifdef PP_WINDOW_ICON
#include <stb/stb_image.h>
#include "pp/iconmaker/window_icon.h"
#endif

namespace pp::program {

// SDL reads these when its video starts; without them the class is the
// executable's file name, which names no desktop file.
void NameWindowClass() {
  SDL_setenv("SDL_VIDEO_X11_WMCLASS", kDesktopEntryName, 1);
  SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", kDesktopEntryName, 1);
  // On Windows the class carries the icon: the executable's icon resource
  // (id 1, packaging/windows/program.rc.in), loaded by id. Left to itself
  // SDL extracts the icons from the file, and under wine the small one in
  // the title bar came out as the large art shrunk to a smudge.
  SDL_SetHint(SDL_HINT_WINDOWS_INTRESOURCE_ICON, "1");
  SDL_SetHint(SDL_HINT_WINDOWS_INTRESOURCE_ICON_SMALL, "1");
}

void SetWindowIcon([[maybe_unused]] SDL_Window* window) {
#ifdef PP_WINDOW_ICON
  int width = 0, height = 0, channels = 0;
  const std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
      stbi_load_from_memory(iconmaker::kWindowIconPng, static_cast<int>(iconmaker::kWindowIconPngSize), &width, &height,
                            &channels, 4),
      stbi_image_free);
  if (!pixels) return;  // a window without an icon still plays
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(pixels.get(), width, height, 32, width * 4,
                                                         SDL_PIXELFORMAT_RGBA32);
  if (!icon) return;
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
#endif
}

}  // namespace pp::program
