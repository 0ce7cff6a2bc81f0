// Real display-mode changes on an Xorg server with the dummy video driver
// (scripts/xorg-dummy.conf: 1024x768 desktop, 800x600 and 640x480 too).
// The screen's mode is read back through XRandR, not through SDL, so the
// test sees what the display really does.
// gtest before the X headers: Xlib defines None and Bool as macros.
#include <gtest/gtest.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

#include <memory>
#include <utility>

#include "pp/platform/error.h"
#include "pp/platform/platform.h"
#include "pp/platform/viewer.h"
#include "x11_test_support.h"

namespace pp::platform {
namespace {

// Width and height of the mode the first active CRTC shows.
std::pair<int, int> ScreenMode() {
  std::unique_ptr<Display, int (*)(Display*)> display(XOpenDisplay(nullptr), XCloseDisplay);
  if (!display) return {0, 0};
  XRRScreenResources* resources =
      XRRGetScreenResourcesCurrent(display.get(), DefaultRootWindow(display.get()));
  std::pair<int, int> size{0, 0};
  for (int i = 0; i < resources->ncrtc && size.first == 0; ++i) {
    XRRCrtcInfo* crtc = XRRGetCrtcInfo(display.get(), resources, resources->crtcs[i]);
    if (crtc->mode != None) size = {static_cast<int>(crtc->width), static_cast<int>(crtc->height)};
    XRRFreeCrtcInfo(crtc);
  }
  XRRFreeScreenResources(resources);
  return size;
}

const std::pair<int, int> kDesktop{1024, 768};

FullScreenSettings Mode(int width, int height, int bits) {
  FullScreenSettings settings;
  settings.width = width;
  settings.height = height;
  settings.bitsPerPixel = bits;
  return settings;
}

class FullScreen : public testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(ScreenMode(), kDesktop) << "unexpected desktop mode"; }
  void TearDown() override { EXPECT_EQ(ScreenMode(), kDesktop) << "desktop mode not restored"; }

  Platform platform;
};

TEST_F(FullScreen, SwitchesTo800x600AndBack) {
  FullScreenViewer viewer(platform, Mode(800, 600, 16));
  viewer.SwitchOn();
  EXPECT_TRUE(viewer.Active());
  EXPECT_EQ(ScreenMode(), (std::pair{800, 600}));
  EXPECT_TRUE(testing_support::PumpUntil([&] { platform.PumpEvents(); },
                                         [&] { return viewer.ClientWidth() == 800; }));
  EXPECT_EQ(viewer.ClientHeight(), 600);
  viewer.SwitchOff();
  EXPECT_FALSE(viewer.Active());
  EXPECT_EQ(ScreenMode(), kDesktop);
}

TEST_F(FullScreen, DestroyingTheViewerRestoresTheDesktop) {
  {
    FullScreenViewer viewer(platform, Mode(640, 480, 24));
    viewer.SwitchOn();
    EXPECT_EQ(ScreenMode(), (std::pair{640, 480}));
  }
  EXPECT_EQ(ScreenMode(), kDesktop);
}

TEST_F(FullScreen, ModeTheDisplayLacksIsUnsupported) {
  FullScreenViewer viewer(platform, Mode(1280, 1024, 16));
  try {
    viewer.SwitchOn();
    FAIL() << "switched on";
  } catch (const PlatformError& error) {
    EXPECT_STREQ(error.what(), "Unsupported video mode");
  }
  EXPECT_FALSE(viewer.Active());
  EXPECT_EQ(ScreenMode(), kDesktop);
}

TEST_F(FullScreen, MinimizeGivesTheDesktopBackAndRestoreTakesItAgain) {
  FullScreenViewer viewer(platform, Mode(800, 600, 24));
  viewer.SwitchOn();
  viewer.Minimize();
  EXPECT_EQ(ScreenMode(), kDesktop);
  viewer.Restore();  // the configured depth again, not 16 bits
  EXPECT_EQ(ScreenMode(), (std::pair{800, 600}));
}

}  // namespace
}  // namespace pp::platform
