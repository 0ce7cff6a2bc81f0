/*
 * Plays the host for plug-in tests: it builds fake host interfaces whose method tables lead back
 * to one TestHost, hands them to the plug-in's exports, and records what the plug-in asks for.
 * Each HostInterface pairs a method table with a pointer to its TestHost and a reference count,
 * and HostOf recovers it from the interface pointer the plug-in passes in. Instances come from
 * DllGetClassForm, are kept in instances_ with their own count, and are destroyed when
 * ReleaseInstance takes that count to zero. A value is a type and data pair; a list value's data
 * is its index in lists_, and liveValues counts values handed out and not yet released.
 */
#include "test_host.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace pp::displaymode::test {

template <class Interface>
HostInterface<Interface>* HostOf(Interface* iface) {
  // Relies on the interface being the record's first member, as the aggregate initialisers below
  // place it, so the interface's address is the record's address.
  return reinterpret_cast<HostInterface<Interface>*>(iface);
}

// The host's side of every method table, reaching the TestHost behind each
// interface.
struct HostCallbacks {
  template <class Interface>
  static MoaError MOA_CALL NoQuery(Interface*, const MoaGuid*, MoaUnknown** place) {
    *place = nullptr;
    return kMoaErrNoInterface;
  }
  template <class Interface>
  static std::uint32_t MOA_CALL AddRef(Interface* self) {
    return ++HostOf(self)->refs;
  }
  template <class Interface>
  static std::uint32_t MOA_CALL Release(Interface* self) {
    return --HostOf(self)->refs;
  }
  template <class Interface>
  static constexpr MoaUnknownSlots<Interface> Slots() {
    return {&NoQuery<Interface>, &AddRef<Interface>, &Release<Interface>};
  }

  // Host memory goes through TestHost::Allocate and Free, so every block is tracked in blocks_.
  static void* MOA_CALL Alloc(MoaAllocator* self, std::uint32_t size) {
    return HostOf(self)->host->Allocate(size);
  }
  static void MOA_CALL Free(MoaAllocator* self, void* block) { HostOf(self)->host->Free(block); }

  // The callback object in each instance header answers service queries through
  // TestHost::QueryService.
  static MoaError MOA_CALL QueryCallback(MoaUnknown* self, const MoaGuid* iid,
                                         MoaUnknown** place) {
    return HostOf(self)->host->QueryService(*iid, place);
  }

  // A class instance reaches its host through the callback in its header.
  static TestHost& HostOfInstance(MoaObject* instance) {
    return *HostOf(instance->callback)->host;
  }
  static MoaError MOA_CALL QueryInstance(MoaObject* self, const MoaGuid* iid,
                                         MoaUnknown** place) {
    return HostOfInstance(self).QueryInstance(self, *iid, place);
  }
  static std::uint32_t MOA_CALL AddRefInstance(MoaObject* self) {
    return HostOfInstance(self).AddRefInstance(self);
  }
  static std::uint32_t MOA_CALL ReleaseInstance(MoaObject* self) {
    return HostOfInstance(self).ReleaseInstance(self);
  }

  // Release lowers liveValues unless the value is already void, then voids it, so releasing the
  // same value twice counts only once.
  static MoaError MOA_CALL ReleaseValue(MoaValueService* self, MoaValue* value) {
    HostOf(self)->host->Release(*value);
    return kMoaOk;
  }
  static MoaError MOA_CALL ValueToInteger(MoaValueService*, const MoaValue* value,
                                          std::int32_t* number) {
    if (value->type != kIntegerValue) {
      *number = kLeftoverNumber;
      return kHostErrWrongType;
    }
    *number = value->data;
    return kMoaOk;
  }
  static MoaError MOA_CALL IntegerToValue(MoaValueService* self, std::int32_t number,
                                          MoaValue* place) {
    *place = HostOf(self)->host->Integer(number);
    return kMoaOk;
  }

