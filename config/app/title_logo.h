// The game's title logo as the dialog shows it: the bitmap compiled into the
// program (see CMakeLists.txt), stretched to the logo box.
#pragma once

#include <memory>

#include <FL/Fl_Image.H>

namespace pp::config {

// The logo scaled to width x height, or null when its bytes do not decode
// (the logo box then stays black).
std::unique_ptr<Fl_Image> LoadTitleLogo(int width, int height);

}  // namespace pp::config
