#include "pp/program/game_sound.h"

#include <optional>
#include <utility>
#include <vector>

#include "pp/assets/asset_entry.h"

namespace pp::program {
namespace {

constexpr double kPanSeparation = 0.15;

// The entry's bytes, or none when it is missing or damaged: a sound is
// never worth stopping the game for.
std::vector<std::uint8_t> EntryOrNothing(assets::GameDataFile& data, const char* name) {
  try {
    std::optional<std::vector<std::uint8_t>> bytes = data.OpenAssetStream(name);
    return bytes ? std::move(*bytes) : std::vector<std::uint8_t>{};
  } catch (const assets::AssetError&) {
    return {};
  }
}

}  // namespace

void GameSound::Read(assets::GameDataFile& data) {
  entries_.music = EntryOrNothing(data, "music");
  entries_.fail = EntryOrNothing(data, "fail");
  entries_.recycler = EntryOrNothing(data, "recycler");
  entries_.ingredient = EntryOrNothing(data, "ingredient");
}

void GameSound::Start() {
  const Entries entries = std::exchange(entries_, {});
  if (!sounds_.Start()) return;
  ApplyVolume();
  MusicModule = sounds_.LoadMusic(entries.music);
  SampleFail = sounds_.LoadSample(entries.fail);
  SampleRecycler = sounds_.LoadSample(entries.recycler);
  SampleIngredient = sounds_.LoadSample(entries.ingredient);
}

// The separation is set before the music plays, so that no buffer the
// device mixes in between sounds at the module's own.
void GameSound::StartMusic() {
  sounds_.SetPanSeparation(MusicModule, kPanSeparation);
  sounds_.PlayMusic(MusicModule);
}

void GameSound::Play(play::TSample sample) {
  switch (sample) {
    case play::TSample::Fail: sounds_.PlaySample(SampleFail); break;
    case play::TSample::Recycler: sounds_.PlaySample(SampleRecycler); break;
    case play::TSample::Ingredient: sounds_.PlaySample(SampleIngredient); break;
  }
}

void GameSound::SetVolume(const frame::SoundVolume& volume) {
  volume_ = volume;
  ApplyVolume();
}

void GameSound::ToggleMute() {
  volume_.ToggleMute();
  ApplyVolume();
}

void GameSound::ApplyVolume() {
  sounds_.SetMusicVolume(volume_.MusicGain());
  sounds_.SetSampleVolume(volume_.SoundGain());
}

void GameSound::Finalize() {
  if (MusicModule) {
    sounds_.FreeMusic(MusicModule);
    MusicModule = {};
  }
  sounds_.Shutdown();
}

}  // namespace pp::program
