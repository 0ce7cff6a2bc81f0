#include "pp/platform/display_mode.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace pp::platform {
namespace {

// A list as SDL reports it for an X server offering three sizes: biggest
// first, each size's rates from the highest down.
const std::vector<DisplayMode> kModes = {
    {1024, 768, 24, 60}, {800, 600, 24, 60}, {800, 600, 24, 56},
    {640, 480, 24, 60},  {640, 480, 16, 60}, {320, 240, 16, 60},
};

TEST(ChooseDisplayMode, PicksTheClosestModeAtLeastAsBigAndDeep) {
  struct Case {
    DisplayMode requested;
    std::optional<DisplayMode> chosen;
  };
  const Case cases[] = {
      {{640, 480, 16, 0}, DisplayMode{640, 480, 16, 60}},   // exact
      {{640, 480, 24, 0}, DisplayMode{640, 480, 24, 60}},   // deeper request, same size
      {{800, 600, 16, 0}, DisplayMode{800, 600, 24, 60}},   // only deeper modes of that size
      {{700, 500, 16, 0}, DisplayMode{800, 600, 24, 60}},   // next size up
      {{320, 240, 24, 0}, DisplayMode{640, 480, 24, 60}},   // depth rules out 320x240x16
      {{800, 600, 24, 56}, DisplayMode{800, 600, 24, 56}},  // the asked rate
      {{800, 600, 24, 58}, DisplayMode{800, 600, 24, 60}},  // nearest rate, tie to the first
      {{1024, 768, 24, 0}, DisplayMode{1024, 768, 24, 60}},
      {{1024, 768, 32, 0}, std::nullopt},  // not that deep
      {{1280, 1024, 16, 0}, std::nullopt},  // not that big
      {{1024, 800, 16, 0}, std::nullopt},   // wide enough, not tall enough
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.requested.width << "x" << c.requested.height << "x"
                                    << c.requested.bitsPerPixel << "@" << c.requested.refreshRate);
    EXPECT_EQ(ChooseDisplayMode(kModes, c.requested), c.chosen);
  }
}

TEST(ChooseDisplayMode, NoModesNoChoice) {
  EXPECT_EQ(ChooseDisplayMode({}, {640, 480, 16, 0}), std::nullopt);
}

TEST(ChooseDisplayMode, LeastExtraAreaBeatsListOrder) {
  const std::vector<DisplayMode> modes = {{1280, 720, 24, 60}, {1024, 768, 24, 60},
                                          {1000, 700, 24, 60}};
  EXPECT_EQ(ChooseDisplayMode(modes, {960, 640, 16, 0}), (DisplayMode{1000, 700, 24, 60}));
}

}  // namespace
}  // namespace pp::platform
