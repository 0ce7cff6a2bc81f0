// The game's message boxes: an error box with one OK button over the
// game's window (or the desktop), titled with the application's name. The
// text is UTF-8 (the game's own Windows-1252 texts are converted by the
// caller). The same text goes to the standard error stream, so a box that
// cannot be shown (no display at all) still leaves its message.
#pragma once

#include <string>

struct SDL_Window;

namespace pp::program {

inline constexpr const char* kApplicationTitle = "Patty Panic";

void ShowErrorBox(const std::string& text, SDL_Window* parent = nullptr);

}  // namespace pp::program
