/*
 * Makes an SDL window with an OpenGL 3.3 core context (ES 3.0 in the web build), attaches it to
 * the Platform so its window events arrive, and presents frames while counting them. WindowViewer
 * is a resizable desktop window. FullScreenViewer switches the display to the mode
 * ChooseDisplayMode finds closest to its settings and reports the size it really obtained. Both
 * call Layout with the drawable size whenever it changes. Windows start hidden and appear only
 * through Show, SwitchOn or Restore.
 */
#include "pp/platform/viewer.h"

#include <SDL.h>
#include "pp/gl.h"

#include <algorithm>
#include <string>

#include "pp/platform/error.h"
#include "pp/platform/software_rendering.h"
#include "graphics_driver_pin.h"
#include "real_window_size.h"
#include "sdl_display_modes.h"

namespace pp::platform {
namespace {

// Adds SDL's latest error text to the message it throws.
[[noreturn]] void Fail(const std::string& what) {
  throw PlatformError(what + ": " + SDL_GetError());
}

double Now() {
  return static_cast<double>(SDL_GetPerformanceCounter()) /
         static_cast<double>(SDL_GetPerformanceFrequency());
}

void RequestSurface(const SurfaceFormat& format) {
  // Sixteen colour bits or fewer ask for 5-6-5 channels; anything more asks for 8 bits a channel.
  const bool sixteenBit = format.colorBits <= 16;
  // Resets first so attributes from an earlier request do not carry over into this one.
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
#if PP_GL_ES
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);  // WebGL 2
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
#endif
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, sixteenBit ? 5 : 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, sixteenBit ? 6 : 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, sixteenBit ? 5 : 8);
  // The depth buffer never asks for less than 16 bits: a request for 0 or 8 becomes 16.
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, format.depthBits < 16 ? 16 : format.depthBits);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
}

// The window and its context with the depth buffer the format asks for;
// when the driver has no such surface (no matching visual or config), the
// same with a 16-bit depth buffer, the least any driver offers. A window's
// visual is fixed when it is made, so both are made again together.
bool OpenSurface(const std::string& caption, int width, int height, unsigned flags,
                 const SurfaceFormat& format, SDL_Window*& window, void*& context) {
  SurfaceFormat request = format;
  for (;;) {
    RequestSurface(request);
    window = SDL_CreateWindow(caption.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              width, height, flags | SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (window) {
      context = SDL_GL_CreateContext(window);
      if (context) return true;
      SDL_DestroyWindow(window);
      window = nullptr;
    }
    // Gives up only once a 16-bit depth has failed too; a request already at 16 bits or below is
    // tried just once.
    if (request.depthBits <= 16) return false;
    request.depthBits = 16;
  }
}

}  // namespace

// --- Viewer ---------------------------------------------------------------

Viewer::Viewer(Platform& platform, const std::string& caption, int width, int height,
               unsigned windowFlags, const SurfaceFormat& format)
    : platform_(platform) {
  if (!OpenSurface(caption, width, height, windowFlags, format, window_, context_)) {
    Fail("Cannot create a window with an OpenGL 3.3 context");
  }
  // Called only after the context exists, because the driver is loaded by then.
  KeepGraphicsDriverLoadedForLeakCheck();
  // Xvfb and some drivers cannot change the swap interval; the game then
  // simply runs unsynchronised.
  SDL_GL_SetSwapInterval(format.vsync ? 1 : 0);

  // Reads from the context that SDL_GL_CreateContext made current; a null name is stored as empty.
  const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  rendererName_ = renderer ? renderer : "";
  softwareRendering_ = IsSoftwareRenderer(rendererName_);
  // Records the depth actually obtained, which may be 16 after the fallback.
  SDL_GL_GetAttribute(SDL_GL_DEPTH_SIZE, &depthBits_);
  frames_.Reset(Now());
  // Attached last, so a constructor that throws leaves no pointer to this viewer in the platform.
  platform_.Attach(this);
}

Viewer::~Viewer() {
  // Detached first, so no event reaches the viewer while its window is being destroyed.
  platform_.Detach(this);
  SDL_GL_DeleteContext(context_);
  SDL_DestroyWindow(window_);
}

int Viewer::ClientWidth() const {
  int width = 0;
  // The drawable size in pixels, which on high-density displays can exceed the window's size in
  // screen units.
  SDL_GL_GetDrawableSize(window_, &width, nullptr);
  return width;
}

int Viewer::ClientHeight() const {
  int height = 0;
  SDL_GL_GetDrawableSize(window_, nullptr, &height);
  return height;
}

void Viewer::SetLayoutHandler(std::function<void(int, int)> handler) { layout_ = std::move(handler); }

void Viewer::Layout() {
  // Without a handler, layout changes are ignored.
  if (layout_) layout_(ClientWidth(), ClientHeight());
}

void Viewer::MakeCurrent() {
  if (SDL_GL_MakeCurrent(window_, context_) != 0) Fail("Cannot select the OpenGL context");
}

void Viewer::Present() {
  SDL_GL_SwapWindow(window_);
  // Each swap counts one frame for FramesPerSecond.
  frames_.CountFrame();
}

