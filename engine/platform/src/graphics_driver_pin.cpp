#include "graphics_driver_pin.h"

#include "pp/engine/address_sanitizer.h"

#ifdef PP_ADDRESS_SANITIZER
#include <dlfcn.h>
#include <link.h>

#include <string>
#include <string_view>
#include <vector>
#endif

namespace pp::platform {

#ifdef PP_ADDRESS_SANITIZER

namespace {

// Every object loaded once the context exists: Mesa's driver
// ("<name>_dri.so", swrast_dri.so for llvmpipe, which brings libLLVM) and
// the GL and EGL libraries that loaded it. Those hold thread-local storage
// as well, and LeakSanitizer's thread scan crashes on the thread-local
// blocks of an object that is gone ("Tracer caught signal 11").
int CollectLoaded(dl_phdr_info* info, size_t /*size*/, void* loaded) {
  const std::string_view name = info->dlpi_name;
  if (!name.empty()) static_cast<std::vector<std::string>*>(loaded)->emplace_back(name);
  return 0;
}

}  // namespace

void KeepGraphicsDriverLoadedForLeakCheck() {
  std::vector<std::string> loaded;
  dl_iterate_phdr(CollectLoaded, &loaded);
  // NOLOAD takes another reference to what is loaded already, and NODELETE
  // keeps the object mapped whoever closes it later. The handles are left
  // open on purpose.
  for (const std::string& object : loaded)
    dlopen(object.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
}

#else

void KeepGraphicsDriverLoadedForLeakCheck() {}

#endif

}  // namespace pp::platform
