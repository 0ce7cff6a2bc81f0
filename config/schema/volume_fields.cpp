/*
 * Reads and writes the two volume fields by name, clamped to 0 to kFullVolume both ways. Reading
 * skips a missing field; writing adds it as a Byte field first.
 */
#include "volume_fields.h"

#include <algorithm>
#include <cstdint>

#include "table_fields.h"

namespace pp::settings::detail {
namespace {

constexpr const char* kMusicVolume = "MusicVolume";
constexpr const char* kSoundVolume = "SoundVolume";

void ReadVolume(qs::TQuillstackTable& table, const char* name, int& volume) {
  if (!HasField(table, name)) return;
  qs::TQSValue value(static_cast<std::uint8_t>(kFullVolume));
  table.GetField(name, value);
  // A stored 250 reads as 100; the 64-bit clamp covers whatever integer AsInteger returns.
  volume = static_cast<int>(std::clamp<std::int64_t>(value.AsInteger(), 0, kFullVolume));
}

void WriteVolume(qs::TQuillstackTable& table, const char* name, int volume) {
  if (!HasField(table, name)) table.AddField(name, qs::qftByte);
  // E.g. 150 is stored as 100 and -5 as 0, so the byte never exceeds 100.
  table.SetField(name, static_cast<std::uint8_t>(std::clamp(volume, 0, kFullVolume)));
}

}  // namespace

void ReadVolumeFields(qs::TQuillstackTable& table, TConfigRecord& record) {
  ReadVolume(table, kMusicVolume, record.MusicVolume);
  ReadVolume(table, kSoundVolume, record.SoundVolume);
}

void WriteVolumeFields(qs::TQuillstackTable& table, const TConfigRecord& record) {
  WriteVolume(table, kMusicVolume, record.MusicVolume);
  WriteVolume(table, kSoundVolume, record.SoundVolume);
}

}  // namespace pp::settings::detail
