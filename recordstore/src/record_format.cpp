/*
 * Converts field values to and from fixed-width slots of zero-filled decimals or space-padded
 * text, derives text widths from declared names, formats RawData descriptors and orders record
 * texts byte by byte with a-z folded. EncodeValue and DecodeValue undo each other per type;
 * ShortInt and SmallInt are stored with an offset of 128 or 32768, so the zero-filled text of a
 * smaller number compares lower.
 */
#include "record_format.h"

#include <charconv>
#include <cstdio>
#include <limits>

namespace pp::qs::detail {
namespace {

// Only a-z is folded; bytes of 128 and above stay as they are, so the separator 0xFF sorts after
// every value byte.
std::uint8_t FoldAscii(std::uint8_t c) { return (c >= 'a' && c <= 'z') ? c - 32 : c; }

std::string ZeroFilled(std::uint64_t number, int width) {
  char digits[24];
  // %0*llu pads to width with zeros and never cuts digits off: 7 at width 3 gives "007"; 24 bytes
  // hold any 64-bit number.
  std::snprintf(digits, sizeof digits, "%0*llu", width, static_cast<unsigned long long>(number));
  return digits;
}

// Digits needed for the largest value each type stores: 255 takes 3, 65535 takes 5, 4294967295
// takes 10. qftText gets 0, as its width comes from the declared name.
std::uint8_t FixedWidth(TQSFieldType type) {
  switch (type) {
    case qftBoolean: return 1;
    case qftByte:
    case qftShortInt: return 3;
    case qftWord:
    case qftSmallInt: return 5;
    case qftLongWord:
    case qftInteger: return 10;
    case qftRawData: return kRawDataWidth;
    case qftText: break;
  }
  return 0;
}

// The 32 bits a number field stores: integers from -2^31 to 2^32-1 convert.
std::uint32_t ToBits32(const TQSValue& value) {
  const std::int64_t n = value.AsInteger();
  if (n < std::numeric_limits<std::int32_t>::min() || n > std::numeric_limits<std::uint32_t>::max()) {
    throw TQSConversionError(std::to_string(n) + " does not fit in 32 bits");
  }
  // A negative n wraps to its two's complement: -1 gives 4294967295, which EncodeValue then masks
  // to the field's width.
  return static_cast<std::uint32_t>(n);
}

std::uint64_t ReadDigits(std::string_view text, std::uint64_t max) {
  std::uint64_t n = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  // Only a whole run of decimal digits no larger than max passes; from_chars refuses a sign or a
  // space, and an empty text is refused here.
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() || n > max) {
    throw TQSConversionError("\"" + std::string(text) + "\" is not a stored number");
  }
  return n;
}

}  // namespace

TFieldShape ShapeField(const std::string& givenName, TQSFieldType type) {
  if (type != qftText) return {givenName, FixedWidth(type)};
  const auto open = givenName.find('(');
  if (open == std::string::npos || givenName.size() < open + 4) {
    throw TQSConversionError("text field \"" + givenName + "\" declares no width");
  }
  const std::string_view digits = std::string_view(givenName).substr(open + 1, 3);
  std::uint64_t width = 0;
  // All three characters must be digits: "Resolution(010)" gives 10, while "Resolution(10)" fails
  // because ")" stops the parse before the third character.
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + 3, width);
  if (ec != std::errc() || end != digits.data() + 3) {
    throw TQSConversionError("text field \"" + givenName + "\" declares no width");
  }
  // A width of 0 would leave an empty slot that upsets the value positions,
  // and the width is held in one byte.
  if (width < 1 || width > 255) {
    throw TQSConversionError("text field \"" + givenName + "\" declares width " +
                             std::string(digits) + ", not 1 to 255");
  }
  return {givenName.substr(0, open), static_cast<std::uint8_t>(width)};
}

std::string DeclaredName(const TQSField& field) {
  if (field.FieldType != qftText) return field.Name;
  return field.Name + "(" + ZeroFilled(field.Width, 3) + ")";
}

// Each default decodes to zero or nothing: "128" and "32768" are the stored forms of 0 after the
// offset, "0" is false because only "T" reads as true, and RawData gets a descriptor of size 0 and
// address 0.
std::string DefaultText(const TQSField& field) {
  switch (field.FieldType) {
    case qftBoolean: return "0";
    case qftShortInt: return "128";
    case qftSmallInt: return "32768";
    case qftText: return std::string(field.Width, ' ');
    case qftRawData: return FormatRawDescriptor({});
    default: return std::string(field.Width, '0');
  }
}

