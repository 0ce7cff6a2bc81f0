// The Windows build of the test host: loads a Windows build of VEXMODE by
// name, registers it and has it switch the display through the Win32 back end
// and back, checking each step against GDI and each display-mode record the
// plug-in hands ChangeDisplaySettingsA. Run under wine by wine_check.sh,
// which reads the output (wine may exit 0 even when a program fails), so
// every check prints a line and the last line says whether all passed.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "plugin_loader.h"
#include "test_host.h"

using namespace pp::displaymode;
using namespace pp::displaymode::test;

namespace {

// The identifiers the host asks the plug-in for: the registration pair is used only by Register
// and the scripting pair only by SwitchAndRestore.
const MoaGuid kRegistrationClass = ParseGuid("{DC0583A5-AFC6-11D2-A265-0040959A3580}");
const MoaGuid kRegistrationInterface = ParseGuid("{AC3E7803-0002-8FE5-0000-080007160DC3}");
const MoaGuid kScriptingClass = ParseGuid("{DC0583A8-AFC6-11D2-A265-0040959A3580}");
const MoaGuid kScriptingInterface = ParseGuid("{AC401FB6-0001-F9B0-0000-0800072C6326}");
// The method number TestHost::Call uses to reach ChangeRes on the scripting interface.
constexpr std::int32_t kChangeRes = 1;

using Size = std::vector<std::int32_t>;

// Counts failed checks. main uses it to skip each later stage once something has failed, and to
// pick the last line and the exit code.
int failures = 0;

// Flushing after every line makes each result reach wine_check.sh even if the program dies before
// it exits.
void Check(bool ok, const std::string& what) {
  std::printf("%s %s\n", ok ? "ok  " : "FAIL", what.c_str());
  std::fflush(stdout);
  failures += ok ? 0 : 1;
}

// Any size that is not a pair prints "(none)": {800, 600} gives "800x600", and an empty answer
// gives "(none)".
std::string Text(const Size& size) {
  return size.size() == 2 ? std::to_string(size[0]) + "x" + std::to_string(size[1]) : "(none)";
}

// Reads the desktop size straight from GDI, apart from anything the plug-in answers, so the checks
// compare the plug-in's claims with the screen itself.
Size ScreenSize() {
  HDC dc = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
  const Size size{GetDeviceCaps(dc, HORZRES), GetDeviceCaps(dc, VERTRES)};
  DeleteDC(dc);
  return size;
}

// ChangeDisplaySettingsA as the plug-in calls it, recorded on the way to
// the real one: the plug-in's import table entry is pointed at Recorder.
struct ModeRequest {
  // Copies of the record's fields and the flags, taken during the call, so the checks do not
  // depend on the plug-in's DEVMODEA still existing afterwards.
  DWORD size;
  DWORD fields;
  DWORD width;
  DWORD height;
  DWORD flags;
};
// Filled by Recorder, then checked and emptied by CheckModeRequest after each ChangeRes call, so
// each check sees the requests of one call only.
std::vector<ModeRequest> modeRequests;
// The user32 function itself. Recorder forwards to it, so the display really changes and the
// plug-in gets the real result.
decltype(&ChangeDisplaySettingsA) realChangeDisplaySettings = nullptr;

// Keeps WINAPI so its calling convention matches the import slot it takes over.
LONG WINAPI Recorder(DEVMODEA* mode, DWORD flags) {
  modeRequests.push_back({mode->dmSize, mode->dmFields, mode->dmPelsWidth, mode->dmPelsHeight, flags});
  return realChangeDisplaySettings(mode, flags);
}

// Replaces, in the import tables of `module`, every entry that holds
// `target` with `replacement`. False when no entry held it.
bool PatchImport(HMODULE module, void* target, void* replacement) {
  // An HMODULE is the image's load address, so every relative address in the headers is added to
  // base.
  auto* base = reinterpret_cast<BYTE*>(module);
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
  const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
  const IMAGE_DATA_DIRECTORY& imports =
      nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
  bool patched = false;
  // One descriptor per imported library, ending at the one whose Name is 0. A module without an
  // import directory fails the first test and reads no descriptor.
  for (auto* library = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress);
       imports.VirtualAddress != 0 && library->Name != 0; ++library) {
    // FirstThunk is the address table the loader filled in, so slots are matched by resolved
    // address rather than by name; the table ends at a zero slot.
    for (auto* entry = reinterpret_cast<IMAGE_THUNK_DATA*>(base + library->FirstThunk);
         entry->u1.Function != 0; ++entry) {
      if (reinterpret_cast<void*>(entry->u1.Function) != target) {
        continue;
      }
      // The address table may be read-only after loading, so write access is granted for this one
      // slot and the old protection is put back right after.
      DWORD protection = 0;
      VirtualProtect(&entry->u1.Function, sizeof entry->u1.Function, PAGE_READWRITE, &protection);
      entry->u1.Function = reinterpret_cast<ULONG_PTR>(replacement);
      VirtualProtect(&entry->u1.Function, sizeof entry->u1.Function, protection, &protection);
      // The loop goes on, so every slot holding the target is replaced, not just the first.
      patched = true;
    }
  }
  return patched;
}