  // List({}) moves no elements, so a new list raises liveValues by exactly one.
  static MoaError MOA_CALL NewList(MoaListService* self, MoaValue* place) {
    *place = HostOf(self)->host->List({});
    return kMoaOk;
  }
  // The value is copied into the list without changing liveValues, so the caller's value still
  // counts as live until the caller releases it.
  static MoaError MOA_CALL AppendValue(MoaListService* self, MoaValue* list,
                                       const MoaValue* value) {
    std::vector<MoaValue>* elements = HostOf(self)->host->ListOf(*list);
    if (elements == nullptr) {
      return kHostErrWrongType;
    }
    elements->push_back(*value);
    return kMoaOk;
  }
  // `place` is set to kLeftoverNumber before any check, so a failed lookup still leaves a defined
  // integer there. Positions count from 1: in a two-element list, 1 and 2 succeed while 0 and 3
  // give kHostErrNoSuchElement. A hit returns a fresh copy made through MakeValue, so each read
  // adds one live value that the caller must release.
  static MoaError MOA_CALL GetValueByIndex(MoaListService* self, const MoaValue* list,
                                           std::int32_t position, MoaValue* place) {
    TestHost& host = *HostOf(self)->host;
    const std::vector<MoaValue>* elements = host.ListOf(*list);
    *place = {kIntegerValue, kLeftoverNumber};
    if (elements == nullptr) {
      return kHostErrWrongType;
    }
    if (position < 1 || static_cast<std::size_t>(position) > elements->size()) {
      return kHostErrNoSuchElement;
    }
    const MoaValue& element = (*elements)[position - 1];
    *place = host.MakeValue(element.type, element.data);
    return kMoaOk;
  }

  // Every request is counted. Unless failCallInterface is set, the one shared call interface is
  // handed out with one more reference, which the plug-in's Call releases after its handler.
  static MoaError MOA_CALL GetCallInterface(MoaCallContextService* self, MoaUnknown** place) {
    TestHost& host = *HostOf(self)->host;
    ++host.callInterfaceRequests;
    if (host.failCallInterface) {
      *place = nullptr;
      return kHostErrRefused;
    }
    ++host.callInterface_.refs;
    *place = &host.callInterface_.iface;
    return kMoaOk;
  }

  // Every request is recorded, refused or not, so tests can check the dictionary and identifiers.
  // Each success makes a new entry owned by entries_; a unique_ptr keeps the entry's address fixed
  // as the vector grows.
  static MoaError MOA_CALL AddRegistryEntry(MoaRegistryCache* self, MoaDict* dict,
                                            const MoaGuid* classId, const MoaGuid* interfaceId,
                                            MoaRegistryEntry** place) {
    TestHost& host = *HostOf(self)->host;
    host.addedEntries.push_back({dict, *classId, *interfaceId});
    if (host.failAddEntry) {
      *place = nullptr;
      return kHostErrRefused;
    }
    host.entries_.push_back(std::make_unique<HostInterface<MoaRegistryEntry>>(
        HostInterface<MoaRegistryEntry>{{&kEntryMethods}, &host, 1}));
    *place = &host.entries_.back()->iface;
    return kMoaOk;
  }
  // When failPut is set the call is refused and storedValues is left unchanged; otherwise the
  // type, value, size and key are recorded as the plug-in passed them.
  static MoaError MOA_CALL Put(MoaRegistryEntry* self, std::int32_t type, const void* value,
                               std::int32_t size, const char* key) {
    TestHost& host = *HostOf(self)->host;
    if (host.failPut) {
      return kHostErrRefused;
    }
    host.storedValues.push_back({type, static_cast<const char*>(value), size, key});
    return kMoaOk;
  }

  // These method tables are static constants shared by every TestHost; the host pointer in each
  // interface's record tells the hosts apart.
  static const MoaAllocator::Methods kAllocatorMethods;
  static const MoaUnknown::Methods kCallbackMethods;
  static const MoaUnknown::Methods kPlainMethods;
  static const MoaObject::Methods kInstanceMethods;
  static const MoaValueService::Methods kValueMethods;
  static const MoaListService::Methods kListMethods;
  static const MoaCallContextService::Methods kCallContextMethods;
  static const MoaRegistryCache::Methods kCacheMethods;
  static const MoaRegistryEntry::Methods kEntryMethods;
};

const MoaAllocator::Methods HostCallbacks::kAllocatorMethods = {Slots<MoaAllocator>(), &Alloc,
                                                              &Free};
// Among the plain interfaces, only the callback object answers queries, through QueryCallback;
// every other plain interface refuses them.
const MoaUnknown::Methods HostCallbacks::kCallbackMethods = {
    {&QueryCallback, &AddRef<MoaUnknown>, &Release<MoaUnknown>}};
