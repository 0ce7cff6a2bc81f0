// TQSValue: the small variant through which values enter and leave the record
// store.
//
// A value is empty, a Boolean, one of six fixed-size integers, or 8-bit text.
// Conversions between kinds are the ordinary ones:
//   - a number is true as a Boolean when it is nonzero;
//   - Boolean true is the integer -1, false is 0; as text "True" / "False";
//   - a number as text is its decimal digits;
//   - text is a number when it holds a decimal integer (optional sign, digits
//     only) and a Boolean when it spells one ("true"/"false" in any case, or a
//     decimal integer);
//   - empty is false, 0 and "".
// A conversion that cannot be made throws TQSConversionError; the record store
// catches it and reports it.
#pragma once

#include <compare>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <variant>

namespace pp::qs {

class TQSConversionError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class TQSValueKind : std::uint8_t {
  Empty, Boolean, Byte, ShortInt, Word, SmallInt, LongWord, Integer, Text
};

class TQSValue {
 public:
  TQSValue() = default;
  TQSValue(bool v) : FData(v) {}
  TQSValue(std::uint8_t v) : FData(v) {}
  TQSValue(std::int8_t v) : FData(v) {}
  TQSValue(std::uint16_t v) : FData(v) {}
  TQSValue(std::int16_t v) : FData(v) {}
  TQSValue(std::uint32_t v) : FData(v) {}
  TQSValue(std::int32_t v) : FData(v) {}
  TQSValue(std::string v) : FData(std::move(v)) {}
  TQSValue(const char* v) : FData(std::string(v)) {}

  TQSValueKind Kind() const { return static_cast<TQSValueKind>(FData.index()); }
  bool IsEmpty() const { return Kind() == TQSValueKind::Empty; }

  bool AsBoolean() const;
  // Every integer kind fits; text must hold a decimal integer within int64.
  std::int64_t AsInteger() const;
  std::string AsText() const;

  // Same kind and same content.
  friend bool operator==(const TQSValue&, const TQSValue&) = default;

 private:
  std::variant<std::monostate, bool, std::uint8_t, std::int8_t, std::uint16_t,
               std::int16_t, std::uint32_t, std::int32_t, std::string>
      FData;
};

// Compares two values as numbers (both converted with AsInteger).
std::strong_ordering CompareAsNumbers(const TQSValue& a, const TQSValue& b);

}  // namespace pp::qs
