// Byte layout of Quillstack files. All integers are little-endian.
//
// Database file:
//   0    52  database header, scrambled with the header key
//   52   4   int32 table count T
//   56   ..  T table names: uint8 length n, n bytes (not scrambled)
//   ..   ..  T table blocks, in the same order
//
// Table block (also the whole of a table file):
//   0    4   int32 length of the whole block, these 4 bytes included
//   4    49  table header, scrambled with the header key
//   53   44  the check phrase scrambled with PassCode
//   97   1   uint8 field count F
//   98   ..  F field entries: uint8 n, n bytes of the declared name scrambled
//            with PassCode ("Resolution(010)" for a text field), uint8 type
//   ..   4   int32 record count R
//   ..   ..  R records, sorted by their values in definition order; each
//            field in definition order: types 0-2 one byte, 3-4 two bytes,
//            5-6 four bytes, 7 uint8 m + m bytes of the text without
//            trailing spaces scrambled with PassCode, 8 int32 block size
//   ..   ..  raw-data area: for each record, for each RawData field, the
//            block's bytes
//
// Invariants a reader checks: every length and count fits in the bytes that
// follow it; a block's length is at least 4 and within the file; text widths
// are 1 to 255; type codes are 0 to 8; the records fit in kMaxRecordMemory.
//
// recordstore/FORMAT.md tells the same to those who read the files, with
// every check and report of the reader: a change here changes it too.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace pp::qs::detail {

inline constexpr std::string_view kDatabaseHeader =
    "2000_Zephyrix Softwares_Quillstack_2.0_database file";
inline constexpr std::string_view kTableHeader = "2000_Zephyrix Softwares_Quillstack_2.0_table file";

static_assert(kDatabaseHeader.size() == 52);
static_assert(kTableHeader.size() == 49);

// What the records of one load (every table of a component) may take in
// memory beyond the file itself. A record costs little in the block (an empty text is one byte) but
// its full width in memory, so a hostile block with many wide records would
// otherwise cost hundreds of times its size. No real settings or data file
// comes near this: their tables hold one record per setting or asset.
inline constexpr std::uint64_t kMaxRecordMemory = std::uint64_t{256} << 20;
// Memory one held record costs besides its text: the string object in the
// record list and the heap's bookkeeping for its text.
inline constexpr std::uint64_t kRecordOverhead = sizeof(std::string) + 16;

// Smallest size of one record's values in a table block, by field type.
inline constexpr std::size_t kMinValueBytes[] = {1, 1, 1, 2, 2, 4, 4, 1, 4};

}  // namespace pp::qs::detail
