// Checks the frames sceneview saved: each is a full picture of the hall, not
// a blank or a black screen, the menu's orange help text is there, and the
// camera moved between frames.
//   sceneview_screenshots_check DIR COUNT
#include <stb/stb_image.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

struct Picture {
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;

  const unsigned char* At(int x, int y) const { return &rgb[static_cast<std::size_t>((y * width + x) * 3)]; }
};

bool Load(const std::string& path, Picture& picture) {
  int channels = 0;
  std::unique_ptr<unsigned char, void (*)(void*)> data(
      stbi_load(path.c_str(), &picture.width, &picture.height, &channels, 3), stbi_image_free);
  if (!data) return false;
  picture.rgb.assign(data.get(), data.get() + static_cast<std::size_t>(picture.width * picture.height * 3));
  return true;
}

bool IsMenuOrange(const unsigned char* p) {
  // The help text's colour (0.961, 0.612, 0.353) over the dark frame.
  return p[0] > 150 && p[0] > p[1] + 40 && p[1] > p[2] + 20;
}

// Which checks a frame fails; empty when it passes.
std::string Check(const Picture& picture) {
  int lit = 0, orangeInFrame = 0;
  std::set<int> colors;
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      const unsigned char* p = picture.At(x, y);
      if (p[0] + p[1] + p[2] > 30) ++lit;
      colors.insert((p[0] >> 3) << 10 | (p[1] >> 3) << 5 | (p[2] >> 3));
      // The help text's frame spans the middle of the screen, below the logo.
      if (y > picture.height * 2 / 5 && y < picture.height * 4 / 5 && IsMenuOrange(p)) ++orangeInFrame;
    }
  }
  const int pixels = picture.width * picture.height;
  std::string failures;
  if (lit < pixels / 2) failures += " mostly black;";
  if (colors.size() < 200) failures += " too few colours (" + std::to_string(colors.size()) + ");";
  if (orangeInFrame < 500) failures += " no help text;";
  std::printf("  lit %d%%, %zu colours, %d help-text pixels\n", lit * 100 / pixels, colors.size(),
              orangeInFrame);
  return failures;
}

int DifferingPixels(const Picture& a, const Picture& b) {
  int differing = 0;
  for (std::size_t i = 0; i + 2 < a.rgb.size(); i += 3) {
    const int d = std::abs(a.rgb[i] - b.rgb[i]) + std::abs(a.rgb[i + 1] - b.rgb[i + 1]) +
                  std::abs(a.rgb[i + 2] - b.rgb[i + 2]);
    if (d > 24) ++differing;
  }
  return differing;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: sceneview_screenshots_check DIR COUNT\n");
    return 2;
  }
  const std::string dir = argv[1];
  const int count = std::atoi(argv[2]);
  int failed = 0;
  Picture previous;
  for (int i = 0; i < count; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "/frame_%03d.png", i);
    Picture picture;
    std::printf("%s%s\n", dir.c_str(), name);
    if (!Load(dir + name, picture)) {
      std::printf("  cannot read it\n");
      ++failed;
      continue;
    }
    std::string failures = Check(picture);
    if (!previous.rgb.empty() && previous.width == picture.width &&
        previous.height == picture.height &&
        DifferingPixels(previous, picture) < picture.width * picture.height / 10) {
      failures += " the same view as the frame before;";
    }
    if (!failures.empty()) {
      std::printf("  FAILED:%s\n", failures.c_str());
      ++failed;
    }
    previous = std::move(picture);
  }
  return failed == 0 ? 0 : 1;
}
