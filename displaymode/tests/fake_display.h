// A display that records what it is asked, linked into the unit tests in
// place of the system's.
#pragma once

#include <vector>

#include "display_backend.h"

namespace pp::displaymode::test {

class FakeDisplay final : public DisplayBackend {
 public:
  DisplaySize current{1024, 768};
  std::vector<DisplaySize> requests;
  int reads = 0;

  DisplaySize CurrentSize() override {
    ++reads;
    return current;
  }
  void ChangeSize(DisplaySize size) override {
    requests.push_back(size);
    current = size;
  }
};

// The display SystemDisplay() answers in the unit tests.
FakeDisplay& TheFakeDisplay();

}  // namespace pp::displaymode::test
