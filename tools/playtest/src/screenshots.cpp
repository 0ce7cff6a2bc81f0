/*
 * Saves PNG shots of the game at requested times, drawn in an offscreen GL window of the fixed
 * screen size. Gl holds the platform, the window viewer and a drawing that exists only once Attach
 * has given it the scene, so TakeDue must follow Attach. Each TakeDue call draws the frame at most
 * once, writes every due shot not yet taken and then presents. taken_ marks shots so each is saved
 * only once.
 */
#include "pp/playtest/screenshots.h"

#include <cstdio>
#include <filesystem>
#include <optional>

#include "pp/display/game_drawing.h"
#include "pp/platform/platform.h"
#include "pp/platform/screenshot.h"
#include "pp/platform/viewer.h"

namespace pp::playtest {

// Members are built in declaration order and destroyed in reverse: Platform exists before the
// Viewer that uses it, and Drawing goes first.
struct Screenshots::Gl {
  platform::Platform Platform{platform::VideoDriver::Offscreen};
  platform::WindowViewer Viewer{Platform, [] {
                                  platform::WindowSettings settings;
                                  settings.clientWidth = kScreenWidth;
                                  settings.clientHeight = kScreenHeight;
                                  settings.format.vsync = false;
                                  return settings;
                                }()};
  std::optional<display::GameDrawing> Drawing;
};

Screenshots::Screenshots(std::vector<Shot> shots)
    : shots_(std::move(shots)), taken_(shots_.size(), false), gl_(std::make_unique<Gl>()) {}

// Defined here, where Gl is a complete type, as the unique_ptr to it requires.
Screenshots::~Screenshots() = default;

void Screenshots::Attach(scene::KitchenScene& scene) {
  gl_->Drawing.emplace(scene, render::ShadeModel::Smooth);
}

bool Screenshots::Pending() const {
  for (bool taken : taken_) {
    if (!taken) return true;
  }
  return false;
}

std::vector<std::string> Screenshots::TakeDue(double seconds) {
  std::vector<std::string> written;
  bool drawn = false;
  for (std::size_t i = 0; i < shots_.size(); ++i) {
    // The slack makes a shot at 0.2 s due on frame 12, whose summed time is not exactly 0.2. A
    // shot whose time has already passed is taken at the next call.
    if (taken_[i] || shots_[i].Seconds > seconds + 1e-9) continue;
    if (!drawn) {
      gl_->Drawing->Draw(kScreenWidth, kScreenHeight);
      drawn = true;
    }
    std::filesystem::create_directories(shots_[i].Folder);
    char name[48];
    // Names carry three decimals, so a shot at 2.5 becomes shot_2.500.png. Two shots at the same
    // time in the same folder write one file.
    std::snprintf(name, sizeof name, "shot_%.3f.png", shots_[i].Seconds);
    const std::string path = (std::filesystem::path(shots_[i].Folder) / name).string();
    platform::SavePng(path, platform::ReadFramebuffer(kScreenWidth, kScreenHeight));
    taken_[i] = true;
    written.push_back(path);
  }
  // Presents only when something was drawn.
  if (drawn) gl_->Viewer.Present();
  return written;
}

}  // namespace pp::playtest
