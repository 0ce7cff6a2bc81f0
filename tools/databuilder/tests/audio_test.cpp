// Music and sound samples: the module plays in libopenmpt for at least a
// minute before it repeats, the samples decode as WAV.
#include <gtest/gtest.h>

#include <SDL.h>
#include <libopenmpt/libopenmpt.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "pp/databuilder/music.h"
#include "pp/databuilder/sounds.h"

namespace pp::databuilder {
namespace {

// Lets unique_ptr free the module with openmpt_module_destroy.
struct ModuleDeleter {
  void operator()(openmpt_module* m) const { openmpt_module_destroy(m); }
};
using Module = std::unique_ptr<openmpt_module, ModuleDeleter>;

// Logging and error callbacks are left null; a failed load yields a null Module.
Module Open(const std::vector<std::uint8_t>& bytes) {
  return Module(openmpt_module_create_from_memory2(bytes.data(), bytes.size(), nullptr, nullptr,
                                                   nullptr, nullptr, nullptr, nullptr, nullptr));
}

// Peak and RMS of `seconds` of stereo output from the current position.
std::pair<double, double> Render(openmpt_module* m, double seconds) {
  constexpr int kRate = 44100;
  // Interleaved stereo: two floats per frame.
  std::vector<float> buffer(static_cast<size_t>(seconds * kRate) * 2);
  // The module may end early, so only the frames actually read enter the statistics; zero frames
  // gives an RMS of 0.
  const size_t frames = openmpt_module_read_interleaved_float_stereo(
      m, kRate, buffer.size() / 2, buffer.data());
  double peak = 0, sum = 0;
  for (size_t i = 0; i < frames * 2; ++i) {
    peak = std::max(peak, static_cast<double>(std::fabs(buffer[i])));
    sum += buffer[i] * buffer[i];
  }
  return {peak, frames ? std::sqrt(sum / (frames * 2)) : 0};
}

TEST(Music, IsAModuleLibopenmptPlaysForOverAMinuteBeforeItRepeats) {
  const std::vector<std::uint8_t> bytes = MakeMusicModule();
  ASSERT_GT(bytes.size(), 1084u);
  // Bytes 1080 to 1083 hold the ProTracker format tag, and "M.K." marks a four-channel module with
  // 31 samples.
  EXPECT_EQ(std::string(bytes.begin() + 1080, bytes.begin() + 1084), "M.K.");
  Module module = Open(bytes);
  ASSERT_NE(module, nullptr);
  EXPECT_GE(openmpt_module_get_duration_seconds(module.get()), 60.0);
  EXPECT_EQ(openmpt_module_get_num_channels(module.get()), 4);
  // Audible from the start and in the middle, never clipping.
  for (double at : {0.0, 40.0}) {
    openmpt_module_set_position_seconds(module.get(), at);
    const auto [peak, rms] = Render(module.get(), 6.0);
    EXPECT_GT(rms, 0.03) << at;
    EXPECT_LT(peak, 0.99) << at;
  }
}

TEST(Music, InstrumentsAreMadeHereAndFitTheFormat) {
  const ModSong song = ComposeMusic();
  // The format has 31 sample slots and stores lengths in 16-bit words, so each sample needs an
  // even byte count.
  EXPECT_LE(song.samples.size(), 31u);
  for (const ModSample& s : song.samples) {
    EXPECT_FALSE(s.data.empty()) << s.name;
    EXPECT_EQ(s.data.size() % 2, 0u);
  }
  // Every note lies on the three octaves of the format.
  for (const ModPattern& p : song.patterns)
    for (const auto& row : p)
      for (const ModCell& c : row)
        if (c.period) {
          // Periods fall as pitch rises, so ModPeriod(35) is the lowest allowed value and
          // ModPeriod(0) the highest.
          EXPECT_GE(c.period, ModPeriod(35));
          EXPECT_LE(c.period, ModPeriod(0));
        }
}

TEST(Music, EncodingRefusesWhatTheFormatCannotHold) {
  ModSong song = ComposeMusic();
  // An order entry equal to the pattern count points one past the last pattern.
  song.order.push_back(static_cast<int>(song.patterns.size()));  // a missing pattern
  EXPECT_THROW(EncodeMod(song), std::invalid_argument);
  song = ComposeMusic();
  song.samples[0].data.push_back(0);  // odd length
  EXPECT_THROW(EncodeMod(song), std::invalid_argument);
  EXPECT_THROW(ModPeriod(36), std::invalid_argument);
}

struct Sound {
  const char* name;
  std::vector<float> (*make)();
  double minSeconds, maxSeconds;
};

void PrintTo(const Sound& sound, std::ostream* os) { *os << sound.name; }

class Sounds : public testing::TestWithParam<Sound> {};

TEST_P(Sounds, DecodeAsShortAudibleWavs) {
  const Sound& sound = GetParam();
  const std::string path = (std::filesystem::temp_directory_path() /
                            ("pp_databuilder_" + std::string(sound.name) + ".wav")).string();
  WriteWav(sound.make(), kSoundRate, path);
  SDL_AudioSpec format;
  Uint8* data = nullptr;
  Uint32 length = 0;
  ASSERT_NE(SDL_LoadWAV(path.c_str(), &format, &data, &length), nullptr) << SDL_GetError();
  // Removed right after a successful load, before any check can fail.
  std::filesystem::remove(path);
  EXPECT_EQ(format.freq, kSoundRate);
  EXPECT_EQ(format.channels, 1);
  EXPECT_EQ(format.format, AUDIO_S16LSB);
  // 16-bit mono is 2 bytes per frame.
  const double seconds = length / 2.0 / kSoundRate;
  EXPECT_GE(seconds, sound.minSeconds);
  EXPECT_LE(seconds, sound.maxSeconds);
  int peak = 0;
  // Samples are rebuilt from little-endian byte pairs.
  for (Uint32 i = 0; i + 1 < length; i += 2)
    peak = std::max(peak, std::abs(static_cast<int>(static_cast<Sint16>(data[i] | data[i + 1] << 8))));
  SDL_FreeWAV(data);
  EXPECT_GT(peak, 16000);  // clearly audible
  EXPECT_LT(peak, 32767);  // not clipped
}

// The lambda names each case after its sound, e.g. All/Sounds.DecodeAsShortAudibleWavs/fail.
INSTANTIATE_TEST_SUITE_P(All, Sounds,
                         testing::Values(Sound{"fail", MakeFailSound, 0.3, 0.8},
                                         Sound{"recycler", MakeRecyclerSound, 0.6, 2.0},
                                         Sound{"ingredient", MakeIngredientSound, 0.05, 0.4}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pp::databuilder
