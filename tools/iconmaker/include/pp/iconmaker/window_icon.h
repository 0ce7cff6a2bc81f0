// The icon the programs give their windows: the 64 px desktop icon as PNG
// bytes, compiled in by the target pp_iconmaker_icon.
#pragma once

#include <cstddef>

namespace pp::iconmaker {

extern const unsigned char kWindowIconPng[];
extern const std::size_t kWindowIconPngSize;

}  // namespace pp::iconmaker
