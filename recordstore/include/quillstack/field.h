// Field types and the field list entry of a table.
#pragma once

#include <cstdint>
#include <string>

namespace pp::qs {

// One byte in files. Codes outside 0 to 8 are refused.
enum TQSFieldType : std::uint8_t {
  qftBoolean = 0,   // "T" / "F", width 1
  qftByte = 1,      // unsigned 8-bit, width 3
  qftShortInt = 2,  // signed 8-bit stored with +128, width 3
  qftWord = 3,      // unsigned 16-bit, width 5
  qftSmallInt = 4,  // signed 16-bit stored with +32768, width 5
  qftLongWord = 5,  // unsigned 32-bit, width 10
  qftInteger = 6,   // signed 32-bit stored as its unsigned bit pattern, width 10
  qftText = 7,      // width 1 to 255, declared in the name: "Resolution(010)"
  qftRawData = 8,   // descriptor "size$address$owned", width kRawDataWidth
};

inline constexpr int kFieldTypeCount = 9;

// A RawData descriptor: 10 size digits, "$", the block address in upper-case
// hexadecimal as wide as a pointer, "$", "T" (owned) or "F".
inline constexpr int kRawDataAddressDigits = 2 * static_cast<int>(sizeof(void*));
inline constexpr int kRawDataWidth = 10 + 1 + kRawDataAddressDigits + 1 + 1;

// The name of a type ("qftText"), or "" for a code outside 0 to 8.
const char* FieldTypeName(std::uint8_t type);

struct TQSField {
  std::string Name;
  TQSFieldType FieldType = qftBoolean;
  std::uint8_t Width = 0;
  // Master link: the master table's field this one follows, and whether the
  // link takes part in narrowing the selection range.
  std::string MasterField;
  bool Linked = false;
};

}  // namespace pp::qs
