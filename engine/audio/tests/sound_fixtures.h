// Tiny sound files made in code for the audio tests.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace pp::audio::fixtures {

inline void PutLe(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

inline void PutBe16(std::vector<std::uint8_t>& out, std::uint16_t value) {
  out.push_back(static_cast<std::uint8_t>(value >> 8));
  out.push_back(static_cast<std::uint8_t>(value));
}

inline void PutText(std::vector<std::uint8_t>& out, const std::string& text) {
  out.insert(out.end(), text.begin(), text.end());
}

// A mono 16-bit PCM WAV file: a 440 Hz sine of the given peak amplitude.
inline std::vector<std::uint8_t> MakeWav(double seconds, int amplitude, int rate = 22050) {
  const auto frames = static_cast<std::uint32_t>(seconds * rate);
  std::vector<std::uint8_t> wav;
  PutText(wav, "RIFF");
  PutLe(wav, 36 + frames * 2, 4);
  PutText(wav, "WAVEfmt ");
  PutLe(wav, 16, 4);                      // fmt chunk size
  PutLe(wav, 1, 2);                       // PCM
  PutLe(wav, 1, 2);                       // mono
  PutLe(wav, static_cast<std::uint32_t>(rate), 4);
  PutLe(wav, static_cast<std::uint32_t>(rate) * 2, 4);  // bytes per second
  PutLe(wav, 2, 2);                       // block align
  PutLe(wav, 16, 2);                      // bits per sample
  PutText(wav, "data");
  PutLe(wav, frames * 2, 4);
  for (std::uint32_t i = 0; i < frames; ++i) {
    const double value = amplitude * std::sin(2 * M_PI * 440.0 * i / rate);
    PutLe(wav, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(value))), 2);
  }
  return wav;
}

// A four-channel ProTracker module: one looping square-wave sample that
// plays C-2 from the first row on one channel, and nothing else. Amiga
// panning puts channels 0 and 3 hard left, 1 and 2 hard right.
inline std::vector<std::uint8_t> MakeMod(int channel) {
  constexpr int kSampleBytes = 32;
  std::vector<std::uint8_t> mod;
  PutText(mod, "tone test");
  mod.resize(20, 0);
  for (int sample = 1; sample <= 31; ++sample) {
    const std::size_t start = mod.size();
    mod.resize(start + 22, 0);  // name
    const bool used = sample == 1;
    PutBe16(mod, used ? kSampleBytes / 2 : 0);  // length in words
    mod.push_back(0);                            // finetune
    mod.push_back(used ? 64 : 0);                // volume
    PutBe16(mod, 0);                             // loop start
    PutBe16(mod, used ? kSampleBytes / 2 : 1);   // loop length
  }
  mod.push_back(1);    // song length
  mod.push_back(127);
  mod.resize(mod.size() + 128, 0);  // order table: pattern 0
  PutText(mod, "M.K.");
  std::vector<std::uint8_t> pattern(1024, 0);
  constexpr int kPeriod = 428;  // C-2
  std::uint8_t* note = &pattern[static_cast<std::size_t>(channel) * 4];
  note[0] = static_cast<std::uint8_t>(kPeriod >> 8);  // sample 1: high nibble 0
  note[1] = static_cast<std::uint8_t>(kPeriod & 0xFF);
  note[2] = 0x10;  // sample 1, no effect
  mod.insert(mod.end(), pattern.begin(), pattern.end());
  for (int i = 0; i < kSampleBytes; ++i) mod.push_back(i < kSampleBytes / 2 ? 100 : 0x9C);  // +-100
  return mod;
}

}  // namespace pp::audio::fixtures
