// The display on X11: XRandR reads the screen size and switches among the
// sizes the screen offers.
//
// Each call opens its own connection: a fresh connection reports the size in
// force now (a long-lived one sees a change only after processing the change
// event), and the plug-in keeps nothing open between script calls. XRandR
// never changes the colour depth, so a new size keeps the current one. Unlike
// a session-only change on Windows, the new size outlives the process.
#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

#include <memory>

#include "display_backend.h"

namespace pp::displaymode {

namespace {

struct DisplayCloser {
  void operator()(Display* display) const { XCloseDisplay(display); }
};
struct ConfigFreer {
  void operator()(XRRScreenConfiguration* config) const { XRRFreeScreenConfigInfo(config); }
};
using DisplayConnection = std::unique_ptr<Display, DisplayCloser>;
using ScreenConfig = std::unique_ptr<XRRScreenConfiguration, ConfigFreer>;

DisplayConnection Connect() {
  DisplayConnection connection(XOpenDisplay(nullptr));
  int eventBase = 0;
  int errorBase = 0;
  if (connection && !XRRQueryExtension(connection.get(), &eventBase, &errorBase)) {
    connection.reset();
  }
  return connection;
}

ScreenConfig ReadScreenConfig(Display* display) {
  return ScreenConfig(XRRGetScreenInfo(display, DefaultRootWindow(display)));
}

class XRandrDisplay final : public DisplayBackend {
 public:
  DisplaySize CurrentSize() override {
    const DisplayConnection connection = Connect();
    if (!connection) {
      return {};
    }
    const ScreenConfig config = ReadScreenConfig(connection.get());
    if (!config) {
      return {};
    }
    Rotation rotation = 0;
    const SizeID current = XRRConfigCurrentConfiguration(config.get(), &rotation);
    int count = 0;
    const XRRScreenSize* sizes = XRRConfigSizes(config.get(), &count);
    if (current >= count) {
      return {};
    }
    return {sizes[current].width, sizes[current].height};
  }

  void ChangeSize(DisplaySize size) override {
    const DisplayConnection connection = Connect();
    if (!connection) {
      return;
    }
    Display* display = connection.get();
    const ScreenConfig config = ReadScreenConfig(display);
    if (!config) {
      return;
    }
    int count = 0;
    const XRRScreenSize* sizes = XRRConfigSizes(config.get(), &count);
    for (int index = 0; index < count; ++index) {
      if (sizes[index].width == size.width && sizes[index].height == size.height) {
        Rotation rotation = 0;
        XRRConfigCurrentConfiguration(config.get(), &rotation);
        XRRSetScreenConfig(display, config.get(), DefaultRootWindow(display),
                           static_cast<SizeID>(index), rotation, CurrentTime);
        return;
      }
    }
  }
};

}  // namespace

DisplayBackend& SystemDisplay() {
  static XRandrDisplay display;
  return display;
}

}  // namespace pp::displaymode
