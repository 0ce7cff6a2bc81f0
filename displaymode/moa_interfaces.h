// The host's plug-in object model, as far as VEXMODE touches it.
//
// Every interface is a pointer to an object whose first member points at a
// table of functions; each function takes that interface first. The host
// fixes the position of every method (counted from 0), so each table below
// spells out the slots this plug-in never calls, and static_asserts pin the
// positions of those it does. Methods and the plug-in's exports use the
// host's calling convention: stdcall on 32-bit Windows, the platform's
// default everywhere else. [assumed: stdcall, as Windows component models
// use; a wrong guess shows as a crashed stack on the first call]
//
// Only the layouts the plug-in relies on are declared; what the host keeps
// behind them is its own.
//
// What to check against a real host. Each declaration below is marked:
//   [host]     fixed by the host and stated in the plug-in's contract: the
//              identifiers, result codes, method positions, the class table
//              entry and the exports' arguments;
//   [assumed]  this plug-in's own reading where the contract is silent:
//              argument order and types of host methods beyond their
//              position, the size of a host value, the call record, the
//              instance header's fields and the calling convention.
// The tests' host is built from the same declarations, so it cannot catch
// an [assumed] layout that differs from the real host's: compare those with
// the host kit's headers before shipping against a new host version.
#pragma once

#include <cstddef>
#include <cstdint>

#if defined(_WIN32) && !defined(_WIN64)
#define MOA_CALL __stdcall
#else
#define MOA_CALL
#endif

namespace pp::displaymode {

// [host] a 32-bit result, 0 for success; the codes below.
using MoaError = std::int32_t;

inline constexpr MoaError kMoaOk = 0;
inline constexpr MoaError kMoaErrOutOfMemory = MoaError(0x80040002u);
inline constexpr MoaError kMoaErrCannotUnload = MoaError(0x80040003u);
inline constexpr MoaError kMoaErrNoInterface = MoaError(0x80040004u);
inline constexpr MoaError kMoaErrNoClass = MoaError(0x80040005u);

// Class and interface identifier, in the Windows GUID byte layout. [host: 16
// bytes; assumed: the Windows field order within them]
struct MoaGuid {
  std::uint32_t data1;
  std::uint16_t data2;
  std::uint16_t data3;
  std::uint8_t data4[8];

