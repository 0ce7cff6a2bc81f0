// The display whose resolution ChangeRes reads and switches. Each platform
// links exactly one definition of SystemDisplay(); tests link a fake.
#pragma once

#include <cstdint>

namespace pp::displaymode {

struct DisplaySize {
  std::int32_t width = 0;
  std::int32_t height = 0;

  friend bool operator==(const DisplaySize&, const DisplaySize&) = default;
};

class DisplayBackend {
 public:
  virtual ~DisplayBackend() = default;
  // The size in pixels in force now; 0 by 0 when the display cannot be read.
  virtual DisplaySize CurrentSize() = 0;
  // Asks for `size` at the current colour depth. A size the display cannot
  // show leaves it as it is; no failure is reported.
  virtual void ChangeSize(DisplaySize size) = 0;
};

DisplayBackend& SystemDisplay();

}  // namespace pp::displaymode
