// The plug-in linked into the test, driven through its exports by the test
// host, with a fake display under ChangeRes.
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "fake_display.h"
#include "test_host.h"
#include "vexmode_exports.h"

namespace pp::displaymode::test {
namespace {

// Written out here rather than taken from the plug-in, so a wrong digit
// there shows up.
const MoaGuid kRegistrationClass = ParseGuid("{DC0583A5-AFC6-11D2-A265-0040959A3580}");
// The registration class offers this interface and the scripting class the next one; the
// class-table and interface tests below pair them that way.
const MoaGuid kRegistrationInterface = ParseGuid("{AC3E7803-0002-8FE5-0000-080007160DC3}");
const MoaGuid kScriptingClass = ParseGuid("{DC0583A8-AFC6-11D2-A265-0040959A3580}");
const MoaGuid kScriptingInterface = ParseGuid("{AC401FB6-0001-F9B0-0000-0800072C6326}");
// The identifier each class lists first in the class table, with interface version 1, before its
// own interface.
const MoaGuid kMoaUnknown = ParseGuid("{00000001-0000-0000-C000-000000000046}");
// Used as both the class version and the interface version in the table entries, compared as a raw
// value.
constexpr std::uint32_t kVersion = 0x01000040;
// The selector the scripting interface routes to ChangeRes; selectors 0, 2 and -1 produce a void
// result instead.
constexpr std::int32_t kChangeRes = 1;

// Points the host at the plug-in linked into this binary, so tests can call the same exports both
// directly and through the host.
PluginExports LinkedPlugin() {
  return {&DllGetClassInfo, &DllGetClassForm, &DllGetInterface, &DllGetClassObject,
          &DllCanUnloadNow};
}

// Each test gets a fresh host and a reset fake display; TearDown checks that the plug-in may
// unload and that every allocator block came back, so a test that leaks an interface fails even
// when its own checks pass.
class VexmodeTest : public ::testing::Test {
 protected:
  // `display` refers to the one shared fake display, so assigning a fresh one resets the state
  // left by earlier tests.
  void SetUp() override { display = FakeDisplay{}; }

  void TearDown() override {
    // Every test gives back what it took.
    EXPECT_EQ(DllCanUnloadNow(), kMoaOk);
    EXPECT_EQ(host.LiveBlocks(), 0u);
  }

  // A failing request is recorded as a test failure, but the pointer, possibly null, is still
  // returned and reinterpreted as the typed interface.
  template <class Interface>
  Interface* Get(MoaObject* instance, const MoaGuid& iid) {
    MoaError error = kMoaOk;
    MoaUnknown* iface = host.GetInterface(instance, iid, &error);
    EXPECT_EQ(error, kMoaOk);
    return reinterpret_cast<Interface*>(iface);
  }

