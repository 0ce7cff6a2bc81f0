// Interface objects: every interface VEXMODE hands the host is a small object
// of its own, holding the method table the host sees, the class instance it
// belongs to and its reference count.
//
// Reference counts: an interface object with count n holds n + 1 references
// to its instance (one for the object, one for each of its own references),
// so the instance outlives every interface on it and the last release drops
// both. The module counts live interface objects to answer DllCanUnloadNow;
// like the rest of the plug-in it runs on the host's one thread, so the count
// is a plain integer.
#pragma once

#include <cstdint>
#include <new>

#include "moa_interfaces.h"

namespace pp::displaymode {

template <class Interface>
struct InterfaceObject {
  Interface iface;  // first, so the host's interface pointer is the object's address
  MoaObject* owner;
  std::uint32_t refCount;
};

std::uint32_t LiveInterfaceObjects();
void CountInterfaceObject(int delta);

template <class Interface>
InterfaceObject<Interface>* ObjectOf(Interface* iface) {
  return reinterpret_cast<InterfaceObject<Interface>*>(iface);
}

template <class Interface>
MoaError MOA_CALL QueryOwner(Interface* self, const MoaGuid* iid, MoaUnknown** place) {
  MoaObject* owner = ObjectOf(self)->owner;
  return owner->methods->unknown.QueryInterface(owner, iid, place);
}

template <class Interface>
std::uint32_t MOA_CALL AddRefInterfaceObject(Interface* self) {
  InterfaceObject<Interface>* object = ObjectOf(self);
  MoaAddRef(object->owner);
  return ++object->refCount;
}

template <class Interface>
std::uint32_t MOA_CALL ReleaseInterfaceObject(Interface* self) {
  InterfaceObject<Interface>* object = ObjectOf(self);
  MoaObject* owner = object->owner;  // the object may be gone below
  const std::uint32_t count = --object->refCount;
  if (count == 0) {
    owner->allocator->methods->Free(owner->allocator, object);
    CountInterfaceObject(-1);
    MoaRelease(owner);
  }
  MoaRelease(owner);
  return count;
}

// Slots 0 to 2 of an interface object's method table.
template <class Interface>
constexpr MoaUnknownSlots<Interface> InterfaceObjectSlots() {
  return {&QueryOwner<Interface>, &AddRefInterfaceObject<Interface>,
          &ReleaseInterfaceObject<Interface>};
}

// Makes an interface object for `owner` from the host's memory and stores it
// in `place`. The plug-in installs no out-of-memory handler, so a failed
// allocation is final.
template <class Interface>
MoaError BuildInterfaceObject(MoaObject* owner, const typename Interface::Methods* methods,
                              MoaUnknown** place) {
  void* memory = owner->allocator->methods->Alloc(owner->allocator,
                                                  sizeof(InterfaceObject<Interface>));
  if (memory == nullptr) {
    *place = nullptr;
    return kMoaErrOutOfMemory;
  }
  auto* object = new (memory) InterfaceObject<Interface>{{methods}, owner, 1};
  MoaAddRef(owner);
  MoaAddRef(owner);
  CountInterfaceObject(+1);
  *place = reinterpret_cast<MoaUnknown*>(&object->iface);
  return kMoaOk;
}

}  // namespace pp::displaymode
