/*
 * Starts SDL's video and event subsystems, and the game controller subsystem when that can start,
 * and turns SDL's events into the game's terms. HandleEvent sends keys to the shared Keyboard. Pad
 * buttons and the left stick go through each plugged pad's Gamepad into that same Keyboard. Window
 * events go to whichever attached Viewer owns the named window, and focus, minimise, restore and
 * close reach the game through the handlers in events_. RunMainLoop pumps events and runs one step
 * a turn until the game asks to exit, and blocks for events instead while the game is paused.
 */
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

// Keys outside this list play no part in the game; they can still type letters before being
// dropped.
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

// Unlisted buttons become Other, which maps to no keys.
PadButton PadButtonOf(Uint8 sdlButton) {
  switch (sdlButton) {
    case SDL_CONTROLLER_BUTTON_A: return PadButton::A;
    case SDL_CONTROLLER_BUTTON_B: return PadButton::B;
    case SDL_CONTROLLER_BUTTON_X: return PadButton::X;
    case SDL_CONTROLLER_BUTTON_Y: return PadButton::Y;
    case SDL_CONTROLLER_BUTTON_BACK: return PadButton::Back;
    case SDL_CONTROLLER_BUTTON_GUIDE: return PadButton::Guide;
    case SDL_CONTROLLER_BUTTON_START: return PadButton::Start;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK: return PadButton::LeftStick;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return PadButton::RightStick;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return PadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return PadButton::RightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return PadButton::DpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return PadButton::DpadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return PadButton::DpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return PadButton::DpadRight;
    default: return PadButton::Other;
  }
}

// Handlers are optional; an empty one is skipped.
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
  // Failing here throws, and a constructor that throws never runs the destructor, so nothing below
  // is undone twice.
  if (SDL_InitSubSystem(kSubsystems) != 0) {
    throw PlatformError(std::string("Cannot start the video system: ") + SDL_GetError());
  }
  // Pads are a bonus: without the subsystem the keyboard still plays. Pads
  // already plugged in arrive as "added" events like later ones.
  padsStarted_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

Platform::~Platform() {
  // Every pad still open is closed before its subsystem stops.
  for (auto& [id, plugged] : gamepads_) SDL_GameControllerClose(plugged.controller);
  // Stops the controller subsystem only if it started.
  if (padsStarted_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  SDL_QuitSubSystem(kSubsystems);
}

void Platform::PumpEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) HandleEvent(event);
}

// Blocks until one event arrives, then drains the rest, so a paused game sleeps yet still handles
// every event.
void Platform::WaitForEvents() {
  SDL_Event event;
  if (SDL_WaitEvent(&event)) HandleEvent(event);
  PumpEvents();
}

void Platform::OpenGamepad(int deviceIndex) {
  SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
  if (controller == nullptr) return;
  const int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
  // If the instance id is already known, the extra handle is closed, leaving one open controller
  // per id.
  if (!gamepads_.emplace(id, PluggedPad{controller, {}}).second) SDL_GameControllerClose(controller);
}

void Platform::CloseGamepad(int instanceId) {
  const auto found = gamepads_.find(instanceId);
  if (found == gamepads_.end()) return;
  // The keys this pad holds are released first, so an unplugged pad leaves none stuck down.
  found->second.pad.ReleaseAll(keyboard_);
  SDL_GameControllerClose(found->second.controller);
  gamepads_.erase(found);
}

void Platform::HandleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // Auto-repeats are ignored, so each physical press counts once and the keyboard's press
      // counts stay balanced with releases.
      if (event.key.repeat) break;
      const SDL_Keycode code = event.key.keysym.sym;
      // Letters come from the key code, which follows the keyboard layout, and are typed in upper
      // case: SDLK_c gives 'C'. Game keys below come from the scan code, which follows the key's
      // position.
      if (event.type == SDL_KEYDOWN && code >= SDLK_a && code <= SDLK_z) {
        keyboard_.Type(static_cast<char>('A' + (code - SDLK_a)));
      }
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
    // which is a device index in an added event but an instance id in a removed one, as
    // OpenGamepad and CloseGamepad expect.
    case SDL_CONTROLLERDEVICEADDED: OpenGamepad(event.cdevice.which); break;
    case SDL_CONTROLLERDEVICEREMOVED: CloseGamepad(event.cdevice.which); break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      // Events from pads that failed to open, or that are already closed, are dropped.
      const auto found = gamepads_.find(event.cbutton.which);
      if (found == gamepads_.end()) break;
      const PadButton button = PadButtonOf(event.cbutton.button);
      if (event.type == SDL_CONTROLLERBUTTONDOWN) {
        found->second.pad.ButtonDown(button, keyboard_);
      } else {
        found->second.pad.ButtonUp(button, keyboard_);
      }
      break;
    }
    case SDL_CONTROLLERAXISMOTION: {
      const auto found = gamepads_.find(event.caxis.which);
      if (found == gamepads_.end()) break;
      // Only the left stick moves: axis 0 for horizontal, 1 for vertical. Every other axis is
      // ignored.
      if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) found->second.pad.StickMoved(0, event.caxis.value, keyboard_);
      if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) found->second.pad.StickMoved(1, event.caxis.value, keyboard_);
      break;
    }
    case SDL_QUIT: Call(events_.close); break;
    default: break;
  }
}

void Platform::OnWindowEvent(unsigned windowId, int event, int width, int height) {
  // Events for windows that belong to no attached viewer are ignored.
  Viewer* viewer = FindViewer(windowId);
  if (!viewer) return;
  switch (event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED: viewer->OnClientResized(width, height); break;
    case SDL_WINDOWEVENT_FOCUS_GAINED: Call(events_.activate); break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      // Keys held as focus leaves would never see their release, so all are dropped before the
      // game hears of it.
      keyboard_.ReleaseAll();
      Call(events_.deactivate);
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
      // minimized_ makes each minimise report once and pairs it with exactly one restore.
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
                           const std::function<void()>& step, const std::function<bool()>& paused) {
  while (!exitRequested()) {
    // A paused game blocks in WaitForEvents instead of spinning; exit is checked again at the top
    // of the loop.
    if (paused && paused()) {
      WaitForEvents();
      continue;
    }
    PumpEvents();
    // An event handled by the pump, such as a close, can ask to exit; no step runs after it.
    if (exitRequested()) break;
    step();
  }
}

std::vector<DisplayMode> Platform::DisplayModes() const {
  // Always the first display's modes.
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

// Removes every entry of this viewer. Viewer's destructor calls this, so later events never reach
// a destroyed viewer.
void Platform::Detach(Viewer* viewer) { std::erase(viewers_, viewer); }

Viewer* Platform::FindViewer(unsigned windowId) const {
  const auto found = std::find_if(viewers_.begin(), viewers_.end(),
                                  [&](Viewer* v) { return v->WindowId() == windowId; });
  return found == viewers_.end() ? nullptr : *found;
}

}  // namespace pp::platform
