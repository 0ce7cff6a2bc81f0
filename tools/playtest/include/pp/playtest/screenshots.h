// Screenshots of a headless game: an offscreen GL context of the game's
// reference size, made only when a shot is asked for, so plain runs need no
// GPU, display or font.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "pp/playtest/options.h"
#include "pp/scene/kitchen_scene.h"

namespace pp::playtest {

inline constexpr int kScreenWidth = 640;
inline constexpr int kScreenHeight = 480;

class Screenshots {
 public:
  // The context first: the scene is loaded after it (textures need no
  // context to load, but the drawing made in Attach does).
  explicit Screenshots(std::vector<Shot> shots);
  ~Screenshots();

  // Builds the drawing for the loaded scene.
  void Attach(scene::KitchenScene& scene);
  // Saves every shot due at `seconds` that has not been taken; returns the
  // paths written.
  std::vector<std::string> TakeDue(double seconds);
  bool Pending() const;

 private:
  struct Gl;
  std::vector<Shot> shots_;
  std::vector<bool> taken_;
  std::unique_ptr<Gl> gl_;
};

}  // namespace pp::playtest
