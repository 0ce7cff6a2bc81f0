#include <FL/Fl.H>
#include <FL/x.H>
#include <windows.h>

#include "tool_window.h"

namespace pp::config {

// A dialog frame: no icon (and so no window menu), no minimise or maximise
// box, no sizing border. The close box stays, so closing it is a Cancel.
void MarkAsToolDialog(Fl_Window& window) {
  HWND handle = fl_xid(&window);
  if (handle == nullptr) return;
  const LONG_PTR style = GetWindowLongPtrW(handle, GWL_STYLE);
  SetWindowLongPtrW(handle, GWL_STYLE, style & ~(WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME));
  const LONG_PTR extended = GetWindowLongPtrW(handle, GWL_EXSTYLE);
  SetWindowLongPtrW(handle, GWL_EXSTYLE, extended | WS_EX_DLGMODALFRAME);
  // A frame style change shows only after the frame is recomputed.
  SetWindowPos(handle, nullptr, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

}  // namespace pp::config
