#include "title_logo.h"

#include <cstddef>

#include <FL/Fl_PNG_Image.H>

namespace pp::config {

// Generated from the data builder's PNG by embed_png.cmake.
extern const unsigned char kTitleLogoPng[];
extern const std::size_t kTitleLogoPngSize;

std::unique_ptr<Fl_Image> LoadTitleLogo(int width, int height) {
  Fl_PNG_Image png("title logo", kTitleLogoPng, static_cast<int>(kTitleLogoPngSize));
  if (png.fail() != 0 || png.w() <= 0 || png.h() <= 0) return nullptr;
  // Bilinear: the logo is shrunk (536 x 93 into 450 x 65), and nearest
  // neighbour would drop whole rows of the lettering.
  Fl_RGB_Image::RGB_scaling(FL_RGB_SCALING_BILINEAR);
  return std::unique_ptr<Fl_Image>(png.copy(width, height));
}

}  // namespace pp::config
