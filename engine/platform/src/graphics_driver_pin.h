// Keeps the OpenGL driver, and every library loaded with it, loaded until
// the process ends, in builds with AddressSanitizer; elsewhere it does
// nothing.
//
// Mesa unloads its driver (dlclose) when the display is closed, before
// LeakSanitizer looks for leaks at exit. The blocks the driver still held
// through its own globals then look leaked, allocated from code that no
// module owns any more, so no suppression can name them. With the driver
// kept mapped its globals are scanned like any others and those blocks are
// reachable; the program's own leaks are still reported.
#pragma once

namespace pp::platform {

// Call once an OpenGL context exists (the driver is loaded by then).
void KeepGraphicsDriverLoadedForLeakCheck();

}  // namespace pp::platform
