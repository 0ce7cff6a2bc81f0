#include "pp/frame/sound_volume.h"

#include <algorithm>

namespace pp::frame {

// Both percentages are clamped into 0..kFullVolumePercent, so a negative value becomes 0.
SoundVolume::SoundVolume(int musicPercent, int soundPercent)
    : musicPercent_(std::clamp(musicPercent, 0, kFullVolumePercent)),
      soundPercent_(std::clamp(soundPercent, 0, kFullVolumePercent)) {}

}  // namespace pp::frame
