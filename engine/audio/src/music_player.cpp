/*
 * Keeps the loaded music modules for the sound system and renders the current one into SDL's
 * mixing buffer. Load, Play, Free and the setters run on the game thread, while Hook is called
 * with the player as its user pointer on the audio thread. One mutex guards the module list, the
 * playing module, the gain and the pause flag, so neither thread sees the other's change half
 * done. A module's id is its index in modules_ plus one, and a freed slot stays as null rather
 * than being removed, so the other ids keep pointing at their modules.
 */
#include "music_player.h"

#include <libopenmpt/libopenmpt.h>

#include <algorithm>
#include <cmath>

namespace pp::audio {

MusicPlayer::MusicPlayer(int rate, int channels) : rate_(rate), channels_(channels) {}

MusicPlayer::~MusicPlayer() {
  for (openmpt_module* module : modules_) {
    if (module) openmpt_module_destroy(module);
  }
}

// Answers the new list size as the id, so the first module is 1, while 0 means the load failed and
// matches the empty Music handle; ids are never reused.
int MusicPlayer::Load(std::span<const std::uint8_t> bytes) {
  // libopenmpt copies the file; its log goes nowhere, errors come back as
  // a null module.
  openmpt_module* module = openmpt_module_create_from_memory2(
      bytes.data(), bytes.size(), openmpt_log_func_silent, nullptr, openmpt_error_func_ignore,
      nullptr, nullptr, nullptr, nullptr);
  if (!module) return 0;
  openmpt_module_set_repeat_count(module, -1);  // loop for ever
  // Only the list change is locked; the load itself runs unlocked, so it does not hold up the
  // audio thread.
  const std::lock_guard lock(mutex_);
  modules_.push_back(module);
  return static_cast<int>(modules_.size());
}

// Callers hold mutex_. Ids of 0, negative ids and ids past the end give null, and so does a freed
// slot.
openmpt_module* MusicPlayer::Find(int id) const {
  if (id <= 0 || static_cast<std::size_t>(id) > modules_.size()) return nullptr;
  return modules_[static_cast<std::size_t>(id) - 1];
}

void MusicPlayer::Play(int id) {
  const std::lock_guard lock(mutex_);
  openmpt_module* module = Find(id);
  if (!module) return;
  // Rewinds the module, so playing it again starts from the beginning instead of where it stopped.
  openmpt_module_set_position_seconds(module, 0);
  playing_ = module;
}

void MusicPlayer::SetStereoSeparationPercent(int id, int percent) {
  const std::lock_guard lock(mutex_);
  if (openmpt_module* module = Find(id)) {
    openmpt_module_set_render_param(module, OPENMPT_MODULE_RENDER_STEREOSEPARATION_PERCENT,
                                    percent);
  }
}

void MusicPlayer::SetGain(double gain) {
  const std::lock_guard lock(mutex_);
  gain_ = gain;
}

void MusicPlayer::Free(int id) {
  const std::lock_guard lock(mutex_);
  openmpt_module* module = Find(id);
  if (!module) return;
  // playing_ is cleared before the module is destroyed, so Hook can never render a destroyed
  // module.
  if (playing_ == module) playing_ = nullptr;
  openmpt_module_destroy(module);
  // The slot stays null rather than being erased, so later ids keep their index.
  modules_[static_cast<std::size_t>(id) - 1] = nullptr;
}

void MusicPlayer::SetPaused(bool paused) {
  const std::lock_guard lock(mutex_);
  paused_ = paused;
}

void MusicPlayer::Hook(void* player, std::uint8_t* stream, int length) {
  auto* self = static_cast<MusicPlayer*>(player);
  // A frame holds one 16-bit sample per channel, e.g. 4 bytes in stereo.
  const std::size_t frameBytes = sizeof(std::int16_t) * static_cast<std::size_t>(self->channels_);
  const std::lock_guard lock(self->mutex_);
  // With nothing playing, the player paused or an empty buffer, the stream is left as SDL handed
  // it.
  if (!self->playing_ || self->paused_ || length <= 0) return;
  // E.g. 4096 bytes in stereo give 1024 frames; any bytes that fall short of a whole frame are not
  // written.
  const std::size_t frames = static_cast<std::size_t>(length) / frameBytes;
  auto* samples = reinterpret_cast<std::int16_t*>(stream);
  self->Render(samples, frames);
  self->ApplyGain(samples, frames * static_cast<std::size_t>(self->channels_));
}

// After rendering rather than through libopenmpt's master gain, which works
// in decibels and has no silence.
void MusicPlayer::ApplyGain(std::int16_t* samples, std::size_t count) const {
  // At 1 or above the samples stay as rendered, so full volume costs no extra pass.
  if (gain_ >= 1.0) return;
  for (std::size_t i = 0; i < count; ++i) {
    // E.g. with a gain of 0.25 a sample of 10000 becomes 2500, and a gain of 0 silences the music.
    samples[i] = static_cast<std::int16_t>(std::lround(samples[i] * gain_));
  }
}

void MusicPlayer::Render(std::int16_t* frames, std::size_t count) {
  // libopenmpt renders 1, 2 and 4 channels directly into the stream.
  switch (channels_) {
    case 1: openmpt_module_read_mono(playing_, rate_, count, frames); return;
    case 2: openmpt_module_read_interleaved_stereo(playing_, rate_, count, frames); return;
    case 4: openmpt_module_read_interleaved_quad(playing_, rate_, count, frames); return;
    default: break;
  }
  // Surround layouts: the music goes to the front pair, the rest stays
  // silent.
  stereo_.resize(count * 2);
  const std::size_t rendered =
      openmpt_module_read_interleaved_stereo(playing_, rate_, count, stereo_.data());
  // Only the frames libopenmpt actually rendered are copied over.
  for (std::size_t i = 0; i < rendered; ++i) {
    std::int16_t* frame = frames + i * static_cast<std::size_t>(channels_);
    // E.g. with 6 channels the whole frame is zeroed first, then slots 0 and 1 get the left and
    // right samples.
    std::fill_n(frame, channels_, std::int16_t{0});
    frame[0] = stereo_[2 * i];
    frame[1] = stereo_[2 * i + 1];
  }
}

}  // namespace pp::audio
