/*
 * Tests the colour conversion to the Windows COLORREF layout, the material library's exact-name
 * lookup, and BMP decoding with top-left colour keying. The BMP bytes come from stb_image_write in
 * memory, so the tests need no files.
 */
#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include "pp/engine/color.h"
#include "pp/engine/material.h"

namespace pp::engine {
namespace {

TEST(ColorTest, WindowsColorValues) {
  struct Case {
    Color color;
    std::uint32_t win;
  };
  const Case cases[] = {
      {{1, 0, 0, 1}, 0x0000FF},
      {{0, 0, 1, 1}, 0xFF0000},
      {{34 / 255.0f, 34 / 255.0f, 34 / 255.0f, 1}, 0x222222},
      {{0.2f, 0.2f, 0.2f, 1}, 0x333333},
      {{1.5f, -1, 0.5f, 1}, 0x8000FF},  // clamped, rounded to nearest
  };
  // Red goes in the low byte and blue in the third: 0x00BBGGRR. For example, 0.2 × 255 = 51 =
  // 0x33, and 0.5 × 255 = 127.5 rounds to 0x80.
  for (const Case& c : cases) EXPECT_EQ(c.color.AsWinColor(), c.win);

  // The sensor lamp: set grey, compare, set red; alpha stays.
  Color lamp{0.1f, 0.2f, 0.3f, 0.5f};
  lamp.SetWinColor(0x222222);
  EXPECT_EQ(lamp.AsWinColor(), 0x222222u);
  lamp.SetWinColor(0xFF);
  EXPECT_EQ(lamp, (Color{1, 0, 0, 0.5f}));
  lamp.SetWinColor(0xFF00FF00);  // the top byte is not a colour
  // Byte 1 (0xFF) becomes green, and the 0xFF top byte changes nothing.
  EXPECT_EQ(lamp, (Color{0, 1, 0, 0.5f}));
}

TEST(MaterialLibraryTest, FindAndAddByExactName) {
  MaterialLibrary library;
  LibMaterial& belt = library.GetOrAdd("M.conveyor_belt");
  for (int i = 0; i < 100; ++i) library.GetOrAdd("M.filler" + std::to_string(i));
  // After 100 more additions the first entry's address must not change.
  EXPECT_EQ(&library.GetOrAdd("M.conveyor_belt"), &belt);  // references stay valid
  EXPECT_EQ(library.Find("M.conveyor_belt"), &belt);
  // Lookup is case sensitive.
  EXPECT_EQ(library.Find("m.conveyor_belt"), nullptr);
  EXPECT_EQ(library.Count(), 101u);
  EXPECT_EQ(belt.Material.FrontProperties.Diffuse, (Color{0.8f, 0.8f, 0.8f, 1}));
  belt.TextureOffset.x -= 0.5f;
  EXPECT_EQ(library.Find("M.conveyor_belt")->TextureOffset.x, -0.5f);
}

std::vector<std::uint8_t> Bmp(int width, int height, const std::vector<std::uint8_t>& rgb) {
  std::vector<std::uint8_t> out;
  // The callback appends each chunk stb produces. The input rows are given top row first, with 3
  // bytes per pixel.
  stbi_write_bmp_to_func(
      [](void* context, void* data, int size) {
        auto* bytes = static_cast<std::vector<std::uint8_t>*>(context);
        bytes->insert(bytes->end(), static_cast<std::uint8_t*>(data), static_cast<std::uint8_t*>(data) + size);
      },
      &out, width, height, 3, rgb.data());
  return out;
}

TEST(ImageTest, DecodesBottomRowFirstAndKeysOutTheTopLeftColor) {
  // Top row: magenta, white; bottom row: magenta, black.
  const auto bytes = Bmp(2, 2, {255, 0, 255, 255, 255, 255, 255, 0, 255, 0, 0, 0});
  std::shared_ptr<Image> decoded = DecodeImage(bytes);
  ASSERT_NE(decoded, nullptr);
  ASSERT_EQ(decoded->Width, 2);
  ASSERT_EQ(decoded->Height, 2);
  Image& image = *decoded;
  // Rgba is 4 bytes per pixel, bottom row first: index 4 is pixel 1 (bottom right) and index 12 is
  // pixel 3 (top right).
  EXPECT_EQ(image.Rgba[4], 0);      // row 0 is the bottom: black at (1, 0)
  EXPECT_EQ(image.Rgba[12], 255);   // white at the top right
  image.MakeTopLeftColorTransparent();
  // The alpha bytes of pixels 0 to 3 in that order: bottom left, bottom right, top left, top
  // right.
  const std::uint8_t alphas[4] = {image.Rgba[3], image.Rgba[7], image.Rgba[11], image.Rgba[15]};
  EXPECT_EQ(alphas[0], 0);    // magenta
  EXPECT_EQ(alphas[1], 255);  // black
  EXPECT_EQ(alphas[2], 0);    // magenta
  EXPECT_EQ(alphas[3], 255);  // white

  // Both a 3-byte buffer and an empty one give null rather than an image.
  EXPECT_EQ(DecodeImage(std::vector<std::uint8_t>{1, 2, 3}), nullptr);
  EXPECT_EQ(DecodeImage({}), nullptr);
}

}  // namespace
}  // namespace pp::engine
