// Feeds arbitrary bytes to the .3ds loader. Textures are asked through a hook
// that hands back the same bytes, so the image decoder is fed too.
#include <cstddef>
#include <cstdint>

#include "pp/engine/model_3ds.h"

// assimp 5.2's 3DS reader leaks the nodes it has built when it gives up on a
// damaged file; that memory belongs to the library, not to this project.
extern "C" const char* __lsan_default_suppressions() { return "leak:libassimp.so\n"; }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  pp::engine::AssetOpener textures = [&](const std::string&) {
    return std::optional<std::vector<std::uint8_t>>(std::in_place, bytes.begin(), bytes.end());
  };
  pp::engine::Load3dsModel(bytes, textures, true);
  return 0;
}
