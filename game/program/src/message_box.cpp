#include "message_box.h"

#include <SDL.h>

#include <cstdio>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif
#ifdef _WIN32
#include <SDL_syswm.h>
#include <windows.h>

#include "pp/text/utf16.h"
#endif

namespace pp::program {
namespace {

#ifdef _WIN32
// The system's own box, as every Windows program shows its errors (SDL's
// box is a dialog of its own drawing there).
void ShowSystemBox(const std::string& text, SDL_Window* parent) {
  HWND owner = nullptr;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (parent != nullptr && SDL_GetWindowWMInfo(parent, &info)) owner = info.info.win.window;
  MessageBoxW(owner, text::Utf8ToUtf16(text).c_str(), text::Utf8ToUtf16(kApplicationTitle).c_str(),
              MB_OK | MB_ICONERROR);
}
#elif defined(__EMSCRIPTEN__)
// In the browser the page shows the text over the canvas (its
// showErrorText), where the player sees it rather than in a dialog the
// page may block.
void ShowSystemBox(const std::string& text, SDL_Window*) {
  EM_ASM({ Module.showErrorText(UTF8ToString($0)); }, text.c_str());
}
#else
void ShowSystemBox(const std::string& text, SDL_Window* parent) {
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, kApplicationTitle, text.c_str(), parent);
}
#endif

}  // namespace

void ShowErrorBox(const std::string& text, SDL_Window* parent) {
  std::fprintf(stderr, "%s: %s\n", kApplicationTitle, text.c_str());
  ShowSystemBox(text, parent);
}

}  // namespace pp::program
