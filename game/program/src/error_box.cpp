#include "error_box.h"

#include <SDL.h>

#include <cstdio>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#elif defined(_WIN32)
#include <SDL_syswm.h>
#include <windows.h>

#include "pp/codepage/utf16.h"
#else
#include <signal.h>

#include "pp/display/game_drawing.h"
#include "pp/platform/message_window.h"
#include "pp/settings/settings_schema.h"
#include "pp/text/text_wrap.h"
#include "pp/codepage/windows1252.h"
#endif

namespace pp::program {
namespace {

#ifdef _WIN32
// The system's own box, as every Windows program shows its errors (SDL's
// box is a dialog of its own drawing there). It breaks long lines itself.
void ShowSystemBox(const std::string& text, SDL_Window* parent) {
  HWND owner = nullptr;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (parent != nullptr && SDL_GetWindowWMInfo(parent, &info)) owner = info.info.win.window;
  MessageBoxW(owner, codepage::Utf8ToUtf16(text).c_str(), codepage::Utf8ToUtf16(kApplicationTitle).c_str(),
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
// About sixty characters a line keep the longest message inside an
// 800-pixel screen in either box.
constexpr std::size_t kColumns = 60;

// While a box waits for its answer, SIGTERM and SIGINT end the program as
// they end any other: SDL's handlers only queue a quit event, which the
// box's loop does not read, so the program could then be ended by SIGKILL
// alone. SDL's events are started first, so its handlers are in place
// (and are not put back by the box) until the box is answered.
class TerminationWhileOpen {
 public:
  TerminationWhileOpen() : eventsStarted_(SDL_InitSubSystem(SDL_INIT_EVENTS) == 0) {
    struct sigaction byDefault {};
    byDefault.sa_handler = SIG_DFL;
    sigaction(SIGTERM, &byDefault, &previousTerm_);
    sigaction(SIGINT, &byDefault, &previousInt_);
  }
  ~TerminationWhileOpen() {
    sigaction(SIGTERM, &previousTerm_, nullptr);
    sigaction(SIGINT, &previousInt_, nullptr);
    if (eventsStarted_) SDL_QuitSubSystem(SDL_INIT_EVENTS);
  }
  TerminationWhileOpen(const TerminationWhileOpen&) = delete;
  TerminationWhileOpen& operator=(const TerminationWhileOpen&) = delete;

 private:
  bool eventsStarted_;
  struct sigaction previousTerm_ {};
  struct sigaction previousInt_ {};
};

// SDL's box, centred on the screen (over a full-screen parent it could open
// off the screen); where it cannot open (on X11 it needs the server's core
// fonts or zenity), the same box of the game's own drawing in the face the
// game ships.
void ShowSystemBox(const std::string& text, SDL_Window*) {
  const TerminationWhileOpen termination;
  const std::string wrapped = text::WrapLines(text, kColumns);
  if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, kApplicationTitle, wrapped.c_str(), nullptr) == 0) return;
  const text::SystemFont font = text::SystemFont::LoadWithFallbacks(
      {.lastCode = 255}, settings::ProgramFolder() / display::kShippedFontFileName);
  platform::ShowMessageWindow(kApplicationTitle, codepage::Utf8ToWindows1252(wrapped), font);
}
#endif

}  // namespace

void ShowErrorBox(const std::string& text, SDL_Window* parent) {
  std::fprintf(stderr, "%s: %s\n", kApplicationTitle, text.c_str());
  ShowSystemBox(text, parent);
}

}  // namespace pp::program
