// The two sound volumes of the settings table, fields 7 and 8 after the
// six graphics and language fields:
//
//   7      MusicVolume    Byte     3      0 to 100 (%)
//   8      SoundVolume    Byte     3      0 to 100 (%)
//
// Every file written before they existed lacks them, which means full
// volume and is no error: they are read only when present, so the record
// store never reports them missing. A reader that knows only the six
// fields reads a file with eight as before, since fields are found by name.
#pragma once

#include "pp/settings/settings_schema.h"

namespace pp::settings::detail {

// Sets the volumes of `record` from the table's fields, where it has them;
// a value above 100 reads as 100.
void ReadVolumeFields(qs::TQuillstackTable& table, TConfigRecord& record);
// Stores the volumes, adding the fields to a table that lacks them (a file
// from before them: its records keep their values and gain the two).
void WriteVolumeFields(qs::TQuillstackTable& table, const TConfigRecord& record);

}  // namespace pp::settings::detail
