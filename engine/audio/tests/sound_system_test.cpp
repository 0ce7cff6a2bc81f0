// The sound system through SDL's disk audio driver, which writes what it
// would play as raw 16-bit stereo into a file, in real time.
#include "pp/audio/sound_system.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>

#include "sound_fixtures.h"

namespace pp::audio {
namespace {

struct Recording {
  int rate = 0;
  std::vector<std::int16_t> left, right;
  // The first frame that sounds: the device writes silence from the moment
  // it opens, and on a busy machine the sound may start well into the file.
  std::size_t onset = 0;

  // Root mean square of one channel between two times in seconds after the
  // onset.
  double Rms(const std::vector<std::int16_t>& channel, double from, double to) const {
    const auto begin = std::min(channel.size(), onset + static_cast<std::size_t>(from * rate));
    const auto end = std::min(channel.size(), onset + static_cast<std::size_t>(to * rate));
    if (end <= begin) return 0;
    double sum = 0;
    for (std::size_t i = begin; i < end; ++i) sum += double(channel[i]) * channel[i];
    return std::sqrt(sum / double(end - begin));
  }
  int Peak() const {
    int peak = 0;
    for (std::int16_t v : left) peak = std::max(peak, std::abs(int(v)));
    for (std::int16_t v : right) peak = std::max(peak, std::abs(int(v)));
    return peak;
  }
};

class DiskAudio : public testing::Test {
 protected:
  void SetUp() override {
    path_ = std::filesystem::temp_directory_path() /
            ("pp_audio_" + std::to_string(::getpid()) + ".raw");
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", path_.c_str(), 1);
  }
  void TearDown() override { std::filesystem::remove(path_); }

