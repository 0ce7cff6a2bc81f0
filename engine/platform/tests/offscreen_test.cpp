// The headless path: a viewer on SDL's offscreen driver (EGL, no display),
// drawing, reading back and saving screenshots, and the main loop.
#include <SDL.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <filesystem>
#include <memory>

#include "pp/platform/error.h"
#include "pp/platform/platform.h"
#include "pp/platform/screenshot.h"
#include "pp/platform/viewer.h"

namespace pp::platform {
namespace {

class Offscreen : public testing::Test {
 protected:
  // Each test gets its own platform on SDL's offscreen driver, so no display is needed.
  Platform platform{VideoDriver::Offscreen};
};

// A 320x240 client with vsync off, so presenting never waits for a vertical refresh.
WindowSettings Small() {
  WindowSettings settings;
  settings.clientWidth = 320;
  settings.clientHeight = 240;
  settings.format.vsync = false;
  return settings;
}

TEST_F(Offscreen, ContextIsOpenGl33CoreWithADepthBuffer) {
  WindowViewer viewer(platform, Small());
  // epoxy reports the version times ten, so 33 stands for OpenGL 3.3.
  EXPECT_GE(epoxy_gl_version(), 33);
  GLint profile = 0;
  glGetIntegerv(GL_CONTEXT_PROFILE_MASK, &profile);
  EXPECT_TRUE(profile & GL_CONTEXT_CORE_PROFILE_BIT);
  EXPECT_GE(viewer.DepthBits(), 16);
  EXPECT_FALSE(viewer.RendererName().empty());
  // Stores the renderer string as a property in the test's result report.
  RecordProperty("renderer", viewer.RendererName());
}

TEST_F(Offscreen, ShowLaysOutForTheClientSize) {
  WindowViewer viewer(platform, Small());
  int width = 0, height = 0, calls = 0;
  viewer.SetLayoutHandler([&](int w, int h) {
    width = w;
    height = h;
    ++calls;
  });
  viewer.Show();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(width, 320);
  EXPECT_EQ(height, 240);
  EXPECT_EQ(viewer.ClientWidth(), 320);
  EXPECT_EQ(viewer.ClientHeight(), 240);
}

TEST_F(Offscreen, ScreenshotKeepsTheTopRowFirst) {
  WindowViewer viewer(platform, Small());
  viewer.Show();
  glViewport(0, 0, 320, 240);
  glClearColor(1, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // A green band over the top 10 rows (GL counts rows from the bottom).
  glEnable(GL_SCISSOR_TEST);
  // A scissor at y 230 with height 10 covers GL rows 230 to 239, which are the top ten of 240.
  glScissor(0, 230, 320, 10);
  glClearColor(0, 1, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glDisable(GL_SCISSOR_TEST);

  // The image holds the top row first. Row 0 must therefore be green and row 10, just under the
  // band, red.
  const TopDownImage image = ReadFramebuffer(320, 240);
  // Four bytes per pixel: 320 x 240 x 4 = 307200.
  ASSERT_EQ(image.rgba.size(), 320u * 240u * 4u);
  const std::uint8_t* top = image.Pixel(5, 0);
  const std::uint8_t* below = image.Pixel(5, 10);
  EXPECT_EQ(top[0], 0);
  EXPECT_EQ(top[1], 255);
  EXPECT_EQ(below[0], 255);
  EXPECT_EQ(below[1], 0);

  const auto dir = std::filesystem::temp_directory_path() /
                   ("pp_platform_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string path = (dir / "shot.png").string();
  SavePng(path, image);
  int w = 0, h = 0, channels = 0;
  // stb is asked for four channels whatever the file stores, so the bytes can be compared one for
  // one with the RGBA image.
  std::unique_ptr<stbi_uc, void (*)(void*)> loaded(stbi_load(path.c_str(), &w, &h, &channels, 4),
                                                   stbi_image_free);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(w, 320);
  EXPECT_EQ(h, 240);
  EXPECT_TRUE(std::equal(image.rgba.begin(), image.rgba.end(), loaded.get()));
  std::filesystem::remove_all(dir);
  viewer.Present();
}

TEST_F(Offscreen, SavingIntoAMissingFolderIsAnError) {
  TopDownImage image{2, 2, std::vector<std::uint8_t>(16, 255)};
  EXPECT_THROW(SavePng("/nonexistent-folder/shot.png", image), PlatformError);
  // An empty image is refused as well, even when the folder exists.
  EXPECT_THROW(SavePng("/tmp/never.png", TopDownImage{}), PlatformError);
}

TEST_F(Offscreen, FramesPerSecondCountsPresentedFrames) {
  WindowViewer viewer(platform, Small());
  viewer.ResetFrameCounter();
  for (int i = 0; i < 5; ++i) {
    glClear(GL_COLOR_BUFFER_BIT);
    viewer.Present();
  }
  EXPECT_GT(viewer.FramesPerSecond(), 0);
  viewer.ResetFrameCounter();
  // Right after a reset no time has passed, and the rate reads zero.
  EXPECT_EQ(viewer.FramesPerSecond(), 0);
}

SDL_Event KeyEvent(Uint32 type, SDL_Scancode scancode) {
  // Zeroed first, so that every field the test does not set is zero, including the window id.
  SDL_Event event{};
  event.type = type;
  event.key.keysym.scancode = scancode;
  return event;
}

TEST_F(Offscreen, MainLoopPumpsEventsBeforeEachStep) {
  int steps = 0;
  bool exitRequested = false;
  bool escapeSeen = false;
  platform.SetApplicationEvents({.close = [&] { exitRequested = true; }});
  // The first callable decides whether to stop and the second runs one step. Events are pumped
  // before each step, so the events pushed in step 1 are handled before step 2 runs.
  platform.RunMainLoop([&] { return exitRequested; },
                       [&] {
                         ++steps;
                         if (steps == 1) {
                           // A tap that begins and ends between two frames.
                           SDL_Event down = KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE);
                           SDL_Event up = KeyEvent(SDL_KEYUP, SDL_SCANCODE_ESCAPE);
                           SDL_PushEvent(&down);
                           SDL_PushEvent(&up);
                         } else if (steps == 2) {
                           // The down and the up were both pumped before this step, yet Read still
                           // reports the press.
                           escapeSeen = platform.Keys().Read(Key::Escape);
                           SDL_Event quit{};
                           quit.type = SDL_QUIT;
                           SDL_PushEvent(&quit);
                         }
                       });
  EXPECT_EQ(steps, 2);  // the close handler ends the loop before a third step
  EXPECT_TRUE(escapeSeen);
}

TEST_F(Offscreen, WindowEventsReachTheApplicationHandlers) {
  WindowViewer viewer(platform, Small());
  std::string log;
  platform.SetApplicationEvents({.activate = [&] { log += "A"; },
                                 .deactivate = [&] { log += "D"; },
                                 .minimize = [&] { log += "M"; },
                                 .restore = [&] { log += "R"; },
                                 .close = [&] { log += "C"; }});
  auto push = [&](Uint8 what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = viewer.WindowId();
    event.window.event = what;
    SDL_PushEvent(&event);
  };
  push(SDL_WINDOWEVENT_FOCUS_LOST);
  push(SDL_WINDOWEVENT_FOCUS_GAINED);
  push(SDL_WINDOWEVENT_RESTORED);   // un-maximising is no restore
  push(SDL_WINDOWEVENT_MINIMIZED);
  push(SDL_WINDOWEVENT_MINIMIZED);  // reported twice, heard once
  push(SDL_WINDOWEVENT_RESTORED);
  push(SDL_WINDOWEVENT_CLOSE);
  // A single pump handles all seven events in the order they were pushed.
  platform.PumpEvents();
  // Traced: focus lost gives D and focus gained gives A. The first RESTORED adds nothing, because
  // nothing is minimised. The first MINIMIZED gives M and the second adds nothing. The last
  // RESTORED gives R and CLOSE gives C.
  EXPECT_EQ(log, "DAMRC");
}

TEST_F(Offscreen, FocusLossReleasesHeldKeys) {
  WindowViewer viewer(platform, Small());
  SDL_Event down = KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_UP);
  SDL_PushEvent(&down);
  platform.PumpEvents();
  EXPECT_TRUE(platform.Keys().IsDown(Key::Up));
  SDL_Event lost{};
  lost.type = SDL_WINDOWEVENT;
  lost.window.windowID = viewer.WindowId();
  lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  // Losing the focus releases every held key, so that no key stays stuck down while its release
  // goes to another window.
  SDL_PushEvent(&lost);
  platform.PumpEvents();
  EXPECT_FALSE(platform.Keys().IsDown(Key::Up));
}

}  // namespace
}  // namespace pp::platform
