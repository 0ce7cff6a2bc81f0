// Whether this build runs under AddressSanitizer (and so LeakSanitizer):
// clang says it through __has_feature, GCC through __SANITIZE_ADDRESS__.
#pragma once

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PP_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) && !defined(PP_ADDRESS_SANITIZER)
#define PP_ADDRESS_SANITIZER 1
#endif
