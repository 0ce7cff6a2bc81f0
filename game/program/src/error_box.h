// The game's message boxes: an error box with one OK button, titled with
// the application's name: the system's own box on Windows (over the game's
// window); elsewhere SDL's box or, where that cannot open, one of the
// game's own drawing, both with the text broken into lines that fit a
// small screen and centred on it. The text is UTF-8 (the game's own
// Windows-1252 texts are converted by the caller). The same text goes to
// the standard error stream, so a box that cannot be shown (no display at
// all) still leaves its message. While a box is open, SIGTERM ends the
// program.
#pragma once

#include <string>

struct SDL_Window;

namespace pp::program {

inline constexpr const char* kApplicationTitle = "Patty Panic";

void ShowErrorBox(const std::string& text, SDL_Window* parent = nullptr);

}  // namespace pp::program
