// The registration class: tells the host, while it registers plug-ins, which
// script handlers the scripting class offers.
#include "interface_object.h"
#include "plugin_classes.h"

namespace pp::displaymode {

namespace {

constexpr MoaGuid kRegistrationClassId = {
    0xDC0583A5, 0xAFC6, 0x11D2, {0xA2, 0x65, 0x00, 0x40, 0x95, 0x9A, 0x35, 0x80}};
constexpr MoaGuid kIidRegistration = {
    0xAC3E7803, 0x0002, 0x8FE5, {0x00, 0x00, 0x08, 0x00, 0x07, 0x16, 0x0D, 0xC3}};

// The script's view of the plug-in: a title line, a comment line and one
// handler per line; handler n is method selector n of the call method.
constexpr char kMessageTable[] =
    "xtra Vexmode - Utils\n"
    "-- Template handlers --\n"
    "*  ChangeRes list Resolution \n";

constexpr char kMessageTableKey[] = "msgTable";
// The registry's value type for the message table; the host finds the text's
// size itself, so the size passed is 0.
constexpr std::int32_t kMessageTableType = 9;

MoaError MOA_CALL Register(MoaRegistration*, MoaRegistryCache* cache, MoaDict* dict) {
  const ClassDescription& scripting = ScriptingClass();
  MoaRegistryEntry* entry = nullptr;
  const MoaError added = cache->methods->AddRegistryEntry(
      cache, dict, &scripting.classId, &scripting.interfaceId, &entry);
  if (added != kMoaOk) {
    return added;
  }
  return entry->methods->Put(entry, kMessageTableType, kMessageTable, 0, kMessageTableKey);
}

constexpr MoaRegistration::Methods kRegistrationMethods = {
    InterfaceObjectSlots<MoaRegistration>(), &Register};

MoaError MOA_CALL CreateRegistrationInstance(MoaObject*) { return kMoaOk; }

void MOA_CALL DestroyRegistrationInstance(MoaObject*) {}

MoaError BuildRegistrationInterface(MoaObject* instance, MoaUnknown** place) {
  return BuildInterfaceObject<MoaRegistration>(instance, &kRegistrationMethods, place);
}

constexpr ClassDescription kRegistrationClass = {
    kRegistrationClassId,        kIidRegistration,
    sizeof(MoaObject),           &CreateRegistrationInstance,
    &DestroyRegistrationInstance, &BuildRegistrationInterface};

}  // namespace

const ClassDescription& RegistrationClass() { return kRegistrationClass; }

}  // namespace pp::displaymode
