// The in-memory record text: how each field type's value is written into and
// read from its fixed-width slot, and how record texts are ordered.
//
// A record is, for every position of FieldOrder, the field's value text
// (exactly Width bytes, never 0xFF) followed by the separator 0xFF.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "quillstack/field.h"
#include "quillstack/value.h"

namespace pp::qs::detail {

inline constexpr char kSeparator = '\xFF';

// Width and name of a field as AddField derives them from the name it is
// given (for qftText "Resolution(010)" gives "Resolution" and 10). Throws
// TQSConversionError when a text field's name carries no usable width.
struct TFieldShape {
  std::string name;
  std::uint8_t width;
};
TFieldShape ShapeField(const std::string& givenName, TQSFieldType type);

// "Resolution(010)" for a text field of width 10, the plain name otherwise.
std::string DeclaredName(const TQSField& field);

// The value text of a new record or a new field.
std::string DefaultText(const TQSField& field);

// The value text for value; throws TQSConversionError when the value does not
// convert to the field's type. Not for qftRawData.
std::string EncodeValue(const TQSField& field, const TQSValue& value);

// The value GetField gives for a value text; throws TQSConversionError when
// a number does not read.
TQSValue DecodeValue(const TQSField& field, std::string_view text);

// A text value as GetField gives it: without its trailing spaces.
inline std::string_view WithoutTrailingSpaces(std::string_view text) {
  return text.substr(0, text.find_last_not_of(' ') + 1);  // npos + 1 == 0
}

// Whether a text field's value text, without its trailing spaces, equals
// text (ASCII letters without regard to case). Compares only the bytes that
// can differ, so a search does not trim every value first.
inline bool TextValueEquals(std::string_view value, std::string_view text);

// RawData descriptor: "size$address$T" (owned) or "...$F".
struct TRawDescriptor {
  std::uint32_t size = 0;
  std::uintptr_t address = 0;
  bool owned = true;
};
std::string FormatRawDescriptor(const TRawDescriptor& descriptor);
TRawDescriptor ParseRawDescriptor(std::string_view text);

// Record order: bytes compared unsigned, the letters a-z counting as A-Z.
int CompareRecords(std::string_view a, std::string_view b);
bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b);

inline bool TextValueEquals(std::string_view value, std::string_view text) {
  if (text.size() > value.size() || (!text.empty() && text.back() == ' ')) return false;
  return EqualsIgnoringAsciiCase(value.substr(0, text.size()), text) &&
         value.find_first_not_of(' ', text.size()) == std::string_view::npos;
}

}  // namespace pp::qs::detail