const MoaUnknown::Methods HostCallbacks::kPlainMethods = {Slots<MoaUnknown>()};
// Instance headers send their queries and reference counting to the TestHost records in
// instances_.
const MoaObject::Methods HostCallbacks::kInstanceMethods = {
    {&QueryInstance, &AddRefInstance, &ReleaseInstance}};
// The empty braces null the unused slots, which keeps each used method at the position the
// static_asserts pin.
const MoaValueService::Methods HostCallbacks::kValueMethods = {
    Slots<MoaValueService>(), {}, &ReleaseValue, &ValueToInteger, {}, &IntegerToValue};
const MoaListService::Methods HostCallbacks::kListMethods = {
    Slots<MoaListService>(), &NewList, &AppendValue, {}, &GetValueByIndex};
const MoaCallContextService::Methods HostCallbacks::kCallContextMethods = {
    Slots<MoaCallContextService>(), {}, &GetCallInterface};
const MoaRegistryCache::Methods HostCallbacks::kCacheMethods = {Slots<MoaRegistryCache>(), {},
                                                               &AddRegistryEntry};
const MoaRegistryEntry::Methods HostCallbacks::kEntryMethods = {Slots<MoaRegistryEntry>(), {},
                                                               &Put};

// Every host interface starts with one reference, the host's own; ServiceRefs subtracts it to
// report what the plug-in holds.
TestHost::TestHost(const PluginExports& exports)
    : exports_(exports),
      allocator_{{&HostCallbacks::kAllocatorMethods}, this, 1},
      callback_{{&HostCallbacks::kCallbackMethods}, this, 1},
      valueService_{{&HostCallbacks::kValueMethods}, this, 1},
      callContextService_{{&HostCallbacks::kCallContextMethods}, this, 1},
      keptService4_{{&HostCallbacks::kPlainMethods}, this, 1},
      keptService5_{{&HostCallbacks::kPlainMethods}, this, 1},
      listService_{{&HostCallbacks::kListMethods}, this, 1},
      callInterface_{{&HostCallbacks::kPlainMethods}, this, 1},
      registryCache_{{&HostCallbacks::kCacheMethods}, this, 1} {
  // QueryService searches services_ for a matching identifier and adds one to the matching refs
  // count when it hands a service out.
  auto unknown = [](auto& service) { return reinterpret_cast<MoaUnknown*>(&service.iface); };
  services_ = {
      {kIidValueService, unknown(valueService_), &valueService_.refs},
      {kIidCallContextService, unknown(callContextService_), &callContextService_.refs},
      {kIidKeptService4, unknown(keptService4_), &keptService4_.refs},
      {kIidKeptService5, unknown(keptService5_), &keptService5_.refs},
      {kIidListService, unknown(listService_), &listService_.refs},
  };
}

// Frees the blocks the plug-in allocated and did not free; instance storage is freed by its
// unique_ptr in instances_.
TestHost::~TestHost() {
  for (auto& [block, size] : blocks_) {
    std::free(block);
  }
}

// lastAllocationSize is recorded even when failAllocations makes the call fail. A request for 0
// bytes still gets its own one-byte block, and the pattern covers only the requested size. blocks_
// keeps each size for ReadClassTable.
void* TestHost::Allocate(std::uint32_t size) {
  lastAllocationSize = size;
  if (failAllocations) {
    return nullptr;
  }
  void* block = std::malloc(size == 0 ? 1 : size);
  // Fill fresh memory with a pattern so that fields the plug-in forgets to
  // set do not read as zero by luck.
  std::memset(block, 0xA5, size);
  blocks_[block] = size;
  return block;
}

// Freeing an address that is not in blocks_, including a second free of the same block, aborts the
// test run.
void TestHost::Free(void* block) {
  if (blocks_.erase(block) == 0) {
    std::fprintf(stderr, "test host: freeing a block it never handed out\n");
    std::abort();
  }
  std::free(block);
}

// The entry count comes from the block's recorded size: a 120-byte block gives 120 / 40 = 3
// MoaClassInfo entries. A table not made by this host's allocator aborts the run; the entries are
// copied out and the block is freed here.
MoaError TestHost::ReadClassTable(std::vector<MoaClassInfo>& table) {
  MoaClassInfo* entries = nullptr;
  const MoaError error = exports_.getClassInfo(allocator(), &entries);
  if (error != kMoaOk) {
    return error;
  }
  const auto it = blocks_.find(entries);
  if (it == blocks_.end()) {
    std::fprintf(stderr, "test host: class table not made by the host's allocator\n");
    std::abort();
  }
  table.assign(entries, entries + it->second / sizeof(MoaClassInfo));
  Free(entries);
  return kMoaOk;
}

