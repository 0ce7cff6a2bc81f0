// The display on Windows: GDI reads the size, ChangeDisplaySettingsA asks for
// a new one for this session only.
#include "display_backend.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace pp::displaymode {

namespace {

// DEVMODEA up to and including the panning fields: the layout every Windows
// version since 2000 accepts.
constexpr WORD kDevModeSize = 156;
static_assert(sizeof(DEVMODEA) >= kDevModeSize);

class Win32Display final : public DisplayBackend {
 public:
  DisplaySize CurrentSize() override {
    HDC dc = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
    if (dc == nullptr) {
      return {};
    }
    const DisplaySize size{GetDeviceCaps(dc, HORZRES), GetDeviceCaps(dc, VERTRES)};
    DeleteDC(dc);
    return size;
  }

  // Only width and height are given, so colour depth and refresh rate stay.
  // CDS_FULLSCREEN keeps the change out of the user's stored settings. A size
  // the system refuses changes nothing, which is all that failure means here.
  void ChangeSize(DisplaySize size) override {
    DEVMODEA mode{};
    mode.dmSize = kDevModeSize;
    mode.dmFields = DM_PELSWIDTH | DM_PELSHEIGHT;
    mode.dmPelsWidth = static_cast<DWORD>(size.width);
    mode.dmPelsHeight = static_cast<DWORD>(size.height);
    ChangeDisplaySettingsA(&mode, CDS_FULLSCREEN);
  }
};

}  // namespace

DisplayBackend& SystemDisplay() {
  static Win32Display display;
  return display;
}

}  // namespace pp::displaymode
