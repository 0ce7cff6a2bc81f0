// The two classes VEXMODE defines, as the exports describe them to the host.
#pragma once

#include <cstdint>

#include "moa_interfaces.h"

namespace pp::displaymode {

// Version of both classes and of both their interfaces.
inline constexpr std::uint32_t kVexmodeVersion = 0x01000040;

struct ClassDescription {
  MoaGuid classId;
  MoaGuid interfaceId;  // the one interface the class offers
  std::uint32_t instanceSize;
  MoaCreateRoutine create;
  MoaDestroyRoutine destroy;
  MoaError (*buildInterface)(MoaObject* instance, MoaUnknown** place);
};

// Registers the message table; no instance variables of its own.
const ClassDescription& RegistrationClass();
// Runs the script commands of the message table.
const ClassDescription& ScriptingClass();

}  // namespace pp::displaymode
