#include "memory.h"

#include <fstream>
#include <string>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PP_PLAYTEST_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define PP_PLAYTEST_ASAN 1
#endif

#ifdef PP_PLAYTEST_ASAN
#include <sanitizer/allocator_interface.h>
#else
#include <malloc.h>
#endif

namespace pp::playtest {

std::size_t HeapInUse() {
#ifdef PP_PLAYTEST_ASAN
  return __sanitizer_get_current_allocated_bytes();
#else
  return mallinfo2().uordblks;
#endif
}

std::optional<long> ResidentKiB() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  }
  return std::nullopt;
}

}  // namespace pp::playtest
