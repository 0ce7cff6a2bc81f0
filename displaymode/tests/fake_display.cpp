/*
 * Links the unit tests' SystemDisplay() to one shared FakeDisplay, made on first use.
 */
#include "fake_display.h"

namespace pp::displaymode {

test::FakeDisplay& test::TheFakeDisplay() {
  static FakeDisplay display;
  return display;
}

DisplayBackend& SystemDisplay() { return test::TheFakeDisplay(); }

}  // namespace pp::displaymode
