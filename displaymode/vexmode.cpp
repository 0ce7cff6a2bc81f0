// VEXMODE's exports: the class table, the class forms and the interfaces,
// looked up by the host when it loads the library.
#include "vexmode_exports.h"

#include <array>
#include <cstring>

#include "interface_object.h"
#include "plugin_classes.h"

using namespace pp::displaymode;

namespace {

// Both DllGetClassInfo and FindClass walk this list, so a class added here appears in the class
// table and can be looked up.
std::array<const ClassDescription*, 2> Classes() {
  return {&RegistrationClass(), &ScriptingClass()};
}

// A linear search by class id. An unknown id gives null, which each caller turns into its own
// error.
const ClassDescription* FindClass(const MoaGuid& classId) {
  for (const ClassDescription* description : Classes()) {
    if (description->classId == classId) {
      return description;
    }
  }
  return nullptr;
}

// Each class takes two entries: one announcing the class itself, one for
// its interface.
constexpr std::uint32_t kEntriesPerClass = 2;
// The version written in each class's announcement entry, the one that names kIidMoaUnknown; the
// interface entry carries kVexmodeVersion instead.
constexpr std::uint32_t kAnnouncementVersion = 1;

}  // namespace

extern "C" {

MoaError MOA_CALL DllGetClassInfo(MoaAllocator* allocator, MoaClassInfo** table) {
  // Two classes with two entries each make a count of 4, and bytes covers 5 entries.
  const auto count = static_cast<std::uint32_t>(Classes().size()) * kEntriesPerClass;
  const std::uint32_t bytes = (count + 1) * sizeof(MoaClassInfo);  // one more ends the table
  void* memory = allocator->methods->Alloc(allocator, bytes);
  if (memory == nullptr) {
    return kMoaErrOutOfMemory;
  }
  // Zeroing the whole block leaves the extra last entry all zero, which marks the end of the
  // table.
  std::memset(memory, 0, bytes);
  auto* entry = static_cast<MoaClassInfo*>(memory);
  for (const ClassDescription* description : Classes()) {
    *entry++ = {description->classId, kVexmodeVersion, kIidMoaUnknown, kAnnouncementVersion};
    *entry++ = {description->classId, kVexmodeVersion, description->interfaceId,
                kVexmodeVersion};
  }
  *table = static_cast<MoaClassInfo*>(memory);
  return kMoaOk;
}

MoaError MOA_CALL DllGetClassForm(const MoaGuid* classId, std::uint32_t* instanceSize,
                                  MoaCreateRoutine* create, MoaDestroyRoutine* destroy) {
  const ClassDescription* description = FindClass(*classId);
  if (description == nullptr) {
    return kMoaErrNoClass;
  }
  *instanceSize = description->instanceSize;
  *create = description->create;
  *destroy = description->destroy;
  return kMoaOk;
}

MoaError MOA_CALL DllGetInterface(MoaObject* instance, const MoaGuid* classId,
                                  const MoaGuid* interfaceId, MoaUnknown** place) {
  const ClassDescription* description = FindClass(*classId);
  if (description == nullptr || description->interfaceId != *interfaceId) {
    *place = nullptr;
    return kMoaErrNoInterface;
  }
  // The class's own builder fills place and gives the result.
  return description->buildInterface(instance, place);
}

// Ignores every argument and never writes to place.
MoaError MOA_CALL DllGetClassObject(const MoaGuid*, const MoaGuid*, void**) {
  return kMoaErrNoClass;
}

MoaError MOA_CALL DllCanUnloadNow() {
  // Refuses to unload while any interface object built by the library is still alive.
  return LiveInterfaceObjects() == 0 ? kMoaOk : kMoaErrCannotUnload;
}

}  // extern "C"
