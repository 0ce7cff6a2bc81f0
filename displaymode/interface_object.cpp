/*
 * Holds the count of live interface objects: BuildInterfaceObject adds one and the release that
 * takes an object's count to zero subtracts one.
 */
#include "interface_object.h"

namespace pp::displaymode {

namespace {
std::uint32_t liveInterfaceObjects = 0;
}

std::uint32_t LiveInterfaceObjects() { return liveInterfaceObjects; }

void CountInterfaceObject(int delta) { liveInterfaceObjects += delta; }

}  // namespace pp::displaymode