  TestHost host{LinkedPlugin()};
  // The fake display that ChangeRes reads and changes; tests check its current size, its reads and
  // its requests.
  FakeDisplay& display = TheFakeDisplay();
};

TEST_F(VexmodeTest, ClassTableListsBothClassesAndTheirInterfacesThenEnds) {
  std::vector<MoaClassInfo> table;
  // The host copies the plug-in's table and frees the plug-in's block, so no block stays live.
  ASSERT_EQ(host.ReadClassTable(table), kMoaOk);
  // Four class entries plus the empty terminating entry, each 40 bytes as the layout test below
  // pins down.
  EXPECT_EQ(host.lastAllocationSize, 5u * 40u);
  const MoaClassInfo expected[] = {
      {kRegistrationClass, kVersion, kMoaUnknown, 1},
      {kRegistrationClass, kVersion, kRegistrationInterface, kVersion},
      {kScriptingClass, kVersion, kMoaUnknown, 1},
      {kScriptingClass, kVersion, kScriptingInterface, kVersion},
      {},
  };
  // The size is checked first so the memcmp below never reads past the copied table.
  ASSERT_EQ(table.size(), std::size(expected));
  // Byte for byte: the host reads the table by its layout, padding included.
  EXPECT_EQ(std::memcmp(table.data(), expected, sizeof expected), 0);
}

TEST_F(VexmodeTest, ClassTableEntryHasTheHostsByteLayout) {
  std::vector<MoaClassInfo> table;
  ASSERT_EQ(host.ReadClassTable(table), kMoaOk);
  // The first entry's expected bytes, compared raw so that field order, identifier byte order and
  // padding are all fixed.
  const unsigned char firstEntry[40] = {
      0xA5, 0x83, 0x05, 0xDC, 0xC6, 0xAF, 0xD2, 0x11, 0xA2, 0x65, 0x00, 0x40, 0x95, 0x9A,
      0x35, 0x80, 0x40, 0x00, 0x00, 0x01, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
      0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46, 0x01, 0x00, 0x00, 0x00};
  EXPECT_EQ(std::memcmp(&table[0], firstEntry, sizeof firstEntry), 0);
}

TEST_F(VexmodeTest, ClassTableWithoutMemoryReportsOutOfMemory) {
  // Every host allocation fails from here on; the plug-in must report it and leave the output
  // pointer null.
  host.failAllocations = true;
  MoaClassInfo* table = nullptr;
  EXPECT_EQ(DllGetClassInfo(host.allocator(), &table), kMoaErrOutOfMemory);
  EXPECT_EQ(table, nullptr);
}

TEST_F(VexmodeTest, ClassFormsGiveSizeAndRoutinesOfEachClass) {
  struct Case {
    MoaGuid classId;
    std::uint32_t instanceSize;  // the host's three-pointer header, then the class's own
  };
  // The registration instance is the header alone, while the scripting instance adds six
  // pointer-sized fields, so both sizes differ between 32- and 64-bit builds.
  const Case cases[] = {{kRegistrationClass, 3 * sizeof(void*)},
                        {kScriptingClass, 9 * sizeof(void*)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(FormatGuid(c.classId));
    std::uint32_t size = 0;
    MoaCreateRoutine create = nullptr;
    MoaDestroyRoutine destroy = nullptr;
    EXPECT_EQ(DllGetClassForm(&c.classId, &size, &create, &destroy), kMoaOk);
    EXPECT_EQ(size, c.instanceSize);
    EXPECT_NE(create, nullptr);
    EXPECT_NE(destroy, nullptr);
  }
}

TEST_F(VexmodeTest, ClassFormOfAnUnknownClassIsRefused) {
  // None of these identifiers names a class.
  for (const MoaGuid& id : {kRegistrationInterface, kMoaUnknown, MoaGuid{}}) {
    // A sentinel that must survive, because a refused class leaves the size output untouched.
    std::uint32_t size = 77;
    MoaCreateRoutine create = nullptr;
    MoaDestroyRoutine destroy = nullptr;
    EXPECT_EQ(DllGetClassForm(&id, &size, &create, &destroy), kMoaErrNoClass);
    EXPECT_EQ(size, 77u);
  }
}

TEST_F(VexmodeTest, ClassObjectsAreNeverOffered) {
  void* place = nullptr;
  EXPECT_EQ(DllGetClassObject(&kScriptingClass, &kScriptingInterface, &place), kMoaErrNoClass);
  // The same answer comes back with every pointer null.
  EXPECT_EQ(DllGetClassObject(nullptr, nullptr, nullptr), kMoaErrNoClass);
}

TEST_F(VexmodeTest, EachClassOffersItsInterfaceAndHoldsItsInstance) {
  const std::pair<MoaGuid, MoaGuid> pairs[] = {{kRegistrationClass, kRegistrationInterface},
                                               {kScriptingClass, kScriptingInterface}};
  for (const auto& [classId, iid] : pairs) {
    SCOPED_TRACE(FormatGuid(classId));
    MoaObject* instance = host.CreateInstance(classId);
    ASSERT_NE(instance, nullptr);
    // Creating an instance alone does not block unloading; only interfaces handed out do.
    ASSERT_EQ(DllCanUnloadNow(), kMoaOk);

    MoaUnknown* iface = nullptr;
    ASSERT_EQ(DllGetInterface(instance, &classId, &iid, &iface), kMoaOk);
    ASSERT_NE(iface, nullptr);
    // The caller's reference from creation, plus two for the new interface: one for the object
    // itself and one for its single reference.
    EXPECT_EQ(host.InstanceRefs(instance), 1u + 2u);
    EXPECT_EQ(DllCanUnloadNow(), kMoaErrCannotUnload);

    // The interface count goes from 1 to 2 while the instance goes from 3 to 4, so each interface
    // reference is mirrored on the instance.
    EXPECT_EQ(MoaAddRef(iface), 2u);
    EXPECT_EQ(host.InstanceRefs(instance), 1u + 3u);
    EXPECT_EQ(MoaRelease(iface), 1u);
    // The last release frees the interface object, so the instance drops back to the caller's 1
    // and the interface's allocator block is returned.
    EXPECT_EQ(MoaRelease(iface), 0u);
    EXPECT_EQ(host.InstanceRefs(instance), 1u);
    EXPECT_EQ(DllCanUnloadNow(), kMoaOk);
    EXPECT_EQ(host.LiveBlocks(), 0u);

    // Releasing the caller's reference destroys the instance through the host.
    MoaRelease(instance);
    EXPECT_EQ(host.LiveInstances(), 0u);
  }
}

TEST_F(VexmodeTest, InterfaceAClassDoesNotOfferIsRefused) {
  const std::pair<MoaGuid, MoaGuid> pairs[] = {
      {kScriptingClass, kRegistrationInterface},
      {kRegistrationClass, kScriptingInterface},
      {kScriptingInterface, kScriptingInterface},  // not a class at all
  };
  MoaObject* instance = host.CreateInstance(kScriptingClass);
  for (const auto& [classId, iid] : pairs) {
    SCOPED_TRACE(FormatGuid(classId) + " " + FormatGuid(iid));
    // A non-null sentinel, so the test sees the plug-in clear the output on refusal.
    MoaUnknown* iface = reinterpret_cast<MoaUnknown*>(&host);
    EXPECT_EQ(DllGetInterface(instance, &classId, &iid, &iface), kMoaErrNoInterface);
    EXPECT_EQ(iface, nullptr);
  }
  // Refused requests take no instance references.
  EXPECT_EQ(host.InstanceRefs(instance), 1u);
  MoaRelease(instance);
}

TEST_F(VexmodeTest, InterfaceWithoutMemoryReportsOutOfMemoryAndHoldsNothing) {
  MoaObject* instance = host.CreateInstance(kScriptingClass);
  // Allocations fail only after the instance exists, so the interface object is the thing that
  // cannot be allocated.
  host.failAllocations = true;
  MoaUnknown* iface = reinterpret_cast<MoaUnknown*>(&host);
  EXPECT_EQ(DllGetInterface(instance, &kScriptingClass, &kScriptingInterface, &iface),
            kMoaErrOutOfMemory);
  EXPECT_EQ(iface, nullptr);
  // The failed request must not leave its two instance references behind.
  EXPECT_EQ(host.InstanceRefs(instance), 1u);
  EXPECT_EQ(DllCanUnloadNow(), kMoaOk);
  MoaRelease(instance);
}

TEST_F(VexmodeTest, QueryOnAnInterfaceGoesToItsInstance) {
  MoaObject* instance = host.CreateInstance(kScriptingClass);
  auto* scripting = Get<MoaScripting>(instance, kScriptingInterface);
  MoaUnknown* second = nullptr;
  ASSERT_EQ(scripting->methods->unknown.QueryInterface(scripting, &kScriptingInterface, &second),
            kMoaOk);
  EXPECT_NE(second, reinterpret_cast<MoaUnknown*>(scripting));  // a new object of its own
  // Two interface objects, each adding two instance references: 1 + 2 + 2 = 5.
  EXPECT_EQ(host.InstanceRefs(instance), 1u + 2u + 2u);
  MoaUnknown* refused = nullptr;
  EXPECT_EQ(scripting->methods->unknown.QueryInterface(scripting, &kRegistrationInterface,
                                                       &refused),
            kMoaErrNoInterface);
  // Both interfaces go before the instance, so TearDown finds nothing held.
  MoaRelease(second);
  MoaRelease(scripting);
  MoaRelease(instance);
}

TEST_F(VexmodeTest, UnloadIsRefusedUntilTheHostReleasesEveryInterface) {
  MoaObject* registrationInstance = host.CreateInstance(kRegistrationClass);
  MoaObject* scriptingInstance = host.CreateInstance(kScriptingClass);
  EXPECT_EQ(DllCanUnloadNow(), kMoaOk);
  auto* registration = Get<MoaRegistration>(registrationInstance, kRegistrationInterface);
  auto* scripting = Get<MoaScripting>(scriptingInstance, kScriptingInterface);
  // Fully releasing the registration side is not enough, because unloading waits on every
  // interface of every class.
  MoaRelease(registration);
  MoaRelease(registrationInstance);
  EXPECT_EQ(DllCanUnloadNow(), kMoaErrCannotUnload);  // a script still holds the command
  MoaRelease(scripting);
  EXPECT_EQ(DllCanUnloadNow(), kMoaOk);
  MoaRelease(scriptingInstance);
  EXPECT_EQ(host.LiveInstances(), 0u);
}

TEST_F(VexmodeTest, ReferenceCountsBalanceOverRandomAddRefAndRelease) {
  // Twenty fixed seeds keep the random walk reproducible, and the trace names the seed that
  // failed.
  for (unsigned seed = 1; seed <= 20; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    MoaObject* instances[] = {host.CreateInstance(kRegistrationClass),
                              host.CreateInstance(kScriptingClass)};
    struct Held {
      MoaUnknown* iface;
      int instance;
      std::uint32_t count;
    };
    std::vector<Held> held;
    // Recomputes the expected instance counts from the model, 1 for the caller plus count+1 per
    // live interface; for example, interfaces held 3 times and once on the same instance give 1 +
    // 4 + 2 = 7.
    auto expectInstanceRefs = [&] {
      for (int i = 0; i < 2; ++i) {
        std::uint32_t refs = 1;
        for (const Held& h : held) {
          refs += h.instance == i ? h.count + 1 : 0;
        }
        ASSERT_EQ(host.InstanceRefs(instances[i]), refs);
      }
      // Unloading is allowed exactly when the model holds no interface.
      ASSERT_EQ(DllCanUnloadNow(), held.empty() ? kMoaOk : kMoaErrCannotUnload);
    };
    for (int step = 0; step < 200; ++step) {
      const unsigned action = random() % 3;
      // A new interface is fetched on about a third of the steps, and always when nothing is held,
      // since AddRef and Release need a target.
      if (action == 0 || held.empty()) {
        const int i = static_cast<int>(random() % 2);
        const MoaGuid& iid = i == 0 ? kRegistrationInterface : kScriptingInterface;
        // The model gives each fetched interface its own count, so two fetches must yield separate
        // objects for the counts below to match.
        held.push_back({host.GetInterface(instances[i], iid), i, 1});
      } else {
        const std::size_t pick = random() % held.size();
        Held& h = held[pick];
        if (action == 1) {
          ASSERT_EQ(MoaAddRef(h.iface), ++h.count);
        } else {
          // Release answers the new count; at zero the object is gone and leaves the model.
          ASSERT_EQ(MoaRelease(h.iface), --h.count);
          if (h.count == 0) {
            held.erase(held.begin() + static_cast<std::ptrdiff_t>(pick));
          }
        }
      }
      expectInstanceRefs();
    }
    for (Held& h : held) {
      while (h.count > 0) {
        ASSERT_EQ(MoaRelease(h.iface), --h.count);
      }
    }
    held.clear();
    expectInstanceRefs();
    // With every interface object freed, no allocator block may remain before the instances go.
    ASSERT_EQ(host.LiveBlocks(), 0u);
    MoaRelease(instances[0]);
    MoaRelease(instances[1]);
  }
}

TEST_F(VexmodeTest, RegisterStoresTheMessageTableForTheScriptingClass) {
  MoaObject* instance = host.CreateInstance(kRegistrationClass);
  auto* registration = Get<MoaRegistration>(instance, kRegistrationInterface);
  // The host records what Register asks the registry cache to add and store.
  EXPECT_EQ(registration->methods->Register(registration, host.registryCache(),
                                            host.dictionary()),
            kMoaOk);
  // Exactly one entry, filed under the scripting class and its interface, not under the
  // registration class.
  ASSERT_EQ(host.addedEntries.size(), 1u);
  EXPECT_EQ(host.addedEntries[0].dict, host.dictionary());
  EXPECT_EQ(host.addedEntries[0].classId, kScriptingClass);
  EXPECT_EQ(host.addedEntries[0].interfaceId, kScriptingInterface);
  ASSERT_EQ(host.storedValues.size(), 1u);
  EXPECT_EQ(host.storedValues[0].key, "msgTable");
  // Type 9 is the kind the host reads back as a C string, here with size 0.
  EXPECT_EQ(host.storedValues[0].type, 9);
  EXPECT_EQ(host.storedValues[0].size, 0);
  // The text must match exactly, including the trailing space and newline after the handler line.
  EXPECT_EQ(host.storedValues[0].text,
            "xtra Vexmode - Utils\n-- Template handlers --\n*  ChangeRes list Resolution \n");
  MoaRelease(registration);
  MoaRelease(instance);
}

TEST_F(VexmodeTest, RegisterPassesOnTheRegistrysFailure) {
  MoaObject* instance = host.CreateInstance(kRegistrationClass);
  auto* registration = Get<MoaRegistration>(instance, kRegistrationInterface);

  // A failed entry addition must stop Register before anything is stored, and its error passes
  // through unchanged.
  host.failAddEntry = true;
  EXPECT_EQ(registration->methods->Register(registration, host.registryCache(),
                                            host.dictionary()),
            kHostErrRefused);
  EXPECT_TRUE(host.storedValues.empty());

  host.failAddEntry = false;
  // Here the entry is added but storing fails, and that error too is returned as it is.
  host.failPut = true;
  EXPECT_EQ(registration->methods->Register(registration, host.registryCache(),
                                            host.dictionary()),
            kHostErrRefused);
  MoaRelease(registration);
  MoaRelease(instance);
}

TEST_F(VexmodeTest, ScriptingInstanceTakesItsServicesInOrderAndGivesThemBack) {
  // Creation alone makes the instance ask the callback for its services, and the host records them
  // in order.
  MoaObject* instance = host.CreateInstance(kScriptingClass);
  std::vector<std::string> asked;
  for (const MoaGuid& iid : host.serviceRequests) {
    asked.push_back(FormatGuid(iid));
  }
  // An exact sequence, so a reordering fails even when the same set is taken.
  EXPECT_EQ(asked, (std::vector<std::string>{"{151A5780-32BD-11D0-8151-00AA005F3C08}",
                                             "{AC401B78-0000-FA7D-0000-0800072C6326}",
                                             "{3F698780-32BE-11D0-8151-00AA005F3C08}",
                                             "{AC96CFC0-0045-6597-0000-0040105023FB}",
                                             "{AC96CF98-0045-5C0B-0000-0040105023FB}"}));
  for (const MoaGuid& iid : host.serviceRequests) {
    // One reference on each service while the instance lives.
    EXPECT_EQ(host.ServiceRefs(iid), 1u) << FormatGuid(iid);
  }
  MoaRelease(instance);
  ASSERT_EQ(host.LiveInstances(), 0u);
  for (const MoaGuid& iid : host.serviceRequests) {
    // Destroying the instance gives every service back.
    EXPECT_EQ(host.ServiceRefs(iid), 0u) << FormatGuid(iid);
  }
}

// A host may refuse any service while the instance is created. The command
// then fails with "no interface" when it needs the service, and runs as
// usual when it does not; nothing is called through an empty pointer.
TEST_F(VexmodeTest, ServiceRefusedAtCreationMakesTheCommandFailNotCrash) {
  struct Case {
    const char* service;
    MoaGuid iid;
    MoaError expected;
  };
  // Services 4 and 5 are taken at creation but are not needed for ChangeRes to succeed.
  const Case cases[] = {
      {"value service", ParseGuid("{151A5780-32BD-11D0-8151-00AA005F3C08}"), kMoaErrNoInterface},
      {"service 2", ParseGuid("{AC401B78-0000-FA7D-0000-0800072C6326}"), kMoaErrNoInterface},
      {"service 4", ParseGuid("{3F698780-32BE-11D0-8151-00AA005F3C08}"), kMoaOk},
      {"service 5", ParseGuid("{AC96CFC0-0045-6597-0000-0040105023FB}"), kMoaOk},
      {"list service", ParseGuid("{AC96CF98-0045-5C0B-0000-0040105023FB}"), kMoaErrNoInterface},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.service);
    // Reset for each case, so display.requests shows only this case's call.
    display = FakeDisplay{};
    // Only this case's service is refused, because the assignment replaces the previous case's
    // list.
    host.refusedServices = {c.iid};
    MoaObject* instance = host.CreateInstance(kScriptingClass);
    ASSERT_NE(instance, nullptr);
    auto* scripting = Get<MoaScripting>(instance, kScriptingInterface);
    MoaValue arg = host.List({host.Integer(640), host.Integer(480)});
    TestHost::CallOutcome outcome = host.Call(scripting, kChangeRes, {arg});
    EXPECT_EQ(outcome.error, c.expected);
    if (c.expected == kMoaOk) {
      // 1024x768 is the fresh fake display's size, answered as the size before the change.
      EXPECT_EQ(host.Integers(outcome.result), (std::vector<std::int32_t>{1024, 768}));
      EXPECT_EQ(display.requests.size(), 1u);
    } else {
      EXPECT_EQ(outcome.result.type, kVoidValue);
      EXPECT_TRUE(display.requests.empty());
    }
    // Released even when void, so liveValues balances across all cases.
    host.Release(outcome.result);
    host.Release(arg);
    // The per-call interface is never kept past the call, whether the command failed or not.
    EXPECT_EQ(host.CallInterfaceRefs(), 0u);
    MoaRelease(scripting);
    MoaRelease(instance);
    for (const MoaGuid& iid : host.serviceRequests) {
      EXPECT_EQ(host.ServiceRefs(iid), 0u) << FormatGuid(iid);
    }
  }
  // Every value made across all the cases has been released.
  EXPECT_EQ(host.liveValues, 0);
}

// ChangeRes through the scripting interface as a script calls it.
class ChangeResTest : public VexmodeTest {
 protected:
  // Each ChangeRes test reuses one scripting instance and interface for all its calls.
  void SetUp() override {
    VexmodeTest::SetUp();
    instance = host.CreateInstance(kScriptingClass);
    scripting = Get<MoaScripting>(instance, kScriptingInterface);
  }
  void TearDown() override {
    // These are released before the base checks, which would otherwise see an interface still held
    // and refuse unloading.
    MoaRelease(scripting);
    MoaRelease(instance);
    EXPECT_EQ(host.CallInterfaceRefs(), 0u);
    VexmodeTest::TearDown();
  }

