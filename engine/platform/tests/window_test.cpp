// The game's window on a real X server (a private Xvfb).
// gtest before the X headers: Xlib defines None and Bool as macros.
#include <gtest/gtest.h>
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <cstdlib>

#include "pp/platform/platform.h"
#include "pp/platform/viewer.h"
#include "x11_test_support.h"

namespace pp::platform {
namespace {

using testing_support::PumpUntil;

class GameWindow : public testing::Test {
 protected:
  void SetUp() override {
    viewer.SetLayoutHandler([this](int w, int h) {
      layoutWidth = w;
      layoutHeight = h;
      ++layouts;
    });
    platform.SetApplicationEvents({.activate = [this] { ++activations; },
                                   .close = [this] { closed = true; }});
    viewer.Show();
  }

  bool PumpUntil(const std::function<bool()>& done) {
    return testing_support::PumpUntil([this] { platform.PumpEvents(); }, done);
  }

  Platform platform;
  WindowViewer viewer{platform};
  int layoutWidth = 0, layoutHeight = 0, layouts = 0, activations = 0;
  bool closed = false;
};

TEST_F(GameWindow, OpensCentredWithCaptionAndDefaultClientSize) {
  EXPECT_STREQ(SDL_GetWindowTitle(viewer.NativeWindow()), "Patty Panic");
  EXPECT_EQ(viewer.ClientWidth(), 640);
  EXPECT_EQ(viewer.ClientHeight(), 480);
  EXPECT_EQ(layouts, 1);
  EXPECT_EQ(layoutWidth, 640);
  EXPECT_EQ(layoutHeight, 480);
  EXPECT_TRUE(SDL_GetWindowFlags(viewer.NativeWindow()) & SDL_WINDOW_RESIZABLE);
  int x = 0, y = 0;
  SDL_GetWindowPosition(viewer.NativeWindow(), &x, &y);
  EXPECT_EQ(x, (1024 - 640) / 2);  // with-xvfb.sh makes a 1024x768 screen
  EXPECT_EQ(y, (768 - 480) / 2);
}

TEST_F(GameWindow, XvfbRendersInSoftware) {
  // Xvfb has no hardware: its GL is always Mesa's software rasteriser.
  EXPECT_TRUE(viewer.SoftwareRendering()) << viewer.RendererName();
}

TEST_F(GameWindow, ResizeLaysOutAgain) {
  SDL_SetWindowSize(viewer.NativeWindow(), 320, 240);
  ASSERT_TRUE(PumpUntil([&] { return layoutWidth == 320 && layoutHeight == 240; }))
      << "last layout " << layoutWidth << "x" << layoutHeight;
  EXPECT_EQ(viewer.ClientWidth(), 320);
  EXPECT_EQ(viewer.ClientHeight(), 240);
}

TEST_F(GameWindow, RealKeyPressBetweenFramesIsNotLost) {
  // Without a window manager nobody gives the window the focus; ask until
  // the server agrees (the request fails while the window is not yet
  // viewable, which on a loaded machine can take a while).
  ASSERT_TRUE(testing_support::PumpUntil(
      [&] {
        SDL_SetWindowInputFocus(viewer.NativeWindow());
        platform.PumpEvents();
      },
      [&] { return SDL_GetKeyboardFocus() == viewer.NativeWindow(); }));
  EXPECT_GE(activations, 1);
  // xdotool sends the press and the release through XTEST before the next
  // pump: by the time the game reads, the key is already up again.
  ASSERT_EQ(std::system("xdotool key Return"), 0);
  ASSERT_TRUE(PumpUntil([&] { return platform.Keys().Read(Key::Enter); }));
  EXPECT_FALSE(platform.Keys().IsDown(Key::Enter));
  EXPECT_FALSE(platform.Keys().Read(Key::Enter));
}

TEST_F(GameWindow, WindowManagerCloseRequestReachesTheCloseHandler) {
  // What a window manager sends when the user clicks the close button.
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  ASSERT_TRUE(SDL_GetWindowWMInfo(viewer.NativeWindow(), &info));
  Display* display = info.info.x11.display;
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = info.info.x11.window;
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(display, info.info.x11.window, False, NoEventMask, &event);
  XFlush(display);
  EXPECT_TRUE(PumpUntil([&] { return closed; }));
}

}  // namespace
}  // namespace pp::platform