// Finds the plug-in's module from the address of one of its exports, without adding a reference
// that would need freeing. False when the module, the user32 function or an import slot holding it
// is missing.
bool RecordModeRequests(const PluginExports& exports) {
  HMODULE plugin = nullptr;
  GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                         GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     reinterpret_cast<LPCSTR>(exports.getClassInfo), &plugin);
  // The address is taken from the loaded user32 and is the value PatchImport looks for in the
  // plug-in's import slots.
  realChangeDisplaySettings = reinterpret_cast<decltype(&ChangeDisplaySettingsA)>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("user32.dll"), "ChangeDisplaySettingsA")));
  return plugin != nullptr && realChangeDisplaySettings != nullptr &&
         PatchImport(plugin, reinterpret_cast<void*>(realChangeDisplaySettings),
                     reinterpret_cast<void*>(&Recorder));
}

// The record for a size: 156 bytes (up to the panning fields), width and
// height only, so depth and refresh stay, and a change for this session only.
void CheckModeRequest(const Size& size) {
  // Exactly one request is expected for each ChangeRes call, so none at all and two or more both
  // fail.
  const bool one = modeRequests.size() == 1;
  Check(one, "one display-mode request for " + Text(size));
  if (one) {
    const ModeRequest& r = modeRequests[0];
    char text[120];
    // The result line shows the record's actual values, so a failure shows which field differed.
    std::snprintf(text, sizeof text, "record of %lu bytes, fields 0x%08lX, %lux%lu, flags %lu",
                  static_cast<unsigned long>(r.size), static_cast<unsigned long>(r.fields),
                  static_cast<unsigned long>(r.width), static_cast<unsigned long>(r.height),
                  static_cast<unsigned long>(r.flags));
    // Back to signed values so the request can be compared with the size asked for: a 640x480
    // target needs width 640 and height 480.
    const Size asked{static_cast<std::int32_t>(r.width), static_cast<std::int32_t>(r.height)};
    Check(r.size == 156 && r.fields == 0x00180000 && asked == size && r.flags == CDS_FULLSCREEN,
          text);
  }
  // Cleared even when the count was wrong, so one bad call does not also fail every later check.
  modeRequests.clear();
}

// Sends the size as a two-integer list, checks the call and its single display request, and
// answers the integers of the result, which the callers expect to be the size in force before the
// call.
Size ChangeRes(TestHost& host, MoaScripting* scripting, const Size& size) {
  MoaValue list = host.List({host.Integer(size[0]), host.Integer(size[1])});
  TestHost::CallOutcome outcome = host.Call(scripting, kChangeRes, {list});
  Check(outcome.error == kMoaOk, "ChangeRes " + Text(size) + " reports success");
  CheckModeRequest(size);
  Size answer = host.Integers(outcome.result);
  // The result and the list are both released after the answer is copied out, so the host's count
  // of live values can get back to zero for main's final check.
  host.Release(outcome.result);
  host.Release(list);
  return answer;
}