  // Runs the command with `args` (released afterwards) and answers its
  // result as integers; expects the values to balance.
  std::vector<std::int32_t> Run(std::vector<MoaValue> args) {
    // The arguments are already live, so the baseline leaves them out; once the result and the
    // arguments are released, the count must come back to it.
    const int valuesBefore = host.liveValues - static_cast<int>(args.size());
    TestHost::CallOutcome outcome = host.Call(scripting, kChangeRes, args);
    EXPECT_EQ(outcome.error, kMoaOk);
    // The answer is read before the result is released.
    const std::vector<std::int32_t> answer = host.Integers(outcome.result);
    host.Release(outcome.result);
    for (MoaValue& arg : args) {
      host.Release(arg);
    }
    EXPECT_EQ(host.liveValues, valuesBefore) << "values made during the call leaked";
    return answer;
  }

  MoaObject* instance = nullptr;
  MoaScripting* scripting = nullptr;
};

TEST_F(ChangeResTest, SwitchesToTheGivenSizeAndAnswersTheOldOne) {
  // A starting size other than the default, so the answer can be told apart from 1024x768.
  display.current = {800, 600};
  EXPECT_EQ(Run({host.List({host.Integer(640), host.Integer(480)})}),
            (std::vector<std::int32_t>{800, 600}));
  ASSERT_EQ(display.requests.size(), 1u);
  EXPECT_EQ(display.requests[0], (DisplaySize{640, 480}));

  // The answer given back restores the old size.
  EXPECT_EQ(Run({host.List({host.Integer(800), host.Integer(600)})}),
            (std::vector<std::int32_t>{640, 480}));
  // Feeding the answer back restores 800x600, and this call answers the size the first call set.
  EXPECT_EQ(display.current, (DisplaySize{800, 600}));
}

TEST_F(ChangeResTest, ElementsAfterTheSecondAreIgnored) {
  // The third element and the text element are never read, so an invalid tail does not matter.
  EXPECT_EQ(Run({host.List({host.Integer(800), host.Integer(600), host.Integer(32), host.Text()})}),
            (std::vector<std::int32_t>{1024, 768}));
  ASSERT_EQ(display.requests.size(), 1u);
  EXPECT_EQ(display.requests[0], (DisplaySize{800, 600}));
}

// An argument that does not name a size leaves the display alone; the script
// still learns the size in force and sees no error.
TEST_F(ChangeResTest, ArgumentThatIsNotTwoNumbersChangesNothing) {
  struct Case {
    const char* what;
    std::vector<MoaValue> args;
  };
  // If the plug-in used what a failed conversion or lookup leaves behind, it would request
  // kLeftoverNumber, and requests would no longer be empty.
  const Case cases[] = {
      {"height not a number", {host.List({host.Integer(640), host.Text()})}},
      {"width not a number", {host.List({host.Text(), host.Integer(480)})}},
      {"one element", {host.List({host.Integer(640)})}},
      {"empty list", {host.List({})}},
      {"not a list", {host.Integer(640)}},
      {"no argument", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Run releases each case's arguments after its call, and each case runs only once.
    EXPECT_EQ(Run(c.args), (std::vector<std::int32_t>{1024, 768}));
    EXPECT_TRUE(display.requests.empty());
  }
}

TEST_F(ChangeResTest, OtherSelectorsDoNothing) {
  for (std::int32_t selector : {0, 2, -1}) {
    MoaValue arg = host.List({host.Integer(640), host.Integer(480)});
    TestHost::CallOutcome outcome = host.Call(scripting, selector, {arg});
    EXPECT_EQ(outcome.error, kMoaOk);
    EXPECT_EQ(outcome.result.type, kVoidValue);
    host.Release(arg);
  }
  // The display is not even read, yet each call still asks for the per-call interface, so three
  // selectors make three requests.
  EXPECT_EQ(display.reads, 0);
  EXPECT_TRUE(display.requests.empty());
  EXPECT_EQ(host.callInterfaceRequests, 3u);
}

TEST_F(ChangeResTest, WithoutThePerCallInterfaceTheCommandDoesNotRun) {
  // Only the per-call interface fails; the services taken at creation are still there.
  host.failCallInterface = true;
  MoaValue arg = host.List({host.Integer(640), host.Integer(480)});
  TestHost::CallOutcome outcome = host.Call(scripting, kChangeRes, {arg});
  EXPECT_EQ(outcome.error, kMoaErrNoInterface);
  EXPECT_EQ(outcome.result.type, kVoidValue);
  // The command stops before it reads the display.
  EXPECT_EQ(display.reads, 0);
  EXPECT_TRUE(display.requests.empty());
  host.Release(arg);

  // The next call, with the interface, runs normally.
  host.failCallInterface = false;
  // Nothing from the failed call lingers to affect the next one.
  EXPECT_EQ(Run({host.List({host.Integer(640), host.Integer(480)})}),
            (std::vector<std::int32_t>{1024, 768}));
}

TEST_F(ChangeResTest, PerCallInterfaceIsHeldOnlyDuringTheCall) {
  Run({host.List({host.Integer(640), host.Integer(480)})});
  Run({host.Integer(1)});
  // One request per call, whether the argument is valid or not.
  EXPECT_EQ(host.callInterfaceRequests, 2u);
  EXPECT_EQ(host.CallInterfaceRefs(), 0u);
}

}  // namespace
}  // namespace pp::displaymode::test
