// Loads a built VEXMODE library the way its host does: by file name, then
// each export by its plain name.
#pragma once

#include <string>

#include "test_host.h"

namespace pp::displaymode::test {

// Fills `exports` from the library at `path`, which stays loaded for the
// rest of the process. False, with the reason in `error`, when the library
// or one of its exports cannot be found.
bool LoadPlugin(const std::string& path, PluginExports& exports, std::string& error);

}  // namespace pp::displaymode::test
