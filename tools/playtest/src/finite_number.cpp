#include "finite_number.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace pp::playtest {

std::optional<double> ParseFiniteNumber(std::string_view word) {
  double value = 0.0;
#ifdef __EMSCRIPTEN__
  // The browser build's libc++ has no from_chars for floating point. strtod
  // reads the same words here, as the playtest never leaves the C locale;
  // it is given a copy because it reads up to a terminating zero.
  const std::string text(word);
  char* end = nullptr;
  value = std::strtod(text.c_str(), &end);
  const bool whole = !text.empty() && end == text.c_str() + text.size();
#else
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  const bool whole = error == std::errc() && end == word.data() + word.size();
#endif
  if (!whole || !std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace pp::playtest
