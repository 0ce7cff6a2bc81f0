// The surfaces the game draws on: an SDL window holding an OpenGL 3.3 core
// context with a depth buffer of at least 16 bits, double buffered.
//
// WindowViewer is the game's window: caption, client size from the
// settings, resizable, centred, vertical sync where the driver offers it;
// its layout handler gets the client size on every show and resize.
// FullScreenViewer takes the whole display in a display mode chosen with
// ChooseDisplayMode and gives the desktop its own mode back when switched
// off, minimised or destroyed.
//
// Under VideoDriver::Offscreen a WindowViewer works the same without any
// display: that is the headless path for tests and tools. The offscreen
// driver has no display modes, so a full-screen viewer there cannot be
// switched on.
#pragma once

#include <functional>
#include <string>

#include "pp/platform/display_mode.h"
#include "pp/platform/frame_counter.h"
#include "pp/platform/platform.h"

struct SDL_Window;

namespace pp::platform {

// The colour buffer's bits per pixel: 16 asks for 5-6-5, 24 for 8-8-8.
// Drivers may give more; never less than asked.
struct SurfaceFormat {
  int colorBits = 24;
  // 24 bits, in a window and full screen alike: signs and board faces sit
  // 0.1 to 0.2 in front of the surfaces behind them, which a 16-bit buffer
  // keeps apart only up to about 35 to 50 units away (the hall is 160
  // across). A driver that has no 24-bit surface gets asked for 16 bits
  // instead; DepthBits tells what was given.
  int depthBits = 24;
  bool vsync = true;  // drivers that cannot change it (Xvfb) just ignore it
};

class Viewer {
 public:
  virtual ~Viewer();
  Viewer(const Viewer&) = delete;
  Viewer& operator=(const Viewer&) = delete;

  // The drawable area in pixels: the window's client area.
  virtual int ClientWidth() const;
  virtual int ClientHeight() const;

  // Called with the client width and height whenever they are settled
  // anew: on every show and resize, and in full screen on every change of
  // mode.
  void SetLayoutHandler(std::function<void(int width, int height)> handler);

  // Makes this viewer's context the current one for GL calls.
  void MakeCurrent();
  // Shows the frame drawn into the back buffer and counts it.
  void Present();

  // Frames presented since the last reset per second since then.
  double FramesPerSecond() const;
  void ResetFrameCounter();

  // GL_RENDERER of the context, and whether it is a software rasteriser:
  // the game's SoftwareRendering.
  const std::string& RendererName() const { return rendererName_; }
  bool SoftwareRendering() const { return softwareRendering_; }
  // Depth buffer bits the driver really gave.
  int DepthBits() const { return depthBits_; }

  // Hides the mouse cursor while it is over the game's windows.
  void HideCursor();

  // For the platform's event routing and for tests that poke the window.
  unsigned WindowId() const;
  SDL_Window* NativeWindow() const { return window_; }

 protected:
  Viewer(Platform& platform, const std::string& caption, int width, int height,
         unsigned windowFlags, const SurfaceFormat& format);

  void Layout();

  Platform& platform_;
  SDL_Window* window_ = nullptr;

 private:
  friend class Platform;
  virtual void OnClientResized(int /*width*/, int /*height*/) {}

  void* context_ = nullptr;  // SDL_GLContext
  std::string rendererName_;
  bool softwareRendering_ = false;
  int depthBits_ = 0;
  FrameCounter frames_;
  std::function<void(int, int)> layout_;
};

struct WindowSettings {
  std::string caption = "Patty Panic";
  int clientWidth = 640;
  int clientHeight = 480;
  SurfaceFormat format;
};

class WindowViewer : public Viewer {
 public:
  // Creates the window hidden; Show puts it on the desktop. Throws
  // PlatformError when no window or GL 3.3 core context can be made.
  explicit WindowViewer(Platform& platform, const WindowSettings& settings = {});

  void Show();
  void Hide();

 private:
  void OnClientResized(int width, int height) override;
};

struct FullScreenSettings {
  int width = 640;
  int height = 480;
  int bitsPerPixel = 16;  // screen depth; also the colour buffer's depth
  int refreshRate = 0;    // the display's default
  bool vsync = true;
};

class FullScreenViewer : public Viewer {
 public:
  // Creates the viewer's window and context, still hidden and windowed.
  FullScreenViewer(Platform& platform, const FullScreenSettings& settings);
  ~FullScreenViewer() override;

  const FullScreenSettings& Settings() const { return settings_; }
  bool Active() const { return active_; }

  // Changes to the closest display mode at least as big and deep as the
  // settings ask (no change when the desktop already is) and covers the
  // display. Throws PlatformError(kUnsupportedVideoMode) when the display
  // has no such mode, and leaves the desktop as it was.
  void SwitchOn();
  // Gives the desktop its mode back and hides the viewer. Safe to repeat.
  void SwitchOff();

  // Leaving the game while it is full screen: the desktop's mode comes
  // back and the viewer is minimised.
  void Minimize();
  // Coming back: a mode of the viewer's size and configured depth (or the
  // closest bigger one), the cursor hidden, the viewer covering the display
  // again. Throws like SwitchOn.
  void Restore();

  // In full screen, the size the window system really gave the window:
  // where nothing manages the windows the window may keep its first size
  // while the display's mode is bigger, and the picture must fit the window.
  int ClientWidth() const override;
  int ClientHeight() const override;

 private:
  void EnterMode(const DisplayMode& requested);
  void OnClientResized(int width, int height) override;
  void MeasureObtainedSize();

  FullScreenSettings settings_;
  bool active_ = false;
  int obtainedWidth_ = 0, obtainedHeight_ = 0;
};

}  // namespace pp::platform
