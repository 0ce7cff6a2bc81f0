// A stand-in for the plug-in's host, built for the tests on Linux and for the
// Windows check under wine (so it uses no test framework).
//
// It plays every part the plug-in reaches: the memory allocator, the class
// instances with their header and reference counts, the callback object with
// the services the scripting class asks for, host values and lists, the
// per-call interface, and the registry cache with its entries. Each part
// counts what the plug-in holds of it, so a test can see that every reference
// and every value came back. Failures can be switched on part by part.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "vexmode_exports.h"

namespace pp::displaymode::test {

// The five exports, however the library was reached.
struct PluginExports {
  decltype(&DllGetClassInfo) getClassInfo = nullptr;
  decltype(&DllGetClassForm) getClassForm = nullptr;
  decltype(&DllGetInterface) getInterface = nullptr;
  decltype(&DllGetClassObject) getClassObject = nullptr;
  decltype(&DllCanUnloadNow) canUnloadNow = nullptr;
};

// How this host shapes its values (MoaValue::type).
enum HostValueType : std::int32_t {
  kVoidValue = 0,
  kIntegerValue = 1,
  kTextValue = 2,
  kListValue = 3,  // data: index of the list in the host
};

// Errors this host's services answer with.
inline constexpr MoaError kHostErrWrongType = MoaError(0x80040101u);
inline constexpr MoaError kHostErrNoSuchElement = MoaError(0x80040102u);
inline constexpr MoaError kHostErrRefused = MoaError(0x80040103u);

// What a failing conversion or element lookup leaves in its output: a number
// that looks like a display size, so a plug-in that uses it shows up.
inline constexpr std::int32_t kLeftoverNumber = 4096;

template <class Interface>
struct HostInterface {
  Interface iface;
  class TestHost* host;
  std::uint32_t refs;  // 1 is the host's own
};

class TestHost {
 public:
  explicit TestHost(const PluginExports& exports);
  ~TestHost();
  TestHost(const TestHost&) = delete;
  TestHost& operator=(const TestHost&) = delete;

  const PluginExports& exports() const { return exports_; }

  // Memory allocator.
  MoaAllocator* allocator() { return &allocator_.iface; }
  bool failAllocations = false;
  std::uint32_t lastAllocationSize = 0;
  std::size_t LiveBlocks() const { return blocks_.size(); }

  // Class table through DllGetClassInfo; the host frees the plug-in's copy.
  MoaError ReadClassTable(std::vector<MoaClassInfo>& table);

  // Class instances, made from the class's form with one reference held by
  // the caller. Null when the plug-in does not know the class.
  MoaObject* CreateInstance(const MoaGuid& classId);
  // References to the instance; 0 once it has been destroyed.
  std::uint32_t InstanceRefs(const MoaObject* instance) const;
  std::size_t LiveInstances() const { return instances_.size(); }
  MoaUnknown* GetInterface(MoaObject* instance, const MoaGuid& interfaceId,
                           MoaError* error = nullptr);

  // Callback object and the services it hands out.
  MoaUnknown* callback() { return &callback_.iface; }
  std::vector<MoaGuid> serviceRequests;
  // Services the callback object refuses to hand out.
  std::vector<MoaGuid> refusedServices;
  // References the plug-in holds on the service with this identifier.
  std::uint32_t ServiceRefs(const MoaGuid& iid) const;

  // The per-call interface service 2 hands out.
  bool failCallInterface = false;
  std::uint32_t callInterfaceRequests = 0;
  std::uint32_t CallInterfaceRefs() const { return callInterface_.refs - 1; }

  // Values. Every value the host makes counts as live until released.
  MoaValue Integer(std::int32_t number);
  MoaValue Text();
  // A list takes over the values it is made from. Values the plug-in
  // appends stay the plug-in's to release, as the host's lists keep copies.
  MoaValue List(const std::vector<MoaValue>& elements);
  void Release(MoaValue& value);
  // The list's elements as integers; empty when `list` is not a list of them.
  std::vector<std::int32_t> Integers(const MoaValue& list) const;
  int liveValues = 0;

  // Registry cache and its entries.
  MoaRegistryCache* registryCache() { return &registryCache_.iface; }
  MoaDict* dictionary() { return reinterpret_cast<MoaDict*>(&dictionaryToken_); }
  bool failAddEntry = false;
  bool failPut = false;
  struct AddedEntry {
    MoaDict* dict;
    MoaGuid classId;
    MoaGuid interfaceId;
  };
  std::vector<AddedEntry> addedEntries;
  struct StoredValue {
    std::int32_t type;
    std::string text;  // the value read as a C string (type 9)
    std::int32_t size;
    std::string key;
  };
  std::vector<StoredValue> storedValues;

  // Calls the scripting interface as a script would. The result value is
  // live and belongs to the caller.
  struct CallOutcome {
    MoaError error;
    MoaValue result;
  };
  CallOutcome Call(MoaScripting* scripting, std::int32_t selector, std::vector<MoaValue> args);

 private:
  struct InstanceRecord {
    MoaGuid classId;
    std::uint32_t refs;
    MoaDestroyRoutine destroy;
    std::unique_ptr<std::max_align_t[]> storage;
  };
  struct Service {
    MoaGuid iid;
    MoaUnknown* iface;
    const std::uint32_t* refs;
  };

  friend struct HostCallbacks;
  void* Allocate(std::uint32_t size);
  void Free(void* block);
  MoaError QueryService(const MoaGuid& iid, MoaUnknown** place);
  MoaError QueryInstance(MoaObject* instance, const MoaGuid& iid, MoaUnknown** place);
  std::uint32_t AddRefInstance(MoaObject* instance);
  std::uint32_t ReleaseInstance(MoaObject* instance);
  MoaValue MakeValue(std::int32_t type, std::int32_t data);
  const std::vector<MoaValue>* ListOf(const MoaValue& value) const;
  std::vector<MoaValue>* ListOf(const MoaValue& value);

  PluginExports exports_;
  std::map<void*, std::uint32_t> blocks_;
  std::map<const MoaObject*, InstanceRecord> instances_;
  std::vector<std::vector<MoaValue>> lists_;
  std::vector<std::unique_ptr<HostInterface<MoaRegistryEntry>>> entries_;
  int dictionaryToken_ = 0;

  HostInterface<MoaAllocator> allocator_;
  HostInterface<MoaUnknown> callback_;
  HostInterface<MoaValueService> valueService_;
  HostInterface<MoaCallContextService> callContextService_;
  HostInterface<MoaUnknown> keptService4_;
  HostInterface<MoaUnknown> keptService5_;
  HostInterface<MoaListService> listService_;
  HostInterface<MoaUnknown> callInterface_;
  HostInterface<MoaRegistryCache> registryCache_;
  std::vector<Service> services_;
};

// "{DC0583A5-AFC6-11D2-A265-0040959A3580}" as an identifier.
MoaGuid ParseGuid(const char* text);
std::string FormatGuid(const MoaGuid& guid);

}  // namespace pp::displaymode::test
