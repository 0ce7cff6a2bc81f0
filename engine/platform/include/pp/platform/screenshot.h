// Reading back what was drawn and saving it as a PNG file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pp::platform {

// 8-bit RGBA, row-major, top row first.
struct TopDownImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;

  const std::uint8_t* Pixel(int x, int y) const {
    return rgba.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                          static_cast<std::size_t>(x)) * 4;
  }
};

// The current context's back buffer (the frame drawn but not yet
// presented), width x height pixels from its bottom-left corner.
TopDownImage ReadFramebuffer(int width, int height);

// Pixels of two images of one size whose colour differs by more than
// `levels` in red, green or blue: how far two ways of drawing one picture
// part.
int DifferingPixels(const TopDownImage& a, const TopDownImage& b, int levels);

// Writes the image as a PNG file. Throws PlatformError when it cannot.
void SavePng(const std::string& path, const TopDownImage& image);

}  // namespace pp::platform
