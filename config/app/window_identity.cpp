#include "window_identity.h"

#include <cstddef>

#ifdef _WIN32
#include <windows.h>
#endif

#ifdef PP_WINDOW_ICON
#include <FL/Fl_PNG_Image.H>
#include "pp/iconmaker/window_icon.h"
#endif

namespace pp::config {

void IdentifyWindow(Fl_Window& window) {
  window.xclass("org.example.pattypanic.Config");
#ifdef _WIN32
  // The executable's own icon (its resources): FLTK would show Windows'
  // generic one.
  if (HICON icon = LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1))) window.icon(icon);
#endif
#ifdef PP_WINDOW_ICON
  // The window copies the picture; a picture that does not decode leaves
  // the window without an icon.
  const Fl_PNG_Image icon(nullptr, iconmaker::kWindowIconPng, static_cast<int>(iconmaker::kWindowIconPngSize));
  if (icon.w() > 0 && icon.d() >= 3) window.icon(&icon);
#endif
}

}  // namespace pp::config
