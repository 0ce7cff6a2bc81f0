/*
 * Reads the current back buffer into a top-down RGBA image, writes such images as PNG files, and
 * counts the pixels that differ between two images.
 */
#include "pp/platform/screenshot.h"

#include "pp/gl.h"
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cstdlib>

#include "pp/platform/error.h"

namespace pp::platform {

TopDownImage ReadFramebuffer(int width, int height) {
  TopDownImage image;
  image.width = width;
  image.height = height;
  // Four bytes a pixel, and pack alignment 1 below, so rows carry no padding: 640 wide is 2560
  // bytes a row.
  const size_t rowBytes = static_cast<size_t>(width) * 4;
  image.rgba.resize(rowBytes * static_cast<size_t>(height));
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
  // GL counts rows from the bottom; images from the top.
  for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom) {
    // Swaps rows in pairs from both ends inward; the middle row of an odd height stays where it
    // is.
    std::swap_ranges(image.rgba.begin() + static_cast<std::ptrdiff_t>(rowBytes * top),
                     image.rgba.begin() + static_cast<std::ptrdiff_t>(rowBytes * (top + 1)),
                     image.rgba.begin() + static_cast<std::ptrdiff_t>(rowBytes * bottom));
  }
  return image;
}

void SavePng(const std::string& path, const TopDownImage& image) {
  // The byte count must be exactly width * height * 4.
  if (image.width <= 0 || image.height <= 0 ||
      image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4) {
    throw PlatformError("Cannot save an empty or malformed image to " + path);
  }
  if (!stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(),
                      image.width * 4)) {
    throw PlatformError("Cannot write " + path);
  }
}

int DifferingPixels(const TopDownImage& a, const TopDownImage& b, int levels) {
  int count = 0;
  // Compares only as many pixels as both images hold; extra pixels in the longer one are not
  // counted.
  for (std::size_t i = 0; i + 3 < a.rgba.size() && i + 3 < b.rgba.size(); i += 4) {
    // Alpha is ignored, and a pixel counts once however many of R, G and B differ by more than
    // levels.
    for (std::size_t c = 0; c < 3; ++c) {
      // The bytes are promoted to int, so the difference can go negative before abs: 10 against
      // 250 gives 240.
      if (std::abs(a.rgba[i + c] - b.rgba[i + c]) > levels) {
        ++count;
        break;
      }
    }
  }
  return count;
}

}  // namespace pp::platform
