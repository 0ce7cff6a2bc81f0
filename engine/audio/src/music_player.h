// Music modules and their rendering into SDL_mixer's music hook.
//
// The hook runs on the audio thread while the game thread loads, starts
// and adjusts modules, so everything the hook reads is guarded by one
// mutex. Rendering a block of a module takes well under a millisecond, so
// the game thread never waits long.
#pragma once

#include <cstdint>
#include <mutex>
#include <span>
#include <vector>

struct openmpt_module;

namespace pp::audio {

class MusicPlayer {
 public:
  // rate and channels as the device granted them; 16-bit samples.
  MusicPlayer(int rate, int channels);
  ~MusicPlayer();
  MusicPlayer(const MusicPlayer&) = delete;
  MusicPlayer& operator=(const MusicPlayer&) = delete;

  // Module ids start at 1; 0 when libopenmpt cannot read the bytes.
  int Load(std::span<const std::uint8_t> bytes);
  void Play(int id);
  void SetStereoSeparationPercent(int id, int percent);
  // 0 to 1: scales whatever module plays, now and later.
  void SetGain(double gain);
  void Free(int id);
  // Paused, the hook leaves the silence and the module keeps its place.
  void SetPaused(bool paused);

  // SDL_mixer's music hook: fills `stream` with the playing module, or
  // leaves the silence SDL_mixer put there.
  static void Hook(void* player, std::uint8_t* stream, int length);

 private:
  openmpt_module* Find(int id) const;  // caller holds the mutex
  void Render(std::int16_t* frames, std::size_t count);
  void ApplyGain(std::int16_t* samples, std::size_t count) const;

  const int rate_;
  const int channels_;
  std::mutex mutex_;
  std::vector<openmpt_module*> modules_;  // id - 1; null once freed
  openmpt_module* playing_ = nullptr;
  double gain_ = 1.0;
  bool paused_ = false;
  std::vector<std::int16_t> stereo_;      // scratch for unusual channel counts
};

}  // namespace pp::audio
