#include <climits>

#include <stb/stb_image.h>

#include "pp/engine/material.h"

namespace pp::engine {

namespace {
// Larger pictures are refused before stb_image allocates for them: a damaged
// header must not cost gigabytes.
constexpr int kMaxImageSide = 8192;
}  // namespace

std::shared_ptr<Image> DecodeImage(std::span<const std::uint8_t> bytes) {
  if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX)) return nullptr;
  int width = 0;
  int height = 0;
  int channels = 0;
  const int size = static_cast<int>(bytes.size());
  if (!stbi_info_from_memory(bytes.data(), size, &width, &height, &channels) ||
      width > kMaxImageSide || height > kMaxImageSide) {
    return nullptr;
  }
  // stb_image gives rows top-down unless asked; OpenGL wants the bottom row
  // first. Flipping in stb's own buffer spares filling a second one with
  // zeros before the rows are copied in (a tenth of the game's scene load).
  stbi_set_flip_vertically_on_load_thread(1);
  stbi_uc* pixels = stbi_load_from_memory(bytes.data(), size, &width, &height, &channels, 4);
  stbi_set_flip_vertically_on_load_thread(0);
  if (pixels == nullptr) return nullptr;
  auto image = std::make_shared<Image>();
  image->Width = width;
  image->Height = height;
  const std::size_t length = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
  image->Rgba.assign(pixels, pixels + length);
  stbi_image_free(pixels);
  return image;
}

void Image::MakeTopLeftColorTransparent() {
  if (Width <= 0 || Height <= 0 ||
      Rgba.size() < static_cast<std::size_t>(Width) * static_cast<std::size_t>(Height) * 4) {
    return;
  }
  // Rows are bottom-up, so the top-left pixel starts the last row.
  const std::size_t topLeft = static_cast<std::size_t>(Height - 1) * Width * 4;
  const std::uint8_t key[3] = {Rgba[topLeft], Rgba[topLeft + 1], Rgba[topLeft + 2]};
  for (std::size_t i = 0; i + 3 < Rgba.size(); i += 4) {
    const bool isKey = Rgba[i] == key[0] && Rgba[i + 1] == key[1] && Rgba[i + 2] == key[2];
    Rgba[i + 3] = isKey ? 0 : 255;
  }
}

}  // namespace pp::engine
