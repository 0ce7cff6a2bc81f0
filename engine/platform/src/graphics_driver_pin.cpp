#include "graphics_driver_pin.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PP_LEAK_CHECKED_BUILD 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define PP_LEAK_CHECKED_BUILD 1
#endif

#ifdef PP_LEAK_CHECKED_BUILD
#include <dlfcn.h>
#include <link.h>

#include <string>
#include <string_view>
#include <vector>
#endif

namespace pp::platform {

#ifdef PP_LEAK_CHECKED_BUILD

namespace {

// Mesa's drivers are the loaded objects named "<name>_dri.so" (swrast_dri.so
// for llvmpipe, which brings libLLVM with it).
int CollectDrivers(dl_phdr_info* info, size_t /*size*/, void* drivers) {
  const std::string_view name = info->dlpi_name;
  if (name.ends_with("_dri.so")) static_cast<std::vector<std::string>*>(drivers)->emplace_back(name);
  return 0;
}

}  // namespace

void KeepGraphicsDriverLoadedForLeakCheck() {
  std::vector<std::string> drivers;
  dl_iterate_phdr(CollectDrivers, &drivers);
  // NOLOAD takes another reference to what is loaded already, and NODELETE
  // keeps the object mapped whoever closes it later. The handle is left
  // open on purpose.
  for (const std::string& driver : drivers)
    dlopen(driver.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
}

#else

void KeepGraphicsDriverLoadedForLeakCheck() {}

#endif

}  // namespace pp::platform
