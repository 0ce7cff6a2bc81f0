// The scripting class: runs the handlers of the message table when a script
// calls them.
#include "change_res.h"
#include "interface_object.h"
#include "plugin_classes.h"

namespace pp::displaymode {

namespace {

constexpr MoaGuid kScriptingClassId = {
    0xDC0583A8, 0xAFC6, 0x11D2, {0xA2, 0x65, 0x00, 0x40, 0x95, 0x9A, 0x35, 0x80}};
constexpr MoaGuid kIidScripting = {
    0xAC401FB6, 0x0001, 0xF9B0, {0x00, 0x00, 0x08, 0x00, 0x07, 0x2C, 0x63, 0x26}};

constexpr std::int32_t kChangeResSelector = 1;

// The instance: the host's header, then six host interfaces in the order the
// host's kit expects them.
struct ScriptingInstance {
  MoaObject header;
  MoaValueService* valueService;
  MoaCallContextService* callContextService;
  MoaUnknown* callInterface;  // held only while a call runs
  MoaUnknown* keptService4;   // obtained and released, not otherwise used
  MoaUnknown* keptService5;   // obtained and released, not otherwise used
  MoaListService* listService;
};

ScriptingInstance& InstanceOf(MoaObject* header) {
  return *reinterpret_cast<ScriptingInstance*>(header);
}

template <class Interface>
void ReleaseAndClear(Interface*& iface) {
  if (iface != nullptr) {
    MoaRelease(iface);
    iface = nullptr;
  }
}

// Asks the host's callback object for a service. A failed request leaves the
// variable empty, so destruction never releases something not obtained.
template <class Interface>
void ObtainService(MoaUnknown* callback, const MoaGuid& iid, Interface*& place) {
  MoaUnknown* service = nullptr;
  if (callback->methods->unknown.QueryInterface(callback, &iid, &service) != kMoaOk) {
    service = nullptr;
  }
  place = reinterpret_cast<Interface*>(service);
}

MoaError MOA_CALL CreateScriptingInstance(MoaObject* header) {
  ScriptingInstance& instance = InstanceOf(header);
  MoaUnknown* callback = header->callback;
  ObtainService(callback, kIidValueService, instance.valueService);
  ObtainService(callback, kIidCallContextService, instance.callContextService);
  ObtainService(callback, kIidKeptService4, instance.keptService4);
  ObtainService(callback, kIidKeptService5, instance.keptService5);
  ObtainService(callback, kIidListService, instance.listService);
  instance.callInterface = nullptr;
  return kMoaOk;
}

void MOA_CALL DestroyScriptingInstance(MoaObject* header) {
  ScriptingInstance& instance = InstanceOf(header);
  ReleaseAndClear(instance.valueService);
  ReleaseAndClear(instance.callContextService);
  ReleaseAndClear(instance.callInterface);
  ReleaseAndClear(instance.keptService4);
  ReleaseAndClear(instance.keptService5);
  ReleaseAndClear(instance.listService);
}

// A service the host refused when the instance was created stays empty; a
// command that needs it fails as if the call's own interface were missing,
// rather than calling through an empty pointer.
MoaError RunHandler(ScriptingInstance& instance, MoaCallRecord& record) {
  if (record.methodSelector != kChangeResSelector) {
    return kMoaOk;
  }
  if (instance.valueService == nullptr || instance.listService == nullptr) {
    return kMoaErrNoInterface;
  }
  const MoaValue* resolution = record.argCount >= 1 ? &record.args[0] : nullptr;
  return ChangeRes({instance.valueService, instance.listService}, resolution, record.result,
                   SystemDisplay());
}

MoaError MOA_CALL Call(MoaScripting* self, MoaCallRecord* record) {
  ScriptingInstance& instance = InstanceOf(ObjectOf(self)->owner);
  MoaCallContextService* context = instance.callContextService;
  if (context == nullptr ||
      context->methods->GetCallInterface(context, &instance.callInterface) != kMoaOk) {
    instance.callInterface = nullptr;
    return kMoaErrNoInterface;
  }
  const MoaError result = RunHandler(instance, *record);
  ReleaseAndClear(instance.callInterface);
  return result;
}

constexpr MoaScripting::Methods kScriptingMethods = {InterfaceObjectSlots<MoaScripting>(),
                                                     &Call};

MoaError BuildScriptingInterface(MoaObject* instance, MoaUnknown** place) {
  return BuildInterfaceObject<MoaScripting>(instance, &kScriptingMethods, place);
}

constexpr ClassDescription kScriptingClass = {
    kScriptingClassId,         kIidScripting,
    sizeof(ScriptingInstance), &CreateScriptingInstance,
    &DestroyScriptingInstance, &BuildScriptingInterface};

}  // namespace

const ClassDescription& ScriptingClass() { return kScriptingClass; }

}  // namespace pp::displaymode
