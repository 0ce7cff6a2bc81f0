// What ties the game's window to its desktop entry: the window class (X11's
// WM_CLASS, Wayland's app id), which a taskbar matches with the desktop
// file's name, and the icon the window carries.
#pragma once

struct SDL_Window;

namespace pp::program {

// The desktop file's name, without ".desktop".
inline constexpr const char* kDesktopEntryName = "org.example.pattypanic.PattyPanic";

// Names the window class of every window made after it, and on Windows
// gives that class the executable's icon; before SDL's video starts.
void NameWindowClass();

// Gives `window` the game's icon. Where no icon is compiled in (a Windows
// build, whose window class has the executable's), leaves the window alone.
void SetWindowIcon(SDL_Window* window);

}  // namespace pp::program
