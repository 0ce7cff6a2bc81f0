// The game's title logo as the dialog shows it: the bitmap compiled into the
// program (see CMakeLists.txt), stretched to the logo box.
#pragma once

#include <memory>

#include <FL/Fl_Image.H>

namespace pp::config {

// The logo scaled to width x height, or null when the build had no logo or
// its bytes do not decode (the caller then draws a placeholder).
std::unique_ptr<Fl_Image> LoadTitleLogo(int width, int height);

}  // namespace pp::config