double Viewer::FramesPerSecond() const { return frames_.FramesPerSecond(Now()); }

void Viewer::ResetFrameCounter() { frames_.Reset(Now()); }

void Viewer::HideCursor() { SDL_ShowCursor(SDL_DISABLE); }

unsigned Viewer::WindowId() const { return SDL_GetWindowID(window_); }

// --- WindowViewer -----------------------------------------------------------

WindowViewer::WindowViewer(Platform& platform, const WindowSettings& settings)
    : Viewer(platform, settings.caption, settings.clientWidth, settings.clientHeight,
             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI, settings.format) {}


void WindowViewer::Show() {
  // Lays out once it is shown, with the drawable size it has now.
  SDL_ShowWindow(window_);
  Layout();
}

void WindowViewer::Hide() { SDL_HideWindow(window_); }

void WindowViewer::OnClientResized(int, int) {
  // The event carries the window size in screen units; the drawable may
  // differ on high-density displays, and drawing needs the drawable.
  Layout();
}

// --- FullScreenViewer -------------------------------------------------------

FullScreenViewer::FullScreenViewer(Platform& platform, const FullScreenSettings& settings)
    : Viewer(platform, "Patty Panic", settings.width, settings.height, SDL_WINDOW_BORDERLESS,
             SurfaceFormat{settings.bitsPerPixel <= 16 ? 16 : 24, 24, settings.vsync}),
      settings_(settings) {}

// Hands the desktop its mode back when the viewer goes; this does nothing if it was never switched
// on.
FullScreenViewer::~FullScreenViewer() { SwitchOff(); }

void FullScreenViewer::SwitchOn() {
  // Set before EnterMode so that its Layout reads the obtained size through ClientWidth and
  // ClientHeight. If the mode cannot be entered it is cleared again and the error passed on.
  active_ = true;
  try {
    EnterMode({settings_.width, settings_.height, settings_.bitsPerPixel, settings_.refreshRate});
  } catch (...) {
    active_ = false;
    throw;
  }
}

void FullScreenViewer::SwitchOff() {
  if (!active_) return;
  // Leaving full screen is what gives the desktop its mode back.
  SDL_SetWindowFullscreen(window_, 0);
  // Hidden, so the window only appears again through SwitchOn.
  SDL_HideWindow(window_);
  active_ = false;
}

void FullScreenViewer::Minimize() {
  if (!active_) return;
  // Leaves full screen before minimising, so the desktop has its own mode while the game is
  // minimised; Restore enters the mode again.
  SDL_SetWindowFullscreen(window_, 0);
  SDL_MinimizeWindow(window_);
}

void FullScreenViewer::Restore() {
  if (!active_) return;
  SDL_RestoreWindow(window_);
  EnterMode({settings_.width, settings_.height, settings_.bitsPerPixel, settings_.refreshRate});
  HideCursor();
}

void FullScreenViewer::EnterMode(const DisplayMode& requested) {
  const int display = SDL_GetWindowDisplayIndex(window_);
  // SDL gives a negative index when it cannot tell the window's display.
  if (display < 0) Fail("Cannot find the window's display");
  const SdlDisplayModes list = ListDisplayModes(display);
  const std::optional<DisplayMode> chosen = ChooseDisplayMode(list.modes, requested);
  // No mode of this display is at least as large and as deep as the settings ask.
  if (!chosen) throw PlatformError(kUnsupportedVideoMode);
  // The chosen mode's position in the list gives SDL's own record of it, with pixel format and
  // driver data.
  const auto index = std::find(list.modes.begin(), list.modes.end(), *chosen) - list.modes.begin();
  const SDL_DisplayMode& target = list.sdlModes[static_cast<size_t>(index)];

  if (SDL_SetWindowDisplayMode(window_, &target) != 0) Fail(kUnsupportedVideoMode);
  // Shown before switching to full screen; on failure it is hidden again.
  SDL_ShowWindow(window_);
  if (SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN) != 0) {
    // The error text is read before SDL_HideWindow can replace it.
    const std::string reason = SDL_GetError();
    SDL_HideWindow(window_);
    throw PlatformError(std::string(kUnsupportedVideoMode) + ": " + reason);
  }
  SDL_RaiseWindow(window_);
  MeasureObtainedSize();
  Layout();
}

void FullScreenViewer::MeasureObtainedSize() {
  const std::optional<SDL_Point> size = RealWindowSize(window_);
  // Falls back to the drawable size where the window system cannot be asked.
  obtainedWidth_ = size ? size->x : Viewer::ClientWidth();
  obtainedHeight_ = size ? size->y : Viewer::ClientHeight();
}

// A window manager gives the window the mode's size some time after the
// mode changes; the picture follows.
void FullScreenViewer::OnClientResized(int, int) {
  if (!active_) return;
  MeasureObtainedSize();
  Layout();
}

// While full screen, this is the size the window system gave, which on X11 with no window manager
// can differ from the mode's size.
int FullScreenViewer::ClientWidth() const { return active_ ? obtainedWidth_ : Viewer::ClientWidth(); }

int FullScreenViewer::ClientHeight() const { return active_ ? obtainedHeight_ : Viewer::ClientHeight(); }

}  // namespace pp::platform
