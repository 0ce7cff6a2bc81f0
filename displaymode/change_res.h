// The script command `ChangeRes`.
#pragma once

#include "display_backend.h"
#include "moa_interfaces.h"

namespace pp::displaymode {

struct ScriptServices {
  MoaValueService* values;
  MoaListService* lists;
};

// `ChangeRes Resolution`: switches `display` to the width and height held in
// the first two elements of the list `resolution` and makes `result` a list
// of the width and height in force before. `resolution` is null when the
// script passed no argument. Always answers kMoaOk.
MoaError ChangeRes(const ScriptServices& host, const MoaValue* resolution, MoaValue& result,
                   DisplayBackend& display);

}  // namespace pp::displaymode
