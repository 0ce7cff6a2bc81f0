// The built library, loaded by name as its host loads it, switching the modes
// of a real X server: with-xorg-dummy.sh runs this test under a private Xorg
// with the dummy video driver, which offers 1024x768, 800x600 and 640x480.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "plugin_loader.h"
#include "test_host.h"

// Last: Xlib's macros (None, Bool, ...) break GoogleTest's headers.
#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

namespace pp::displaymode::test {
namespace {

const MoaGuid kScriptingClass = ParseGuid("{DC0583A8-AFC6-11D2-A265-0040959A3580}");
const MoaGuid kScriptingInterface = ParseGuid("{AC401FB6-0001-F9B0-0000-0800072C6326}");
constexpr std::int32_t kChangeRes = 1;

using Size = std::vector<std::int32_t>;

// The size of the mode the screen's output shows, read through the output
// configuration (RandR 1.2) rather than the screen size list the plug-in uses.
Size ShownMode() {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    return {};
  }
  Size size;
  XRRScreenResources* resources = XRRGetScreenResourcesCurrent(display, DefaultRootWindow(display));
  for (int i = 0; resources != nullptr && i < resources->ncrtc && size.empty(); ++i) {
    XRRCrtcInfo* crtc = XRRGetCrtcInfo(display, resources, resources->crtcs[i]);
    if (crtc != nullptr && crtc->mode != None) {
      size = {static_cast<std::int32_t>(crtc->width), static_cast<std::int32_t>(crtc->height)};
    }
    XRRFreeCrtcInfo(crtc);
  }
  XRRFreeScreenResources(resources);
  XCloseDisplay(display);
  return size;
}

class XorgModeTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string error;
    loaded = LoadPlugin(VEXMODE_LIBRARY, exports, error);
    loadError = error;
  }

  void SetUp() override {
    ASSERT_TRUE(loaded) << loadError;
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "run under scripts/with-xorg-dummy.sh";
    host = std::make_unique<TestHost>(exports);
    instance = host->CreateInstance(kScriptingClass);
    ASSERT_NE(instance, nullptr);
    scripting = reinterpret_cast<MoaScripting*>(host->GetInterface(instance, kScriptingInterface));
    ASSERT_NE(scripting, nullptr);
  }

  void TearDown() override {
    if (scripting != nullptr) {
      MoaRelease(scripting);
    }
    if (instance != nullptr) {
      MoaRelease(instance);
    }
    if (loaded) {
      EXPECT_EQ(exports.canUnloadNow(), kMoaOk);
    }
  }

  Size ChangeRes(std::int32_t width, std::int32_t height) {
    MoaValue list = host->List({host->Integer(width), host->Integer(height)});
    TestHost::CallOutcome outcome = host->Call(scripting, kChangeRes, {list});
    EXPECT_EQ(outcome.error, kMoaOk);
    Size answer = host->Integers(outcome.result);
    host->Release(outcome.result);
    host->Release(list);
    return answer;
  }

  static inline PluginExports exports;
  static inline bool loaded = false;
  static inline std::string loadError;
  std::unique_ptr<TestHost> host;
  MoaObject* instance = nullptr;
  MoaScripting* scripting = nullptr;
};

TEST_F(XorgModeTest, SwitchesToAnOfferedSizeAndTheAnswerRestoresIt) {
  const Size before = ShownMode();
  ASSERT_EQ(before, (Size{1024, 768}));

  const Size answer = ChangeRes(640, 480);
  EXPECT_EQ(answer, before);
  EXPECT_EQ(ShownMode(), (Size{640, 480}));

  ASSERT_EQ(answer.size(), 2u);
  EXPECT_EQ(ChangeRes(answer[0], answer[1]), (Size{640, 480}));
  EXPECT_EQ(ShownMode(), before);
}

TEST_F(XorgModeTest, SizeTheScreenDoesNotOfferLeavesItAlone) {
  const Size before = ShownMode();
  EXPECT_EQ(ChangeRes(1234, 567), before);
  EXPECT_EQ(ShownMode(), before);
  EXPECT_EQ(ChangeRes(0, -1), before);
  EXPECT_EQ(ShownMode(), before);
}

}  // namespace
}  // namespace pp::displaymode::test
