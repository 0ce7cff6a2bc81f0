#include "pp/audio/sound_system.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "music_player.h"

namespace pp::audio {
namespace {

constexpr int kMixingRate = 44100;
constexpr int kSampleChannels = 32;
// About 23 ms at 44.1 kHz: short enough that a sample sounds with its
// cause, long enough not to starve a busy software-rendering machine.
constexpr int kBufferFrames = 1024;

// SDL reads memory of at most INT_MAX bytes; a larger "sample" is no WAV
// file the game would carry.
SDL_RWops* ReadOnlyMemory(std::span<const std::uint8_t> bytes) {
  if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) return nullptr;
  return SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
}

}  // namespace

SoundSystem::SoundSystem() = default;

SoundSystem::~SoundSystem() { Shutdown(); }

bool SoundSystem::Start() {
  if (on_) return true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  if (Mix_OpenAudio(kMixingRate, AUDIO_S16SYS, 2, kBufferFrames) != 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  // The device may grant another rate or channel count (never another
  // sample format: Mix_OpenAudio does not allow that change).
  int rate = 0, channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&rate, &format, &channels);
  Mix_AllocateChannels(kSampleChannels);
  player_ = std::make_unique<MusicPlayer>(rate, channels);
  Mix_HookMusic(&MusicPlayer::Hook, player_.get());
  rate_ = rate;
  on_ = true;
  return true;
}

Music SoundSystem::LoadMusic(std::span<const std::uint8_t> bytes) {
  if (!on_ || bytes.empty()) return {};
  return {player_->Load(bytes)};
}

void SoundSystem::PlayMusic(Music music) {
  if (on_ && music) player_->Play(music.id);
}

void SoundSystem::SetPanSeparation(Music music, double separation) {
  if (!on_ || !music) return;
  const double clamped = std::clamp(separation, 0.0, 1.0);
  player_->SetStereoSeparationPercent(music.id, static_cast<int>(std::lround(clamped * 100)));
}

void SoundSystem::FreeMusic(Music music) {
  if (on_ && music) player_->Free(music.id);
}

Sample SoundSystem::LoadSample(std::span<const std::uint8_t> bytes) {
  if (!on_ || bytes.empty()) return {};
  SDL_RWops* source = ReadOnlyMemory(bytes);
  Mix_Chunk* chunk = source ? Mix_LoadWAV_RW(source, 1) : nullptr;
  if (!chunk) return {};
  samples_.push_back(chunk);
  return {static_cast<int>(samples_.size())};
}

void SoundSystem::PlaySample(Sample sample) {
  if (!on_ || !sample || static_cast<std::size_t>(sample.id) > samples_.size()) return;
  Mix_PlayChannel(-1, samples_[static_cast<std::size_t>(sample.id) - 1], 0);
}

void SoundSystem::SetMusicVolume(double volume) {
  if (on_) player_->SetGain(std::clamp(volume, 0.0, 1.0));
}

void SoundSystem::SetSampleVolume(double volume) {
  if (!on_) return;
  Mix_Volume(-1, static_cast<int>(std::lround(std::clamp(volume, 0.0, 1.0) * MIX_MAX_VOLUME)));
}

void SoundSystem::SetPaused(bool paused) {
  if (!on_) return;
  if (paused) {
    Mix_Pause(-1);
  } else {
    Mix_Resume(-1);
  }
  player_->SetPaused(paused);
}

void SoundSystem::Shutdown() {
  if (!on_) return;
  Mix_HookMusic(nullptr, nullptr);
  Mix_HaltChannel(-1);
  for (Mix_Chunk* chunk : samples_) Mix_FreeChunk(chunk);
  samples_.clear();
  Mix_CloseAudio();
  player_.reset();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  rate_ = 0;
  on_ = false;
}

}  // namespace pp::audio