// Storage is rounded up to whole max_align_t units: with a 16-byte max_align_t, a 28-byte instance
// takes 2 units, 32 bytes. The header is written before create runs and the record starts with one
// reference. A failed create erases the record without calling destroy.
MoaObject* TestHost::CreateInstance(const MoaGuid& classId) {
  std::uint32_t size = 0;
  MoaCreateRoutine create = nullptr;
  MoaDestroyRoutine destroy = nullptr;
  if (exports_.getClassForm(&classId, &size, &create, &destroy) != kMoaOk) {
    return nullptr;
  }
  const std::size_t slots = (size + sizeof(std::max_align_t) - 1) / sizeof(std::max_align_t);
  auto storage = std::make_unique<std::max_align_t[]>(slots == 0 ? 1 : slots);
  std::memset(storage.get(), 0xA5, slots * sizeof(std::max_align_t));
  auto* instance = reinterpret_cast<MoaObject*>(storage.get());
  *instance = {&HostCallbacks::kInstanceMethods, callback(), allocator()};
  instances_[instance] = {classId, 1, destroy, std::move(storage)};
  if (create(instance) != kMoaOk) {
    instances_.erase(instance);
    return nullptr;
  }
  return instance;
}

// Gives 0 for an instance never created or already destroyed.
std::uint32_t TestHost::InstanceRefs(const MoaObject* instance) const {
  const auto it = instances_.find(instance);
  return it == instances_.end() ? 0 : it->second.refs;
}

// `error` is written only when it is given. The result is null on any failure, whatever the
// plug-in left in `place`.
MoaUnknown* TestHost::GetInterface(MoaObject* instance, const MoaGuid& interfaceId,
                                   MoaError* error) {
  MoaUnknown* iface = nullptr;
  const MoaError result = QueryInstance(instance, interfaceId, &iface);
  if (error != nullptr) {
    *error = result;
  }
  return result == kMoaOk ? iface : nullptr;
}

// Sends the query to the plug-in's DllGetInterface with the class identifier recorded at creation;
// a query on a destroyed instance aborts the run.
MoaError TestHost::QueryInstance(MoaObject* instance, const MoaGuid& iid, MoaUnknown** place) {
  const auto it = instances_.find(instance);
  if (it == instances_.end()) {
    std::fprintf(stderr, "test host: query on an instance that is gone\n");
    std::abort();
  }
  return exports_.getInterface(instance, &it->second.classId, &iid, place);
}

// at() throws for an instance not in instances_ instead of adding a new record.
std::uint32_t TestHost::AddRefInstance(MoaObject* instance) {
  return ++instances_.at(instance).refs;
}

// destroy runs before the record is erased, while the instance storage it works on still exists;
// erasing the record then frees that storage.
std::uint32_t TestHost::ReleaseInstance(MoaObject* instance) {
  InstanceRecord& record = instances_.at(instance);
  const std::uint32_t refs = --record.refs;
  if (refs == 0) {
    record.destroy(instance);
    instances_.erase(instance);
  }
  return refs;
}

// Every request is logged, refused or not. An identifier listed in refusedServices, or absent from
// services_, clears `place` and gives kMoaErrNoInterface; a hit adds one reference for the
// plug-in.
MoaError TestHost::QueryService(const MoaGuid& iid, MoaUnknown** place) {
  serviceRequests.push_back(iid);
  const bool refused =
      std::find(refusedServices.begin(), refusedServices.end(), iid) != refusedServices.end();
  for (const Service& service : services_) {
    if (service.iid == iid && !refused) {
      service.iface->methods->unknown.AddRef(service.iface);
      *place = service.iface;
      return kMoaOk;
    }
  }
  *place = nullptr;
  return kMoaErrNoInterface;
}

// The host's own reference is left out, so this is 0 when the plug-in holds none; an unknown
// identifier also gives 0.
std::uint32_t TestHost::ServiceRefs(const MoaGuid& iid) const {
  for (const Service& service : services_) {
    if (service.iid == iid) {
      return *service.refs - 1;
    }
  }
  return 0;
}