  // Starts the sound system, runs `play`, lets the device write at least
  // `seconds` of sound after it, shuts down and reads back what was written.
  // The file's size tells how far the device got: on a loaded machine its
  // thread can fall well behind the wall clock.
  Recording Record(const std::function<void(SoundSystem&)>& play, double seconds) {
    Recording recording;
    {
      SoundSystem sound;
      EXPECT_TRUE(sound.Start());
      recording.rate = sound.MixingRate();
      play(sound);
      // stdio may hold back one buffer of the file; wait for a little more.
      std::error_code error;
      const std::uintmax_t written = std::filesystem::file_size(path_, error);
      const auto wanted = (error ? 0 : written) + static_cast<std::uintmax_t>(seconds * recording.rate * 4) + 16384;
      const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
      while (std::filesystem::file_size(path_, error) < wanted &&
             std::chrono::steady_clock::now() < deadline) {
        SDL_Delay(10);
      }
    }
    std::ifstream file(path_, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    for (std::size_t i = 0; i + 4 <= bytes.size(); i += 4) {
      std::int16_t frame[2];
      std::memcpy(frame, &bytes[i], 4);
      recording.left.push_back(frame[0]);
      recording.right.push_back(frame[1]);
      if (recording.onset + 1 == recording.left.size() && frame[0] == 0 && frame[1] == 0) ++recording.onset;
    }
    if (recording.onset == recording.left.size()) recording.onset = 0;  // silence throughout
    return recording;
  }

  std::filesystem::path path_;
};

TEST_F(DiskAudio, StartsAt44100Hz) {
  const Recording silence = Record([](SoundSystem&) {}, 0.1);
  EXPECT_EQ(silence.rate, 44100);
  EXPECT_GT(silence.left.size(), 0u);
  EXPECT_EQ(silence.Peak(), 0);
}

TEST_F(DiskAudio, SampleSoundsOnceOnAFreeChannel) {
  const std::vector<std::uint8_t> wav = fixtures::MakeWav(0.1, 8000);
  const Recording recording = Record(
      [&](SoundSystem& sound) {
        const Sample sample = sound.LoadSample(wav);
        ASSERT_TRUE(sample);
        sound.PlaySample(sample);
      },
      0.4);
  ASSERT_GT(recording.left.size(), static_cast<std::size_t>(0.35 * recording.rate));
  EXPECT_GT(recording.Rms(recording.left, 0, 0.2), 2000);
  EXPECT_NEAR(recording.Rms(recording.left, 0, 0.2), recording.Rms(recording.right, 0, 0.2), 1);
  EXPECT_EQ(recording.Rms(recording.left, 0.3, 0.4), 0);  // played once, not looped
}

TEST_F(DiskAudio, TwoSamplesInTheSameFrameBothPlay) {
  const std::vector<std::uint8_t> wav = fixtures::MakeWav(0.1, 8000);
  auto playTimes = [&](int times) {
    return Record(
        [&](SoundSystem& sound) {
          const Sample sample = sound.LoadSample(wav);
          for (int i = 0; i < times; ++i) sound.PlaySample(sample);
        },
        0.25);
  };
  const int once = playTimes(1).Peak();
  const int twice = playTimes(2).Peak();
  EXPECT_GT(once, 5000);
  EXPECT_NEAR(twice, 2 * once, once / 10);
}

TEST_F(DiskAudio, MusicPlaysOnlyOnceStarted) {
  const std::vector<std::uint8_t> mod = fixtures::MakeMod(0);
  const Recording loaded = Record([&](SoundSystem& sound) { ASSERT_TRUE(sound.LoadMusic(mod)); },
                                  0.2);
  EXPECT_EQ(loaded.Peak(), 0);
  const Recording played = Record(
      [&](SoundSystem& sound) { sound.PlayMusic(sound.LoadMusic(mod)); }, 0.3);
  EXPECT_GT(played.Rms(played.left, 0.05, 0.3), 1000);
}

TEST_F(DiskAudio, PanSeparationNarrowsTheStereoImage) {
  // The tone plays on channel 0, which libopenmpt places a quarter of the
  // way from left to right in a ProTracker module (75 % left, 25 % right),
  // not hard left as the Amiga did. Separation s
  // scales that offset from the centre: right / left = (2 - s) / (2 + s)
  // with linear panning, 1/3 at 100 %, 0.86 at 15 %, 1 at 0.
  const std::vector<std::uint8_t> mod = fixtures::MakeMod(0);
  auto rightToLeft = [&](double separation) {
    const Recording recording = Record(
        [&](SoundSystem& sound) {
          // Set before it plays, or the device may mix the first buffers
          // at the module's own separation.
          const Music music = sound.LoadMusic(mod);
          sound.SetPanSeparation(music, separation);
          sound.PlayMusic(music);
        },
        0.3);
    const double left = recording.Rms(recording.left, 0.05, 0.3);
    EXPECT_GT(left, 1000) << separation;
    return recording.Rms(recording.right, 0.05, 0.3) / left;
  };
  const double full = rightToLeft(1.0);
  const double game = rightToLeft(0.15);  // what the game sets
  const double mono = rightToLeft(0.0);
  RecordProperty("right_to_left_at_100_percent", std::to_string(full));
  RecordProperty("right_to_left_at_15_percent", std::to_string(game));
  EXPECT_NEAR(full, 1.0 / 3, 0.03);
  EXPECT_NEAR(game, 1.85 / 2.15, 0.03);
  EXPECT_NEAR(mono, 1.0, 0.01);
}

TEST_F(DiskAudio, UnreadableSoundsGiveEmptyHandlesAndSilence) {
  const std::vector<std::uint8_t> garbage(2000, 0x5A);
  const Recording recording = Record(
      [&](SoundSystem& sound) {
        const Sample sample = sound.LoadSample(garbage);
        const Music music = sound.LoadMusic(garbage);
        EXPECT_FALSE(sample);
        EXPECT_FALSE(music);
        EXPECT_FALSE(sound.LoadSample({}));
        sound.PlaySample(sample);
        sound.PlaySample(Sample{99});  // never handed out
        sound.PlayMusic(music);
        sound.SetPanSeparation(music, 0.15);
        sound.FreeMusic(music);
      },
      0.2);
  EXPECT_EQ(recording.Peak(), 0);
}

TEST_F(DiskAudio, FreedMusicFallsSilent) {
  const std::vector<std::uint8_t> mod = fixtures::MakeMod(1);
  const Recording recording = Record(
      [&](SoundSystem& sound) {
        const Music music = sound.LoadMusic(mod);
        sound.PlayMusic(music);
        sound.FreeMusic(music);
        sound.PlayMusic(music);  // a stale handle does nothing
      },
      0.2);
  EXPECT_EQ(recording.Rms(recording.right, 0.1, 0.2), 0);
}

// The player's volumes scale what the device plays: half the volume is half
// the amplitude, none is silence, and a volume set before a sample starts
// still holds for it.
TEST_F(DiskAudio, VolumesScaleMusicAndSamples) {
  const std::vector<std::uint8_t> mod = fixtures::MakeMod(0);
  const std::vector<std::uint8_t> wav = fixtures::MakeWav(0.2, 8000);
  auto musicAt = [&](double volume) {
    const Recording recording = Record(
        [&](SoundSystem& sound) {
          sound.SetMusicVolume(volume);
          sound.PlayMusic(sound.LoadMusic(mod));
        },
        0.5);
    return recording.Peak();
  };
  auto sampleAt = [&](double volume) {
    const Recording recording = Record(
        [&](SoundSystem& sound) {
          const Sample sample = sound.LoadSample(wav);
          sound.SetSampleVolume(volume);
          sound.PlaySample(sample);
        },
        0.25);
    return recording.Peak();
  };
  // Peaks, not the loudness over a window: when the sound starts within
  // the recording depends on how busy the machine is.
  const double musicFull = musicAt(1.0);
  const double sampleFull = sampleAt(1.0);
  ASSERT_GT(musicFull, 1000);
  ASSERT_GT(sampleFull, 5000);
  EXPECT_NEAR(musicAt(0.5) / musicFull, 0.5, 0.02);
  EXPECT_NEAR(sampleAt(0.5) / sampleFull, 0.5, 0.02);
  EXPECT_EQ(musicAt(0.0), 0);
  EXPECT_EQ(sampleAt(0.0), 0);
  EXPECT_NEAR(musicAt(7.0) / musicFull, 1.0, 0.02);  // clamped to full
}

TEST_F(DiskAudio, PausedMusicFallsSilentAndResumes) {
  const std::vector<std::uint8_t> mod = fixtures::MakeMod(0);
  const Recording paused = Record(
      [&](SoundSystem& sound) {
        sound.PlayMusic(sound.LoadMusic(mod));
        sound.SetPaused(true);
      },
      0.2);
  EXPECT_EQ(paused.Peak(), 0);
  const Recording resumed = Record(
      [&](SoundSystem& sound) {
        sound.PlayMusic(sound.LoadMusic(mod));
        sound.SetPaused(true);
        sound.SetPaused(false);
      },
      0.3);
  EXPECT_GT(resumed.Rms(resumed.left, 0.05, 0.3), 1000);
}

// Two ways the device fails to open: no such driver, and a disk driver
// that cannot create its file.
TEST(FailedStart, EverythingAfterwardsDoesNothing) {
  const std::pair<const char*, const char*> setups[] = {
      {"no-such-driver", "/tmp/unused.raw"},
      {"disk", "/nonexistent-folder/out.raw"},
  };
  const std::vector<std::uint8_t> wav = fixtures::MakeWav(0.1, 8000);
  const std::vector<std::uint8_t> mod = fixtures::MakeMod(0);
  for (const auto& [driver, file] : setups) {
    SCOPED_TRACE(driver);
    setenv("SDL_AUDIODRIVER", driver, 1);
    setenv("SDL_DISKAUDIOFILE", file, 1);
    SoundSystem sound;
    EXPECT_FALSE(sound.Start());
    EXPECT_FALSE(sound.SoundOn());
    const Music music = sound.LoadMusic(mod);
    const Sample sample = sound.LoadSample(wav);
    EXPECT_FALSE(music);
    EXPECT_FALSE(sample);
    sound.PlayMusic(music);
    sound.SetPanSeparation(music, 0.15);
    sound.PlaySample(sample);
    int rate = 0, channels = 0;
    Uint16 format = 0;
    EXPECT_EQ(Mix_QuerySpec(&rate, &format, &channels), 0) << "a device is open";
    sound.Shutdown();
    sound.Shutdown();
  }
  EXPECT_FALSE(std::filesystem::exists("/nonexistent-folder/out.raw"));
}

}  // namespace
}  // namespace pp::audio
