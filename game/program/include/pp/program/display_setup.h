// What the settings file asks of the display and the assets, as the game
// applies it at start. Without a settings file: English in a 640 x 480
// window, textures and filtering on, smooth shading.
#pragma once

#include <optional>

#include "pp/settings/settings_schema.h"

namespace pp::program {

struct DisplaySetup {
  bool English = true;
  bool Windowed = true;
  int Width = 640;
  int Height = 480;
  int ColorDepth = 16;  // full screen only: 16 or 24
  bool Flat = false;
  bool TexturesOn = true;
  bool TextureFilterOn = true;

  friend bool operator==(const DisplaySetup&, const DisplaySetup&) = default;
};

// A Resolution that is not "WWWxHHHxDD" with digits, or that gives a width
// or height of 0, means 640 x 480 x 16 rather than a nonsense or empty
// window.
DisplaySetup DisplaySetupFromSettings(const std::optional<settings::TConfigRecord>& record);

}  // namespace pp::program
