// The system's own text for a Win32 error code, as strerror gives it for
// errno on POSIX. Windows only.
#pragma once

#include <string>
#include <system_error>

namespace pp::qs::detail {

inline std::string Win32ErrorText(unsigned long code) {
  return std::system_category().message(static_cast<int>(code));
}

}  // namespace pp::qs::detail
