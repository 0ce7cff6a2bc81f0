// How loud the game plays: the music's and the samples' volumes the player
// chose in the settings tool (0 to 100 %), and the mute key (M) over both.
// Only numbers: the program hands the gains to the sound system, and the
// play-test driver prints them.
#pragma once

namespace pp::frame {

inline constexpr int kFullVolumePercent = 100;

class SoundVolume {
 public:
  // Percentages outside 0..100 are brought to the nearest end.
  SoundVolume(int musicPercent = kFullVolumePercent, int soundPercent = kFullVolumePercent);

  void ToggleMute() { muted_ = !muted_; }
  bool Muted() const { return muted_; }

  // From 0 (silent) to 1 (as loud as the sound system plays); 0 while muted.
  double MusicGain() const { return Gain(musicPercent_); }
  double SoundGain() const { return Gain(soundPercent_); }

 private:
  double Gain(int percent) const { return muted_ ? 0.0 : percent / 100.0; }

  int musicPercent_;
  int soundPercent_;
  bool muted_ = false;
};

}  // namespace pp::frame
