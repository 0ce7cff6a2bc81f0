#include "pp/platform/platform.h"

#include <SDL.h>

#include <algorithm>
#include <optional>
#include <string>

#include "pp/platform/error.h"
#include "sdl_display_modes.h"
#include "pp/platform/viewer.h"

namespace pp::platform {
namespace {

constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS;

std::optional<Key> GameKey(SDL_Scancode scancode) {
  switch (scancode) {
    case SDL_SCANCODE_UP: return Key::Up;
    case SDL_SCANCODE_DOWN: return Key::Down;
    case SDL_SCANCODE_LEFT: return Key::Left;
    case SDL_SCANCODE_RIGHT: return Key::Right;
    case SDL_SCANCODE_LSHIFT:
    case SDL_SCANCODE_RSHIFT: return Key::Shift;
    case SDL_SCANCODE_LCTRL:
    case SDL_SCANCODE_RCTRL: return Key::Control;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER: return Key::Enter;
    case SDL_SCANCODE_ESCAPE: return Key::Escape;
    default: return std::nullopt;
  }
}

void Call(const std::function<void()>& handler) {
  if (handler) handler();
}

}  // namespace

Platform::Platform(VideoDriver driver) {
  if (driver == VideoDriver::Offscreen) {
    // Set explicitly: without a display SDL would try Wayland first and
    // complain before falling back.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
  } else {
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);  // back to the environment's choice
  }
  // The game decides what losing the focus does in full screen (it
  // minimises itself through its deactivate handler).
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  if (SDL_InitSubSystem(kSubsystems) != 0) {
    throw PlatformError(std::string("Cannot start the video system: ") + SDL_GetError());
  }
}

Platform::~Platform() { SDL_QuitSubSystem(kSubsystems); }

void Platform::PumpEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    switch (event.type) {
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        if (event.key.repeat) break;
        const std::optional<Key> key = GameKey(event.key.keysym.scancode);
        if (!key) break;
        if (event.type == SDL_KEYDOWN) {
          keyboard_.Press(*key);
        } else {
          keyboard_.Release(*key);
        }
        break;
      }
      case SDL_WINDOWEVENT:
        OnWindowEvent(event.window.windowID, event.window.event, event.window.data1,
                      event.window.data2);
        break;
      case SDL_QUIT: Call(events_.close); break;
      default: break;
    }
  }
}

void Platform::OnWindowEvent(unsigned windowId, int event, int width, int height) {
  Viewer* viewer = FindViewer(windowId);
  if (!viewer) return;
  switch (event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED: viewer->OnClientResized(width, height); break;
    case SDL_WINDOWEVENT_FOCUS_GAINED: Call(events_.activate); break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      keyboard_.ReleaseAll();
      Call(events_.deactivate);
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
      if (!minimized_) {
        minimized_ = true;
        Call(events_.minimize);
      }
      break;
    // SDL also reports "restored" when a maximised window returns to its
    // normal size; the game only wants to hear of the way back from
    // minimised, which may also end maximised.
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
      if (minimized_) {
        minimized_ = false;
        Call(events_.restore);
      }
      break;
    case SDL_WINDOWEVENT_CLOSE: Call(events_.close); break;
    default: break;
  }
}

void Platform::RunMainLoop(const std::function<bool()>& exitRequested,
                           const std::function<void()>& step) {
  while (!exitRequested()) {
    PumpEvents();
    if (exitRequested()) break;
    step();
  }
}

std::vector<DisplayMode> Platform::DisplayModes() const {
  return ListDisplayModes(0).modes;
}

DisplayMode Platform::DesktopMode() const {
  SDL_DisplayMode mode;
  if (SDL_GetDesktopDisplayMode(0, &mode) != 0) {
    throw PlatformError(std::string("Cannot read the display mode: ") + SDL_GetError());
  }
  return FromSdl(mode);
}

void Platform::Attach(Viewer* viewer) { viewers_.push_back(viewer); }

void Platform::Detach(Viewer* viewer) { std::erase(viewers_, viewer); }

Viewer* Platform::FindViewer(unsigned windowId) const {
  const auto found = std::find_if(viewers_.begin(), viewers_.end(),
                                  [&](Viewer* v) { return v->WindowId() == windowId; });
  return found == viewers_.end() ? nullptr : *found;
}

}  // namespace pp::platform
