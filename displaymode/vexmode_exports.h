// The five entry points the host looks up in the VEXMODE library by name.
#pragma once

#include "moa_interfaces.h"

extern "C" {

// Allocates the class table through `allocator` and stores it in `table`;
// the host frees it.
pp::displaymode::MoaError MOA_CALL DllGetClassInfo(pp::displaymode::MoaAllocator* allocator,
                                                   pp::displaymode::MoaClassInfo** table);

pp::displaymode::MoaError MOA_CALL DllGetClassForm(const pp::displaymode::MoaGuid* classId,
                                                   std::uint32_t* instanceSize,
                                                   pp::displaymode::MoaCreateRoutine* create,
                                                   pp::displaymode::MoaDestroyRoutine* destroy);

pp::displaymode::MoaError MOA_CALL DllGetInterface(pp::displaymode::MoaObject* instance,
                                                   const pp::displaymode::MoaGuid* classId,
                                                   const pp::displaymode::MoaGuid* interfaceId,
                                                   pp::displaymode::MoaUnknown** place);

// The plug-in has no class objects of the host's other kind: always fails.
pp::displaymode::MoaError MOA_CALL DllGetClassObject(const pp::displaymode::MoaGuid* classId,
                                                     const pp::displaymode::MoaGuid* interfaceId,
                                                     void** place);

pp::displaymode::MoaError MOA_CALL DllCanUnloadNow();

}  // extern "C"
