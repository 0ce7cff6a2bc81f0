#include "pp/program/display_setup.h"

namespace pp::program {
namespace {

constexpr settings::TDisplayResolution kFallbackResolution{640, 480, 16};
// The smallest size the settings tool offers; below it a hand-edited size
// (a 1 x 1 window) is taken as malformed.
constexpr int kSmallestWidth = 320, kSmallestHeight = 240;

settings::TDisplayResolution UsableResolution(const std::string& text) {
  const std::optional<settings::TDisplayResolution> parsed = settings::ParseResolution(text);
  if (!parsed || parsed->Width < kSmallestWidth || parsed->Height < kSmallestHeight) return kFallbackResolution;
  return *parsed;
}

}  // namespace

DisplaySetup DisplaySetupFromSettings(const std::optional<settings::TConfigRecord>& record) {
  if (!record) return {};
  const settings::TDisplayResolution resolution = UsableResolution(record->Resolution);
  return {.English = settings::IsEnglish(record->Language),
          .Windowed = record->ScreenMode,
          .Width = resolution.Width,
          .Height = resolution.Height,
          .ColorDepth = resolution.ColorDepth,
          .Flat = record->Flat,
          .TexturesOn = record->Texture,
          .TextureFilterOn = record->TextureFilter};
}

}  // namespace pp::program
