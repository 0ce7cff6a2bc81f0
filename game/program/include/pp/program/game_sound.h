// The game's sound: the music module, started once at the logo, and the
// three samples the rules of play ask for. Without a sound device, or with an
// entry missing or corrupt, the game stays silent and says nothing.
#pragma once

#include <cstdint>
#include <vector>

#include "pp/assets/game_data_file.h"
#include "pp/audio/sound_system.h"
#include "pp/frame/sound_volume.h"
#include "pp/play/sound_out.h"

namespace pp::program {

class GameSound {
 public:
  // Reads "music", then "fail", "recycler" and "ingredient" from the open
  // data file; any thread may, since it opens no device.
  void Read(assets::GameDataFile& data);
  // Starts the sound system and loads what Read read.
  void Start();
  // Plays the module, looping, with the channels' pan separation at 15 %.
  void StartMusic();
  void Play(play::TSample sample);
  // The player's volumes from the settings; they hold from Start on.
  void SetVolume(const frame::SoundVolume& volume);
  // M: silences everything, or gives the chosen volumes back.
  void ToggleMute();
  // The game paused (its window lost the focus, or was minimised): the
  // music and the samples pause with it, rather than play on to no one.
  void SetPaused(bool paused) { sounds_.SetPaused(paused); }
  // Frees the module and closes the sound system (also when it never
  // started). Safe to repeat.
  void Finalize();

  bool SoundOn() const { return sounds_.SoundOn(); }

 private:
  void ApplyVolume();

  struct Entries {
    std::vector<std::uint8_t> music, fail, recycler, ingredient;
  };
  Entries entries_;
  audio::SoundSystem sounds_;
  frame::SoundVolume volume_;
  audio::Music MusicModule;
  audio::Sample SampleFail;
  audio::Sample SampleRecycler;
  audio::Sample SampleIngredient;
};

}  // namespace pp::program
