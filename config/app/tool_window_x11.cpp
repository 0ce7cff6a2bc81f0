#include "tool_window.h"

#include <FL/Fl.H>
#include <FL/x.H>
#include <X11/Xatom.h>

namespace pp::config {
namespace {

// _MOTIF_WM_HINTS, which most window managers still read for what a window
// may do and which decorations it gets.
constexpr unsigned long kHintsFunctions = 1, kHintsDecorations = 2;
constexpr unsigned long kFunctionMove = 4, kFunctionClose = 32;
constexpr unsigned long kDecorationBorder = 2, kDecorationTitle = 8;

Atom AtomNamed(const char* name) { return XInternAtom(fl_display, name, False); }

}  // namespace

// The size is fixed already: FLTK gives a window without a resizable widget
// equal minimum and maximum sizes.
void MarkAsToolDialog(Fl_Window& window) {
  const Window xid = fl_xid(&window);
  if (xid == 0) return;
  const Atom dialog = AtomNamed("_NET_WM_WINDOW_TYPE_DIALOG");
  XChangeProperty(fl_display, xid, AtomNamed("_NET_WM_WINDOW_TYPE"), XA_ATOM, 32,
                  PropModeReplace, reinterpret_cast<const unsigned char*>(&dialog), 1);

  const long motif[5] = {static_cast<long>(kHintsFunctions | kHintsDecorations),
                         static_cast<long>(kFunctionMove | kFunctionClose),
                         static_cast<long>(kDecorationBorder | kDecorationTitle), 0, 0};
  const Atom hints = AtomNamed("_MOTIF_WM_HINTS");
  XChangeProperty(fl_display, xid, hints, hints, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(motif), 5);
  XFlush(fl_display);
}

}  // namespace pp::config
