/*
 * Converts a TQSValue's variant to a boolean, a 64-bit integer or text by visiting it with one
 * overloaded set of lambdas per conversion. Strings go through ParseDecimal, which throws
 * TQSConversionError unless the whole string is an in-range decimal integer. AsBoolean also
 * accepts "true" and "false" in any ASCII case. CompareAsNumbers orders two values by their
 * AsInteger results, so it throws whenever either value is a non-numeric string.
 */
#include "quillstack/value.h"

#include <charconv>
#include <limits>

#include "record_format.h"

namespace pp::qs {
namespace {

// Decimal integer: optional sign, then one or more digits, nothing else.
std::int64_t ParseDecimal(const std::string& text) {
  // Strips the sign itself, because from_chars into an unsigned type takes neither '-' nor '+'.
  std::string_view digits = text;
  bool negative = false;
  if (!digits.empty() && (digits.front() == '-' || digits.front() == '+')) {
    negative = digits.front() == '-';
    digits.remove_prefix(1);
  }
  std::uint64_t magnitude = 0;
  // Parses into uint64_t so that the magnitude 2^63 of the most negative int64 fits. Values too
  // large for uint64 give result_out_of_range.
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), magnitude);
  // Rejects "", a lone "-" (empty after the sign), "12a" (not fully consumed) and any range error.
  const bool whole = !digits.empty() && ec == std::errc() && end == digits.data() + digits.size();
  // The negative limit is one larger than the positive one: "-9223372036854775808" passes, but
  // "9223372036854775808" is rejected.
  const std::uint64_t limit =
      negative ? std::uint64_t{1} << 63 : std::uint64_t(std::numeric_limits<std::int64_t>::max());
  if (!whole || magnitude > limit) {
    throw TQSConversionError("\"" + text + "\" is not a decimal integer");
  }
  // Unsigned 0 - magnitude wraps to the two's-complement pattern of -magnitude, so 2^63 becomes
  // INT64_MIN without any signed overflow.
  return negative ? static_cast<std::int64_t>(0 - magnitude) : static_cast<std::int64_t>(magnitude);
}

// Merges the lambdas into one visitor. Overload resolution then picks the exact-type lambda before
// the generic auto one.
template <class... F> struct Overloaded : F... { using F::operator()...; };
template <class... F> Overloaded(F...) -> Overloaded<F...>;  // clang 14 does not deduce it

}  // namespace

bool TQSValue::AsBoolean() const {
  return std::visit(Overloaded{
                        [](std::monostate) { return false; },
                        [](bool v) { return v; },
                        [](const std::string& s) {
                          // Named words are checked before parsing: "TRUE" gives true, "0" gives
                          // false, and "yes" throws from ParseDecimal.
                          if (detail::EqualsIgnoringAsciiCase(s, "true")) return true;
                          if (detail::EqualsIgnoringAsciiCase(s, "false")) return false;
                          return ParseDecimal(s) != 0;
                        },
                        [](auto n) { return n != 0; },
                    },
                    FData);
}

// Empty gives 0, true gives -1 rather than 1, and strings are parsed and may throw. Every other
// alternative is cast straight to int64.
std::int64_t TQSValue::AsInteger() const {
  return std::visit(Overloaded{
                        [](std::monostate) { return std::int64_t{0}; },
                        [](bool v) { return v ? std::int64_t{-1} : std::int64_t{0}; },
                        [](const std::string& s) { return ParseDecimal(s); },
                        [](auto n) { return static_cast<std::int64_t>(n); },
                    },
                    FData);
}

// Booleans become capitalised "True"/"False", and the empty value becomes "". The remaining
// alternatives go through std::to_string.
std::string TQSValue::AsText() const {
  return std::visit(Overloaded{
                        [](std::monostate) { return std::string(); },
                        [](bool v) { return std::string(v ? "True" : "False"); },
                        [](const std::string& s) { return s; },
                        [](auto n) { return std::to_string(n); },
                    },
                    FData);
}

// Because true converts to -1, a true value orders below a false one.
std::strong_ordering CompareAsNumbers(const TQSValue& a, const TQSValue& b) {
  return a.AsInteger() <=> b.AsInteger();
}

}  // namespace pp::qs
