// The game's sound: one looping music module and short one-shot samples,
// all loaded from memory, mixed by SDL2_mixer; the module is rendered by
// libopenmpt.
//
// The sound system may fail to start (no sound device, as on a machine
// without a working ALSA output): Start then answers false, nothing is
// loaded, and every later call is silently ignored, so the game runs on
// without sound. A handle that failed to load is empty, and calls with an
// empty handle are ignored too.
//
// All calls come from the game thread. Mixing, and the rendering of the
// music, run on SDL's audio thread.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

struct Mix_Chunk;

namespace pp::audio {

// Handles as the game keeps them: 0 means nothing loaded.
struct Sample {
  int id = 0;
  explicit operator bool() const { return id != 0; }
};
struct Music {
  int id = 0;
  explicit operator bool() const { return id != 0; }
};

class MusicPlayer;

class SoundSystem {
 public:
  SoundSystem();
  ~SoundSystem();  // shuts down
  SoundSystem(const SoundSystem&) = delete;
  SoundSystem& operator=(const SoundSystem&) = delete;

  // Opens the sound device at 44,100 Hz stereo with 32 sample channels.
  // Answers whether it worked: the game's SoundOn. Never throws.
  bool Start();
  bool SoundOn() const { return on_; }
  // The mixing rate the device granted (0 when not started).
  int MixingRate() const { return rate_; }

  // A module in any format libopenmpt reads, set to loop for ever. The
  // bytes are copied; the caller may release them.
  Music LoadMusic(std::span<const std::uint8_t> bytes);
  // Starts the module from its beginning; it replaces any playing one.
  void PlayMusic(Music music);
  // Stereo separation of the module's channels: 0 mono, 1 the module's
  // full left/right panning, 0.15 = 15 %. Values outside 0..1 are clamped.
  void SetPanSeparation(Music music, double separation);
  void FreeMusic(Music music);

  // A WAV file's bytes; copied.
  Sample LoadSample(std::span<const std::uint8_t> bytes);
  // Plays the sample once on a free channel, at full volume, centred. With
  // every channel busy the sample is dropped.
  void PlaySample(Sample sample);

  // Volumes from 0 (silent) to 1 (full), clamped: the music's, and every
  // sample's, those playing included. Both start at 1.
  void SetMusicVolume(double volume);
  void SetSampleVolume(double volume);

  // Pauses the music and the samples where they are, or lets them go on.
  // Paused, the audio thread mixes silence, which costs next to nothing:
  // a paused game's processor use is mostly the music's rendering.
  void SetPaused(bool paused);

  // Stops everything, frees every sound and closes the device. Safe to
  // call when the start failed, and more than once.
  void Shutdown();

 private:
  bool on_ = false;
  int rate_ = 0;
  std::unique_ptr<MusicPlayer> player_;
  std::vector<Mix_Chunk*> samples_;  // at Sample id - 1
};

}  // namespace pp::audio
