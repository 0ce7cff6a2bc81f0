// How much memory the process holds, for the soak's check that a long run
// does not grow.
#pragma once

#include <cstddef>
#include <optional>

namespace pp::playtest {

// Bytes allocated and not yet freed. Under AddressSanitizer its allocator's
// own figure, which freed blocks waiting in its quarantine do not inflate.
std::size_t HeapInUse();

// The resident set size in KiB (VmRSS of /proc/self/status), if readable,
// and its peak so far (VmHWM).
std::optional<long> ResidentKiB();
std::optional<long> PeakResidentKiB();

}  // namespace pp::playtest