// Every value made for the plug-in or a test raises liveValues; Release lowers it.
MoaValue TestHost::MakeValue(std::int32_t type, std::int32_t data) {
  ++liveValues;
  return {type, data};
}

MoaValue TestHost::Integer(std::int32_t number) { return MakeValue(kIntegerValue, number); }

MoaValue TestHost::Text() { return MakeValue(kTextValue, 0); }

// The elements stop counting as live on their own because the list now holds them: building a list
// of two fresh integers takes liveValues from 2 to 0 and then to 1 for the list itself.
MoaValue TestHost::List(const std::vector<MoaValue>& elements) {
  liveValues -= static_cast<int>(elements.size());  // now the list's
  lists_.push_back(elements);
  return MakeValue(kListValue, static_cast<std::int32_t>(lists_.size() - 1));
}

void TestHost::Release(MoaValue& value) {
  if (value.type != kVoidValue) {
    --liveValues;
  }
  value = {kVoidValue, 0};
}

// Any value that is not a list, or whose index lies outside lists_, gives null.
const std::vector<MoaValue>* TestHost::ListOf(const MoaValue& value) const {
  if (value.type != kListValue || value.data < 0 ||
      static_cast<std::size_t>(value.data) >= lists_.size()) {
    return nullptr;
  }
  return &lists_[value.data];
}

// The non-const form reuses the const lookup, so both apply the same checks.
std::vector<MoaValue>* TestHost::ListOf(const MoaValue& value) {
  return const_cast<std::vector<MoaValue>*>(std::as_const(*this).ListOf(value));
}

// Empty when the value is not a list or any element is not an integer, so an empty result alone
// does not tell these cases apart from an empty list.
std::vector<std::int32_t> TestHost::Integers(const MoaValue& list) const {
  std::vector<std::int32_t> numbers;
  const std::vector<MoaValue>* elements = ListOf(list);
  if (elements == nullptr) {
    return numbers;
  }
  for (const MoaValue& element : *elements) {
    if (element.type != kIntegerValue) {
      return {};
    }
    numbers.push_back(element.data);
  }
  return numbers;
}

// `args` is taken by value, so record.args points at storage that lasts for the whole call; an
// empty vector passes null. The result starts void, and whatever the plug-in leaves there comes
// back with the error code.
TestHost::CallOutcome TestHost::Call(MoaScripting* scripting, std::int32_t selector,
                                     std::vector<MoaValue> args) {
  MoaCallRecord record{selector, {kVoidValue, 0}, static_cast<std::int32_t>(args.size()),
                       args.empty() ? nullptr : args.data()};
  const MoaError error = scripting->methods->Call(scripting, &record);
  return {error, record.result};
}

// Reads the braced text form; text that does not yield all 11 fields aborts the run. The last
// eight fields fill data4 in order.
MoaGuid ParseGuid(const char* text) {
  unsigned parts[11] = {};
  if (std::sscanf(text, "{%8x-%4x-%4x-%2x%2x-%2x%2x%2x%2x%2x%2x}", &parts[0], &parts[1],
                  &parts[2], &parts[3], &parts[4], &parts[5], &parts[6], &parts[7], &parts[8],
                  &parts[9], &parts[10]) != 11) {
    std::fprintf(stderr, "test host: bad identifier %s\n", text);
    std::abort();
  }
  MoaGuid guid{parts[0], static_cast<std::uint16_t>(parts[1]),
               static_cast<std::uint16_t>(parts[2]), {}};
  for (int i = 0; i < 8; ++i) {
    guid.data4[i] = static_cast<std::uint8_t>(parts[3 + i]);
  }
  return guid;
}

// Writes the same braced form, in upper case, that ParseGuid reads, so a formatted identifier
// parses back to the same value; its 38 characters and the terminator fit in `text`.
std::string FormatGuid(const MoaGuid& guid) {
  char text[40];
  std::snprintf(text, sizeof text, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                static_cast<unsigned>(guid.data1), guid.data2, guid.data3, guid.data4[0],
                guid.data4[1], guid.data4[2], guid.data4[3], guid.data4[4], guid.data4[5],
                guid.data4[6], guid.data4[7]);
  return text;
}

}  // namespace pp::displaymode::test
