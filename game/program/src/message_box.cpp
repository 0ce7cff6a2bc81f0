#include "message_box.h"

#include <SDL.h>

#include <cstdio>

namespace pp::program {

void ShowErrorBox(const std::string& text, SDL_Window* parent) {
  std::fprintf(stderr, "%s: %s\n", kApplicationTitle, text.c_str());
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, kApplicationTitle, text.c_str(), parent);
}

}  // namespace pp::program
