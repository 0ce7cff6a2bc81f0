// The dialog's language-dependent captions, in Windows-1252.
//
// Non-ASCII letters are written as octal escapes (an octal escape never
// swallows a following digit or letter, unlike \x). The tests compare every
// text, converted to UTF-8, with its readable form.
#pragma once

#include <array>
#include <string>

namespace pp::config {

enum class TLanguage { Portuguese, English };

struct TFormTexts {
  const char* lblLangNote;
  const char* lblSelectGraph;
  const char* tabAutomatic;
  const char* tabAdvanced;
  const char* ckbForceSoft;
  const char* lblScreenMode;
  const char* rdbFullScreen;
  const char* rdbWindow;
  const char* lblRes;
  const char* lblTextures;
  const char* ckbEnableTexture;
  const char* ckbTextureFilter;
  const char* ckbForceFlat;
  const char* cmdRestore;
  // The sound group on the Advanced page; the volume labels are followed
  // by the track bar's percentage.
  const char* lblSound;
  const char* lblMusicVolume;
  const char* lblSoundVolume;
  std::array<const char*, 3> LevelNames;  // by track bar position
  const char* CustomLevelName;            // track bar hidden
  std::array<std::string, 3> LevelDescriptions;
  const char* CustomLevelDescription;
  const char* lblSoftNote;  // software rendering not available
};

const TFormTexts& TextsFor(TLanguage language);

// Separates the lines of a level description: line feed, then carriage return.
inline constexpr const char* kDescriptionLineBreak = "\n\r";

}  // namespace pp::config
