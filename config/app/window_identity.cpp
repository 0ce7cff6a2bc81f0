#include "window_identity.h"

#include <cstddef>

#ifdef PP_WINDOW_ICON
#include <FL/Fl_PNG_Image.H>

namespace pp {
extern const unsigned char kWindowIconPng[];
extern const std::size_t kWindowIconPngSize;
}  // namespace pp
#endif

namespace pp::config {

void IdentifyWindow(Fl_Window& window) {
  window.xclass("org.example.pattypanic.Config");
#ifdef PP_WINDOW_ICON
  // The window copies the picture; a picture that does not decode leaves
  // the window without an icon.
  const Fl_PNG_Image icon(nullptr, kWindowIconPng, static_cast<int>(kWindowIconPngSize));
  if (icon.w() > 0 && icon.d() >= 3) window.icon(&icon);
#endif
}

}  // namespace pp::config