std::string EncodeValue(const TQSField& field, const TQSValue& value) {
  switch (field.FieldType) {
    case qftBoolean: return value.AsBoolean() ? "T" : "F";
    case qftByte: return ZeroFilled(ToBits32(value) & 0xFFu, 3);
    // The offset maps -128..127 onto 0..255: -5 gives (4294967291 + 128) & 0xFF = 123, stored as
    // "123", which DecodeValue turns back into 123 - 128 = -5.
    case qftShortInt: return ZeroFilled((ToBits32(value) + 128u) & 0xFFu, 3);
    case qftWord: return ZeroFilled(ToBits32(value) & 0xFFFFu, 5);
    case qftSmallInt: return ZeroFilled((ToBits32(value) + 32768u) & 0xFFFFu, 5);
    case qftLongWord:
    case qftInteger: return ZeroFilled(ToBits32(value), 10);
    case qftText: {
      std::string text = value.AsText();
      text.resize(field.Width, ' ');
      return text;
    }
    case qftRawData: break;
  }
  throw TQSConversionError("RawData fields take no value");
}

TQSValue DecodeValue(const TQSField& field, std::string_view text) {
  constexpr std::uint64_t kInt32Max = std::numeric_limits<std::int32_t>::max();
  switch (field.FieldType) {
    case qftBoolean: return TQSValue(text == "T");
    case qftByte: return TQSValue(static_cast<std::uint8_t>(ReadDigits(text, kInt32Max)));
    case qftShortInt:
      return TQSValue(static_cast<std::int8_t>(static_cast<std::int64_t>(ReadDigits(text, kInt32Max)) - 128));
    case qftWord: return TQSValue(static_cast<std::uint16_t>(ReadDigits(text, kInt32Max)));
    case qftSmallInt:
      return TQSValue(static_cast<std::int16_t>(static_cast<std::int64_t>(ReadDigits(text, kInt32Max)) - 32768));
    // Both 32-bit types store the unsigned bit pattern; reading it back as
    // unsigned lets every stored value return, negative ones of qftInteger
    // as their two's complement.
    case qftLongWord: return TQSValue(static_cast<std::uint32_t>(ReadDigits(text, 0xFFFFFFFFu)));
    case qftInteger:
      // An Integer slot holding "4294967295" reads back as -1.
      return TQSValue(static_cast<std::int32_t>(static_cast<std::uint32_t>(ReadDigits(text, 0xFFFFFFFFu))));
    // The trailing spaces are the slot's padding: "abc" in a width-5 slot is stored as "abc  " and
    // read back as "abc".
    case qftText: return TQSValue(std::string(WithoutTrailingSpaces(text)));
    case qftRawData: return TQSValue(std::string(text));
  }
  throw TQSConversionError("unknown field type");
}

// Ten decimal digits of size, '$', the address in upper-case hex zero-filled to
// kRawDataAddressDigits, '$', then T or F; ParseRawDescriptor reads the same positions.
std::string FormatRawDescriptor(const TRawDescriptor& descriptor) {
  char text[64];
  std::snprintf(text, sizeof text, "%010u$%0*llX$%c", static_cast<unsigned>(descriptor.size),
                kRawDataAddressDigits, static_cast<unsigned long long>(descriptor.address),
                descriptor.owned ? 'T' : 'F');
  return text;
}

TRawDescriptor ParseRawDescriptor(std::string_view text) {
  // Only the length and the two '$' positions are checked here; any last character other than 'T'
  // reads as not owned.
  if (text.size() != static_cast<std::size_t>(kRawDataWidth) || text[10] != '$' ||
      text[11 + kRawDataAddressDigits] != '$') {
    throw TQSConversionError("malformed RawData descriptor");
  }
  TRawDescriptor descriptor;
  descriptor.size = static_cast<std::uint32_t>(ReadDigits(text.substr(0, 10), 0xFFFFFFFFu));
  const std::string_view hex = text.substr(11, kRawDataAddressDigits);
  std::uint64_t address = 0;
  auto [end, ec] = std::from_chars(hex.data(), hex.data() + hex.size(), address, 16);
  if (ec != std::errc() || end != hex.data() + hex.size()) {
    throw TQSConversionError("malformed RawData descriptor");
  }
  descriptor.address = static_cast<std::uintptr_t>(address);
  descriptor.owned = text.back() == 'T';
  return descriptor;
}

// Byte by byte with a-z counted as A-Z; on a common prefix the shorter text comes first. "abc"
// against "ABD" gives -1 at the third byte, 'C' < 'D'.
int CompareRecords(std::string_view a, std::string_view b) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    const std::uint8_t x = FoldAscii(static_cast<std::uint8_t>(a[i]));
    const std::uint8_t y = FoldAscii(static_cast<std::uint8_t>(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && CompareRecords(a, b) == 0;
}

}  // namespace pp::qs::detail

namespace pp::qs {

const char* FieldTypeName(std::uint8_t type) {
  static const char* const kNames[kFieldTypeCount] = {
      "qftBoolean", "qftByte",     "qftShortInt", "qftWord",   "qftSmallInt",
      "qftLongWord", "qftInteger", "qftText",     "qftRawData"};
  return type < kFieldTypeCount ? kNames[type] : "";
}

}  // namespace pp::qs
