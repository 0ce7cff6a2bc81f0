// The C++20 library pieces the tree uses that the libc++ of Debian 12's
// emscripten (3.1.6) does not have yet, forced into every translation unit
// of the browser build (cmake/PattyPanic.cmake), so the same sources build
// on both sides. Adding to namespace std is the library's own right; this
// is the trade-off for not forking the code for an older library, and each
// piece stands aside, by its feature-test macro, once libc++ has its own.
#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <iterator>
#include <memory>
#include <type_traits>
#include <version>

namespace std {

#ifndef __cpp_lib_bit_cast
template <class To, class From>
  requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> && is_trivially_copyable_v<From>)
constexpr To bit_cast(const From& from) noexcept {
  return __builtin_bit_cast(To, from);
}
#endif

#ifndef __cpp_lib_smart_ptr_for_overwrite
template <class T>
  requires is_unbounded_array_v<T>
unique_ptr<T> make_unique_for_overwrite(size_t size) {
  return unique_ptr<T>(new remove_extent_t<T>[size]);
}
#endif

#ifndef __cpp_lib_ranges
// Plain functions rather than the standard's function objects: enough for
// calls with a range and a predicate.
namespace ranges {

template <class Range, class Predicate>
constexpr bool any_of(Range&& range, Predicate predicate) {
  for (auto&& element : range) {
    if (std::invoke(predicate, element)) return true;
  }
  return false;
}

template <class Range1, class Range2, class Predicate>
constexpr bool equal(Range1&& first, Range2&& second, Predicate predicate) {
  return std::equal(std::begin(first), std::end(first), std::begin(second), std::end(second), predicate);
}

}  // namespace ranges
#endif

}  // namespace std