void Register(TestHost& host) {
  std::vector<MoaClassInfo> table;
  // 5 is the four entries DllGetClassInfo writes for its two classes plus its zeroed end entry.
  Check(host.ReadClassTable(table) == kMoaOk && table.size() == 5, "class table of 5 entries");
  MoaObject* instance = host.CreateInstance(kRegistrationClass);
  auto* registration =
      reinterpret_cast<MoaRegistration*>(host.GetInterface(instance, kRegistrationInterface));
  Check(registration != nullptr, "registration interface");
  if (registration == nullptr) {
    return;
  }
  const MoaError error =
      registration->methods->Register(registration, host.registryCache(), host.dictionary());
  // Expects exactly one stored value, holding the ChangeRes line of the message table.
  Check(error == kMoaOk && host.storedValues.size() == 1 &&
            host.storedValues[0].text.find("ChangeRes list Resolution") != std::string::npos,
        "message table registered");
  // Both references are dropped so that DllCanUnloadNow can succeed at the end of main.
  MoaRelease(registration);
  MoaRelease(instance);
}

void SwitchAndRestore(TestHost& host) {
  MoaObject* instance = host.CreateInstance(kScriptingClass);
  auto* scripting =
      reinterpret_cast<MoaScripting*>(host.GetInterface(instance, kScriptingInterface));
  Check(scripting != nullptr, "scripting interface");
  if (scripting == nullptr) {
    return;
  }
  const Size before = ScreenSize();
  // The target always differs from the current size: 640x480, or 800x600 if the screen already
  // shows 640x480, so the switch can be seen.
  const Size target = before == Size{640, 480} ? Size{800, 600} : Size{640, 480};

  const Size answer = ChangeRes(host, scripting, target);
  Check(answer == before, "answered the old size " + Text(answer));
  Check(ScreenSize() == target, "switched to " + Text(ScreenSize()));

  // Restores only when the answer is a pair; otherwise ChangeRes would index into a short answer.
  if (answer.size() == 2) {
    Check(ChangeRes(host, scripting, answer) == target, "answered " + Text(target));
  }
  Check(ScreenSize() == before, "restored " + Text(ScreenSize()));

  // 1234x567 is not offered. ChangeRes still expects exactly one recorded request with this size,
  // so the plug-in must ask for it, and the mode must stay as it was.
  Check(ChangeRes(host, scripting, {1234, 567}) == before, "answered the size in force");
  Check(ScreenSize() == before, "a size not offered left " + Text(ScreenSize()));

  // The scripting interface is still held here, so unloading must be refused; main checks the
  // opposite once it is released.
  Check(host.exports().canUnloadNow() != kMoaOk, "no unloading while the command is held");
  MoaRelease(scripting);
  MoaRelease(instance);
}

}  // namespace

// Each stage runs only if every earlier check passed, since a plug-in that did not load or whose
// import was not diverted would make the later checks meaningless.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::printf("usage: vexmode_wine_host PLUGIN\n");
    return 2;
  }
  PluginExports exports;
  std::string error;
  const bool loaded = LoadPlugin(argv[1], exports, error);
  Check(loaded, std::string("loaded ") + argv[1] + (loaded ? "" : ": " + error));
  if (failures == 0) {
    Check(RecordModeRequests(exports), "display-mode requests recorded");
  }
  if (failures == 0) {
    TestHost host(exports);
    Register(host);
    SwitchAndRestore(host);
    // Register and SwitchAndRestore have released every interface by now, so the plug-in should
    // allow unloading.
    Check(exports.canUnloadNow() == kMoaOk, "unloadable once every interface is released");
    Check(host.liveValues == 0 && host.LiveBlocks() == 0, "every value and block came back");
  }
  // wine_check.sh reads this last line to decide the result, since wine's exit status cannot be
  // relied on.
  std::printf(failures == 0 ? "vexmode wine check: all passed\n"
                            : "vexmode wine check: %d failed\n",
              failures);
  return failures == 0 ? 0 : 1;
}
