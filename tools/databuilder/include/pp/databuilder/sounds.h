// The three sound samples the game plays, synthesised, as 16-bit mono WAV
// files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pp::databuilder {

inline constexpr int kSoundRate = 22050;

// Samples in -1..1 at kSoundRate.
std::vector<float> MakeFailSound();        // a short buzzer
std::vector<float> MakeRecyclerSound();    // a grinding whirr
std::vector<float> MakeIngredientSound();  // a light pop

// RIFF/WAVE, PCM 16-bit mono. Throws std::runtime_error when the file
// cannot be written.
void WriteWav(const std::vector<float>& samples, int rate, const std::string& path);

}  // namespace pp::databuilder
