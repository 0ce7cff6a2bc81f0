#include "pp/playtest/memory.h"

#include <fstream>
#include <string>

#include "pp/engine/address_sanitizer.h"

#ifdef PP_ADDRESS_SANITIZER
// The sanitizer runtime's own interface (sanitizer/allocator_interface.h,
// which GCC does not install).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

namespace pp::playtest {

std::size_t HeapInUse() {
#ifdef PP_ADDRESS_SANITIZER
  return __sanitizer_get_current_allocated_bytes();
#elif defined(__EMSCRIPTEN__)
  // Its allocator keeps every block in the module's one memory, and has
  // only the older call.
  return static_cast<std::size_t>(mallinfo().uordblks);
#else
  // Large blocks (pictures, meshes) are mapped apart from the arena.
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
#endif
}

namespace {

std::optional<long> StatusKiB(const std::string& field) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind(field, 0) == 0) return std::stol(line.substr(field.size()));
  }
  return std::nullopt;
}

}  // namespace

std::optional<long> ResidentKiB() { return StatusKiB("VmRSS:"); }
std::optional<long> PeakResidentKiB() { return StatusKiB("VmHWM:"); }

}  // namespace pp::playtest
