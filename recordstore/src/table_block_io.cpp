// TQuillstackTable::Open and Apply: a table to and from its table block (the
// layout is in file_format.h).
//
// Open reads untrusted bytes. Every length and count is checked against the
// bytes that follow it before anything is allocated for it, and the records'
// width in memory against a fixed cap, so a hostile block costs at most its
// own size and that cap in memory; raw-data blocks are not copied but point
// into the table block, which they keep alive.
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <limits>

#include "atomic_file.h"
#include "byte_reader.h"
#include "byte_source.h"
#include "failure.h"
#include "file_format.h"
#include "quillstack/file_name.h"
#include "quillstack/quillstack.h"
#include "raw_data_pool.h"
#include "record_format.h"
#include "table_block.h"

namespace pp::qs {

using detail::TByteReader;
using detail::TQSFailure;

void TQuillstackTable::Open() {
  Guard("Open", [&] {
    std::shared_ptr<TBlock> block;
    if (FOwner || !UseFile) {
      if (!FBlock) {
        Report("Open", detail::kMemStreamNotReady);
        return;
      }
      block = FBlock;
    } else {
      std::error_code error;
      if (!std::filesystem::exists(PathOfFileName(FName), error)) {
        Report("Open", detail::kFileNotFound);
        return;
      }
      detail::TFileSource file(FName);
      block = TBlock::Allocate(static_cast<std::size_t>(file.Size()));
      file.Read(block->data.get(), block->size, "table file");
    }
    ReadBlock(block);
  });
}

void TQuillstackTable::ReadBlock(const std::shared_ptr<TBlock>& block) {
  TByteReader prefix(block->Bytes());
  const std::uint32_t length = prefix.U32("table block length");
  if (length < 4 || length > block->size) {
    throw TQSFailure("table block declares " + std::to_string(length) + " bytes, " +
                     std::to_string(block->size) + " present");
  }
  TByteReader in(block->Bytes().first(length), 4);
  if (Unscramble(in.TakeUpTo(detail::kTableHeader.size()), HeaderKeyBytes()) != detail::kTableHeader) {
    Report("Open", detail::kNotATableFile);
    return;
  }
  if (Unscramble(in.TakeUpTo(kCheckPhrase.size()), PassCodeBytes()) != kCheckPhrase) {
    Report("Open", detail::kWrongPassCode);
    return;
  }
  // From here on the old content is gone; a block that fails part-way leaves
  // the table empty rather than holding records whose raw data is missing.
  ClearContent();
  try {
    ReadFields(in);
    ReadRecords(in);
    ReadRawArea(in, block);
  } catch (...) {
    ClearContent();
    throw;
  }
  SortRecords();
  First();
}

void TQuillstackTable::ReadFields(TByteReader& in) {
  const std::uint8_t count = in.U8("field count");
  for (std::uint8_t i = 0; i < count; ++i) {
    const std::uint8_t length = in.U8("field name length");
    const std::string declared = Unscramble(in.TakeText(length, "field name"), PassCodeBytes());
    const std::uint8_t type = in.U8("field type");
    const std::size_t before = FFields.size();
    AddField(declared, type);
    if (FFields.size() == before) {
      throw TQSFailure("field entry " + std::to_string(i + 1) + " was refused");
    }
  }
}

void TQuillstackTable::ReadRecords(TByteReader& in) {
  const std::int32_t count = in.I32("record count");
  std::size_t minRecordBytes = 0;
  for (const TQSField& field : FFields) minRecordBytes += detail::kMinValueBytes[field.FieldType];
  if (count < 0 || (count > 0 && (minRecordBytes == 0 || in.Remaining() / minRecordBytes <
                                                             static_cast<std::size_t>(count)))) {
    throw TQSFailure("record count " + std::to_string(count) + " does not fit in the " +
                     std::to_string(in.Remaining()) + " bytes left");
  }
  // The cap covers the records of every table of the component, so that a
  // database of many tables costs no more than one.
  std::uint64_t memory = RecordMemory(static_cast<std::uint64_t>(count));
  if (FOwner) {
    for (const auto& table : FOwner->FTables) {
      if (table.get() != this) memory += table->RecordMemory(table->RecordCount());
    }
  }
  if (memory > detail::kMaxRecordMemory) {
    throw TQSFailure("record count " + std::to_string(count) + " of " + std::to_string(FRecordLength) +
                     " bytes each would bring the records in memory to " + std::to_string(memory) +
                     " bytes, more than the " + std::to_string(detail::kMaxRecordMemory) + " a load may take");
  }
  for (std::int32_t r = 0; r < count; ++r) {
    DoNew();
    // After Open's AddField calls, FieldOrder is the definition order.
    for (int p = 0; p < static_cast<int>(FFields.size()); ++p) {
      switch (FieldAt(p).FieldType) {
        case qftBoolean:
        case qftByte:
        case qftShortInt: SetFieldAt(p, TQSValue(std::uint32_t{in.U8("value")})); break;
        case qftWord:
        case qftSmallInt: SetFieldAt(p, TQSValue(std::uint32_t{in.U16("value")})); break;
        case qftLongWord:
        case qftInteger: SetFieldAt(p, TQSValue(in.U32("value"))); break;
        case qftText: {
          const std::uint8_t length = in.U8("text length");
          SetFieldAt(p, TQSValue(Unscramble(in.TakeText(length, "text"), PassCodeBytes())));
          break;
        }
        case qftRawData: {
          const std::int32_t size = in.I32("raw data size");
          if (size < 0) throw TQSFailure("negative raw data size " + std::to_string(size));
          SetRawData(p, nullptr, nullptr, true, static_cast<std::uint32_t>(size));
          break;
        }
      }
    }
    AppendRecord(FSelectionText);
  }
}

std::uint64_t TQuillstackTable::RecordMemory(std::uint64_t count) const {
  return count * (FRecordLength + detail::kRecordOverhead);
}

void TQuillstackTable::ReadRawArea(TByteReader& in, const std::shared_ptr<TBlock>& block) {
  if (FRawFieldCount == 0) return;
  for (std::size_t r = 0; r < FRecords.size(); ++r) {
    PutSelection(FRecords[r]);
    for (int p = 0; p < static_cast<int>(FFields.size()); ++p) {
      if (FieldAt(p).FieldType != qftRawData) continue;
      const std::uint32_t size = detail::ParseRawDescriptor(ValueText(FSelectionText, p)).size;
      const auto bytes = in.Take(size, "raw data");
      if (size == 0) continue;  // an empty block names no memory
      void* address = const_cast<std::uint8_t*>(bytes.data());
      SetRawData(p, address, std::shared_ptr<void>(block, address), true, size);
    }
    ReplaceRecord(r, FSelectionText);
  }
}

void TQuillstackTable::Apply() {
  Guard("Apply", [&] {
    // A new record that was never posted is dropped.
    if (FRecNo >= RecordCount()) FRecNo = FRecords.empty() ? 0 : RecordCount() - 1;
    const std::uint32_t saved = FRecNo;
    std::shared_ptr<TBlock> block = WriteBlock();
    if (FOwner || !UseFile) {
      FBlock = std::move(block);
    } else {
      detail::TAtomicFile file(FName);
      file.Write({reinterpret_cast<const char*>(block->data.get()), block->size});
      file.Commit();
    }
    if (!FRecords.empty()) PutSelection(FRecords[saved]);
  });
}

// The block is built in one allocation: everything up to the raw-data area
// first, then the raw bytes copied straight from their blocks.
std::shared_ptr<TQuillstackTable::TBlock> TQuillstackTable::WriteBlock() {
  std::string head;
  detail::AppendU32(head, 0);  // length, filled in below
  head += Scramble(detail::kTableHeader, HeaderKeyBytes());
  head += Scramble(kCheckPhrase, PassCodeBytes());
  head += static_cast<char>(FFields.size());
  for (const TQSField& field : FFields) {
    const std::string declared = Scramble(detail::DeclaredName(field), PassCodeBytes());
    head += static_cast<char>(declared.size());
    head += declared;
    head += static_cast<char>(field.FieldType);
  }
  detail::AppendU32(head, RecordCount());

  // Records are written sorted by their values in definition order; the
  // caller's order comes back afterwards, whatever happens.
  const std::vector<std::uint8_t> callerOrder = FFieldOrder;
  std::vector<std::uint8_t> definitionOrder(FFields.size());
  for (std::size_t i = 0; i < definitionOrder.size(); ++i) definitionOrder[i] = static_cast<std::uint8_t>(i);
  std::vector<std::span<const std::uint8_t>> raw;
  if (!FRecords.empty()) Reorder(definitionOrder);
  try {
    WriteRecords(head);
    raw = RawAreaPieces();
  } catch (...) {
    if (!FRecords.empty()) Reorder(callerOrder);
    throw;
  }
  if (!FRecords.empty()) Reorder(callerOrder);

  std::size_t length = head.size();
  for (const auto& piece : raw) length += piece.size();
  if (length > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
    throw TQSFailure("table block of " + std::to_string(length) + " bytes exceeds 2 GiB");
  }
  for (int i = 0; i < 4; ++i) head[i] = static_cast<char>(static_cast<std::uint32_t>(length) >> (8 * i));
  auto block = TBlock::Allocate(length);
  std::uint8_t* at = block->data.get();
  at = std::copy(head.begin(), head.end(), at);
  for (const auto& piece : raw) at = std::copy(piece.begin(), piece.end(), at);
  return block;
}

void TQuillstackTable::WriteRecords(std::string& out) const {
  for (const std::string& record : FRecords) {
    for (int p = 0; p < static_cast<int>(FFields.size()); ++p) {
      const TQSField& field = FieldAt(p);
      if (field.FieldType == qftRawData) {
        detail::AppendU32(out, detail::ParseRawDescriptor(ValueText(record, p)).size);
        continue;
      }
      const TQSValue value = ReadValue(record, p);
      switch (field.FieldType) {
        case qftBoolean: out += static_cast<char>(value.AsBoolean() ? 0xFF : 0x00); break;
        case qftByte:
        case qftShortInt: out += static_cast<char>(value.AsInteger()); break;
        case qftWord:
        case qftSmallInt:
          out += static_cast<char>(value.AsInteger());
          out += static_cast<char>(value.AsInteger() >> 8);
          break;
        case qftLongWord:
        case qftInteger: detail::AppendU32(out, static_cast<std::uint32_t>(value.AsInteger())); break;
        case qftText: {
          const std::string text = value.AsText();
          out += static_cast<char>(text.size());
          out += Scramble(text, PassCodeBytes());
          break;
        }
        case qftRawData: break;
      }
    }
  }
}

// The raw-data area: for each record, each RawData field's block.
std::vector<std::span<const std::uint8_t>> TQuillstackTable::RawAreaPieces() const {
  std::vector<std::span<const std::uint8_t>> pieces;
  if (FRawFieldCount == 0) return pieces;
  for (std::size_t r = 0; r < FRecords.size(); ++r) {
    for (int p = 0; p < static_cast<int>(FFields.size()); ++p) {
      if (FieldAt(p).FieldType != qftRawData) continue;
      const auto descriptor = detail::ParseRawDescriptor(ValueText(FRecords[r], p));
      if (descriptor.size == 0) continue;
      const std::string where = "field " + FieldAt(p).Name + " of record " + std::to_string(r);
      if (descriptor.address == 0) throw TQSFailure(where + " names no raw data block");
      if (descriptor.owned && FRawData->BlockSize(descriptor.address) < descriptor.size) {
        throw TQSFailure(where + " declares more bytes than its block holds");
      }
      pieces.emplace_back(reinterpret_cast<const std::uint8_t*>(descriptor.address), descriptor.size);
    }
  }
  return pieces;
}

}  // namespace pp::qs
