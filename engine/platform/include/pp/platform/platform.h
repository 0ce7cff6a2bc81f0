// The platform under the game: SDL's video and event subsystems, the
// application events, the keyboard and the main loop. One Platform exists
// per process; viewers (viewer.h) are created on it.
//
//   pp::platform::Platform platform;            // or VideoDriver::Offscreen
//   pp::platform::WindowViewer viewer(platform);
//   viewer.SetLayoutHandler([&](int w, int h) { LayoutScreen(w, h); });
//   platform.SetApplicationEvents({.close = [&] { exitRequested = true; }});
//   viewer.Show();
//   platform.RunMainLoop([&] { return exitRequested; }, [&] { cadencer.Progress(); });
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "pp/platform/display_mode.h"
#include "pp/platform/gamepad.h"
#include "pp/platform/keyboard.h"

union SDL_Event;
struct _SDL_GameController;

namespace pp::platform {

class Viewer;

enum class VideoDriver {
  System,     // SDL's own choice; SDL_VIDEODRIVER in the environment applies
  Offscreen,  // no display at all: EGL pbuffers (tests, tools, screenshots)
};

// What the desktop tells the game. Every handler may be empty.
struct ApplicationEvents {
  std::function<void()> activate{};    // the game's window gained the focus
  std::function<void()> deactivate{};  // it lost the focus
  std::function<void()> minimize{};    // it was minimised
  std::function<void()> restore{};     // it came back from being minimised
  std::function<void()> close{};       // the user closed it, or the session ends
};

class Platform {
 public:
  // Starts SDL's video, event and game-controller subsystems (a machine
  // without controller support just has no pads). Throws PlatformError.
  explicit Platform(VideoDriver driver = VideoDriver::System);
  ~Platform();
  Platform(const Platform&) = delete;
  Platform& operator=(const Platform&) = delete;

  Keyboard& Keys() { return keyboard_; }
  void SetApplicationEvents(ApplicationEvents events) { events_ = std::move(events); }

  // Handles every event waiting in the queue and returns; never waits.
  void PumpEvents();
  // Sleeps until at least one event arrives, then handles every waiting
  // event: the loop of a paused game, which should use no processor.
  void WaitForEvents();
  // Until exitRequested() answers true: pump the events, then run one step
  // (the cadencer: advance the scene, draw a frame). Never blocks while
  // running, so the game renders as often as it can; while paused() answers
  // true it sleeps until the next event and runs no step, so a paused game
  // uses no processor.
  void RunMainLoop(const std::function<bool()>& exitRequested, const std::function<void()>& step,
                   const std::function<bool()>& paused = {});

  // The modes of the first display, and the desktop's own mode there.
  std::vector<DisplayMode> DisplayModes() const;
  DisplayMode DesktopMode() const;

  // Whether the desktop reported the game minimised and has not yet
  // reported it back. Where nothing minimises a window (no window manager,
  // or one that ignores the request) it never becomes true.
  bool Minimized() const { return minimized_; }

 private:
  friend class Viewer;
  void Attach(Viewer* viewer);
  void Detach(Viewer* viewer);
  Viewer* FindViewer(unsigned windowId) const;
  void HandleEvent(const SDL_Event& event);
  void OnWindowEvent(unsigned windowId, int event, int width, int height);
  void OpenGamepad(int deviceIndex);
  void CloseGamepad(int instanceId);

  struct PluggedPad {
    _SDL_GameController* controller;
    Gamepad pad;
  };

  Keyboard keyboard_;
  std::map<int, PluggedPad> gamepads_;  // by SDL's joystick instance id
  ApplicationEvents events_;
  std::vector<Viewer*> viewers_;
  bool minimized_ = false;
  bool padsStarted_ = false;
};

}  // namespace pp::platform
