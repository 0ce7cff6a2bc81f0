/*
 * Opens a built plug-in library with the platform loader and binds its five exports by name into
 * PluginExports. Open, Find and LastError cover LoadLibraryA and GetProcAddress on Windows and
 * dlopen and dlsym elsewhere. Bind turns each found address into the export's function pointer
 * type. No handle is kept or closed, so the library stays loaded for the rest of the process.
 */
#include "plugin_loader.h"

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace pp::displaymode::test {

namespace {

#ifdef _WIN32
using Library = HMODULE;
Library Open(const std::string& path) { return LoadLibraryA(path.c_str()); }
void* Find(Library library, const char* name) {
  return reinterpret_cast<void*>(GetProcAddress(library, name));
}
std::string LastError() { return "error " + std::to_string(GetLastError()); }
#else
using Library = void*;
// RTLD_NOW resolves every symbol at load, so an unresolved dependency fails here rather than at
// the first call into the plug-in.
Library Open(const std::string& path) { return dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL); }
void* Find(Library library, const char* name) { return dlsym(library, name); }
std::string LastError() {
  const char* message = dlerror();
  return message == nullptr ? "unknown error" : message;
}
#endif

template <class Function>
bool Bind(Library library, const char* name, Function& function, std::string& error) {
  void* address = Find(library, name);
  if (address == nullptr) {
    error = std::string("no export ") + name;
    return false;
  }
  function = reinterpret_cast<Function>(address);
  return true;
}

}  // namespace

bool LoadPlugin(const std::string& path, PluginExports& exports, std::string& error) {
  const Library library = Open(path);
  if (library == nullptr) {
    error = "cannot load " + path + ": " + LastError();
    return false;
  }
  // The && chain stops at the first missing export, so `error` names that one and the exports
  // after it are left unset.
  return Bind(library, "DllGetClassInfo", exports.getClassInfo, error) &&
         Bind(library, "DllGetClassForm", exports.getClassForm, error) &&
         Bind(library, "DllGetInterface", exports.getInterface, error) &&
         Bind(library, "DllGetClassObject", exports.getClassObject, error) &&
         Bind(library, "DllCanUnloadNow", exports.canUnloadNow, error);
}

}  // namespace pp::displaymode::test
