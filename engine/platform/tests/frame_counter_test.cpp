/*
 * Checks the frame counter's rate, with the times passed in by the caller, and the sorting of GL
 * renderer names into software and hardware.
 */
#include "pp/platform/frame_counter.h"
#include "pp/platform/software_rendering.h"

#include <gtest/gtest.h>

namespace pp::platform {
namespace {

TEST(FrameCounter, FramesPerSecondSinceTheReset) {
  FrameCounter counter;
  counter.Reset(10.0);
  EXPECT_EQ(counter.FramesPerSecond(10.0), 0);  // no time yet
  for (int i = 0; i < 30; ++i) counter.CountFrame();
  // Thirty frames in the half second since the reset at 10.0 give 30 / 0.5 = 60.
  EXPECT_DOUBLE_EQ(counter.FramesPerSecond(10.5), 60.0);
  counter.Reset(10.5);
  counter.CountFrame();
  // The second reset drops the earlier thirty frames: one frame in 0.25 s gives 1 / 0.25 = 4.
  EXPECT_DOUBLE_EQ(counter.FramesPerSecond(10.75), 4.0);
}

TEST(SoftwareRendering, RendererNames) {
  struct Case {
    const char* renderer;
    bool software;
  };
  const Case cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"softpipe", true},
      {"Mesa X11 Software Rasterizer", true},
      {"SOFTWARE renderer", true},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {"NVIDIA GeForce GTX 1060/PCIe/SSE2", false},
      {"AMD Radeon RX 580 (polaris10, LLVM 15.0.6, DRM 3.49)", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsSoftwareRenderer(c.renderer), c.software) << c.renderer;
}

}  // namespace
}  // namespace pp::platform
