// The game's music: a four-channel ProTracker module ("M.K.") written from
// code, with its instruments synthesised here. About 70 seconds before it
// repeats; the game loops it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace pp::databuilder {

struct ModSample {
  std::string name;
  std::vector<std::int8_t> data;  // even length
  int volume = 64;                // 0..64
  int loopStart = 0, loopLength = 0;  // in samples; no loop when loopLength is 0
};

struct ModCell {
  int period = 0;  // 0: no note
  int sample = 0;  // 1..31, 0: none
  int effect = 0, param = 0;
};

inline constexpr int kModRows = 64, kModChannels = 4;
using ModPattern = std::array<std::array<ModCell, kModChannels>, kModRows>;

struct ModSong {
  std::string title;
  std::vector<ModSample> samples;  // at most 31
  std::vector<ModPattern> patterns;
  std::vector<int> order;          // 1..128 pattern numbers
};

// Amiga periods of the three octaves (C-1 .. B-3) at finetune 0.
int ModPeriod(int noteIndex);  // 0 = C-1 .. 35 = B-3

// The module's bytes. Throws std::invalid_argument on a song the format
// cannot hold.
std::vector<std::uint8_t> EncodeMod(const ModSong& song);

ModSong ComposeMusic();
std::vector<std::uint8_t> MakeMusicModule();

}  // namespace pp::databuilder