  friend bool operator==(const MoaGuid&, const MoaGuid&) = default;
};
static_assert(sizeof(MoaGuid) == 16);

// The identifier every class announces itself with in the class table.
inline constexpr MoaGuid kIidMoaUnknown = {
    0x00000001, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

// Host services the scripting class asks the host's callback object for.
// [host] identifiers.
inline constexpr MoaGuid kIidValueService = {
    0x151A5780, 0x32BD, 0x11D0, {0x81, 0x51, 0x00, 0xAA, 0x00, 0x5F, 0x3C, 0x08}};
inline constexpr MoaGuid kIidCallContextService = {
    0xAC401B78, 0x0000, 0xFA7D, {0x00, 0x00, 0x08, 0x00, 0x07, 0x2C, 0x63, 0x26}};
inline constexpr MoaGuid kIidKeptService4 = {
    0x3F698780, 0x32BE, 0x11D0, {0x81, 0x51, 0x00, 0xAA, 0x00, 0x5F, 0x3C, 0x08}};
inline constexpr MoaGuid kIidKeptService5 = {
    0xAC96CFC0, 0x0045, 0x6597, {0x00, 0x00, 0x00, 0x40, 0x10, 0x50, 0x23, 0xFB}};
inline constexpr MoaGuid kIidListService = {
    0xAC96CF98, 0x0045, 0x5C0B, {0x00, 0x00, 0x00, 0x40, 0x10, 0x50, 0x23, 0xFB}};

// A slot of a host method table that the plug-in never calls.
using MoaUnusedMethod = void (*)();

struct MoaUnknown;

// Slots 0 to 2 of every interface: query, add reference, release. [host:
// positions; assumed: the query's argument order, COM's]
template <class Self>
struct MoaUnknownSlots {
  MoaError(MOA_CALL* QueryInterface)(Self* self, const MoaGuid* iid, MoaUnknown** place);
  std::uint32_t(MOA_CALL* AddRef)(Self* self);
  std::uint32_t(MOA_CALL* Release)(Self* self);
};

struct MoaUnknown {
  struct Methods {
    MoaUnknownSlots<MoaUnknown> unknown;
  };
  const Methods* methods;
};

template <class Interface>
std::uint32_t MoaAddRef(Interface* iface) {
  return iface->methods->unknown.AddRef(iface);
}
template <class Interface>
std::uint32_t MoaRelease(Interface* iface) {
  return iface->methods->unknown.Release(iface);
}

// The host's memory allocator. [host: positions 3 and 4; assumed: size in
// 32 bits, null for out of memory]
struct MoaAllocator {
  struct Methods {
    MoaUnknownSlots<MoaAllocator> unknown;
    void*(MOA_CALL* Alloc)(MoaAllocator* self, std::uint32_t size);  // 3; null when out of memory
    void(MOA_CALL* Free)(MoaAllocator* self, void* block);            // 4
  };
  const Methods* methods;
};

// The header the host puts in front of every class instance it creates; the
// class's own instance variables follow it. [host: methods 0 to 2; assumed:
// the header's size and that it holds the callback object and the allocator
// in this order right after the method table]
struct MoaObject {
  struct Methods {
    MoaUnknownSlots<MoaObject> unknown;
  };
  const Methods* methods;
  MoaUnknown* callback;     // hands out host services by interface identifier
  MoaAllocator* allocator;  // the memory interface objects are made of
};

// A value of the host's scripting language. The plug-in only keeps values and
// hands them back to the host services; what they hold is the host's business.
// [assumed: two 32-bit words. The plug-in copies values and places them in
// the call record, so a host value of another size breaks both]
struct MoaValue {
  std::int32_t type;
  std::int32_t data;
};

// Value service: conversions between host values and integers. [host:
// positions 7, 8, 17; assumed: the arguments, value in and result out]
struct MoaValueService {
  struct Methods {
    MoaUnknownSlots<MoaValueService> unknown;
    MoaUnusedMethod unused3to6[4];
    MoaError(MOA_CALL* ReleaseValue)(MoaValueService* self, MoaValue* value);  // 7
    MoaError(MOA_CALL* ValueToInteger)(MoaValueService* self, const MoaValue* value,
                                       std::int32_t* number);  // 8
    MoaUnusedMethod unused9to16[8];
    MoaError(MOA_CALL* IntegerToValue)(MoaValueService* self, std::int32_t number,
                                       MoaValue* place);  // 17
  };
  const Methods* methods;
};

// List service. List positions count from 1. [host: positions 3, 4, 6 and
// counting from 1; assumed: the arguments, list first, result out last]
struct MoaListService {
  struct Methods {
    MoaUnknownSlots<MoaListService> unknown;
    MoaError(MOA_CALL* NewList)(MoaListService* self, MoaValue* place);  // 3
    MoaError(MOA_CALL* AppendValue)(MoaListService* self, MoaValue* list,
                                    const MoaValue* value);  // 4
    MoaUnusedMethod unused5;
    MoaError(MOA_CALL* GetValueByIndex)(MoaListService* self, const MoaValue* list,
                                        std::int32_t position, MoaValue* place);  // 6
  };
  const Methods* methods;
};

// The service the scripting class asks for one interface before each call.
// [host: position 6; assumed: its one argument, the place for the interface]
struct MoaCallContextService {
  struct Methods {
    MoaUnknownSlots<MoaCallContextService> unknown;
    MoaUnusedMethod unused3to5[3];
    MoaError(MOA_CALL* GetCallInterface)(MoaCallContextService* self,
                                         MoaUnknown** place);  // 6
  };
  const Methods* methods;
};

// The plug-in's dictionary, handed through registration untouched. [host:
// opaque]
struct MoaDict;

// One registry entry: a dictionary of keyed values. [host: position 6, the
// message table stored as type 9, size 0, key "msgTable"; assumed: the
// argument order type, value, size, key]
struct MoaRegistryEntry {
  struct Methods {
    MoaUnknownSlots<MoaRegistryEntry> unknown;
    MoaUnusedMethod unused3to5[3];
    MoaError(MOA_CALL* Put)(MoaRegistryEntry* self, std::int32_t type, const void* value,
                            std::int32_t size, const char* key);  // 6
  };
  const Methods* methods;
};

// The host's registry cache, open while plug-ins register. [host: position
// 7 and its three inputs in this order; assumed: the entry handed back
// through a last argument]
struct MoaRegistryCache {
  struct Methods {
    MoaUnknownSlots<MoaRegistryCache> unknown;
    MoaUnusedMethod unused3to6[4];
    MoaError(MOA_CALL* AddRegistryEntry)(MoaRegistryCache* self, MoaDict* dict,
                                         const MoaGuid* classId, const MoaGuid* interfaceId,
                                         MoaRegistryEntry** place);  // 7
  };
  const Methods* methods;
};

// What the host hands the call method when a script calls a handler of the
// message table. [host: it carries a method selector, the arguments and the
// result value; assumed: all of this layout]
struct MoaCallRecord {
  std::int32_t methodSelector;  // 1 for the first handler of the message table
  MoaValue result;
  std::int32_t argCount;
  MoaValue* args;
};

// The two interfaces the plug-in implements and the host calls. [host:
// positions 3 and the arguments of each]
struct MoaRegistration {
  struct Methods {
    MoaUnknownSlots<MoaRegistration> unknown;
    MoaError(MOA_CALL* Register)(MoaRegistration* self, MoaRegistryCache* cache,
                                 MoaDict* dict);  // 3
  };
  const Methods* methods;
};

struct MoaScripting {
  struct Methods {
    MoaUnknownSlots<MoaScripting> unknown;
    MoaError(MOA_CALL* Call)(MoaScripting* self, MoaCallRecord* record);  // 3
  };
  const Methods* methods;
};

// One entry of the class table DllGetClassInfo hands the host. [host: all of
// it, 40 bytes in this order]
struct MoaClassInfo {
  MoaGuid classId;
  std::uint32_t classVersion;
  MoaGuid interfaceId;
  std::uint32_t interfaceVersion;
};
static_assert(sizeof(MoaClassInfo) == 40);
static_assert(offsetof(MoaClassInfo, classVersion) == 16);
static_assert(offsetof(MoaClassInfo, interfaceId) == 20);
static_assert(offsetof(MoaClassInfo, interfaceVersion) == 36);

// [host] what DllGetClassForm hands back for a class; [assumed] that each
// takes the instance alone.
using MoaCreateRoutine = MoaError(MOA_CALL*)(MoaObject* instance);
using MoaDestroyRoutine = void(MOA_CALL*)(MoaObject* instance);

namespace detail {
inline constexpr std::size_t kSlot = sizeof(void*);
static_assert(offsetof(MoaUnknownSlots<MoaUnknown>, Release) == 2 * kSlot);
static_assert(offsetof(MoaAllocator::Methods, Alloc) == 3 * kSlot);
static_assert(offsetof(MoaAllocator::Methods, Free) == 4 * kSlot);
static_assert(offsetof(MoaValueService::Methods, ReleaseValue) == 7 * kSlot);
static_assert(offsetof(MoaValueService::Methods, ValueToInteger) == 8 * kSlot);
static_assert(offsetof(MoaValueService::Methods, IntegerToValue) == 17 * kSlot);
static_assert(offsetof(MoaListService::Methods, NewList) == 3 * kSlot);
static_assert(offsetof(MoaListService::Methods, AppendValue) == 4 * kSlot);
static_assert(offsetof(MoaListService::Methods, GetValueByIndex) == 6 * kSlot);
static_assert(offsetof(MoaCallContextService::Methods, GetCallInterface) == 6 * kSlot);
static_assert(offsetof(MoaRegistryEntry::Methods, Put) == 6 * kSlot);
static_assert(offsetof(MoaRegistryCache::Methods, AddRegistryEntry) == 7 * kSlot);
static_assert(offsetof(MoaRegistration::Methods, Register) == 3 * kSlot);
static_assert(offsetof(MoaScripting::Methods, Call) == 3 * kSlot);
}  // namespace detail

}  // namespace pp::displaymode
