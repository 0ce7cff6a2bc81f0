// The game's sound: the music module, started once at the logo, and the
// three samples the rules of play ask for. Without a sound device, or with an
// entry missing or corrupt, the game stays silent and says nothing.
#pragma once

#include "pp/assets/game_data_file.h"
#include "pp/audio/sound_system.h"
#include "pp/game/sound_volume.h"
#include "pp/play/sound_out.h"

namespace pp::program {

class GameSound {
 public:
  // Starts the sound system and loads "music", then "fail", "recycler" and
  // "ingredient" from the open data file.
  void Start(assets::GameDataFile& data);
  // Plays the module, looping, with the channels' pan separation at 15 %.
  void StartMusic();
  void Play(play::TSample sample);
  // The player's volumes from the settings; they hold from Start on.
  void SetVolume(const game::SoundVolume& volume);
  // M: silences everything, or gives the chosen volumes back.
  void ToggleMute();
  // Frees the module and closes the sound system (also when it never
  // started). Safe to repeat.
  void Finalize();

  bool SoundOn() const { return sounds_.SoundOn(); }

 private:
  void ApplyVolume();

  audio::SoundSystem sounds_;
  game::SoundVolume volume_;
  audio::Music MusicModule;
  audio::Sample SampleFail;
  audio::Sample SampleRecycler;
  audio::Sample SampleIngredient;
};

}  // namespace pp::program
