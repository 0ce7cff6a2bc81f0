// TQuillstackTable: a named table of typed fields, a sorted list of records
// and one current record that is read and edited in place.
//
// Every record is one 8-bit text: each field's value text, exactly as wide as
// the field, followed by the separator byte 0xFF, in FieldOrder order. All
// reads and writes of values go through that text; the current record
// (FSelection) changes only until Post stores it.
//
// No operation throws. A failure is reported as (section, message): first to
// the table's OnError, then to the owning component (which calls its own
// OnError or shows the message box), and it is left in LastError as
// "section:message". Each public operation clears LastError when it starts.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "quillstack/event.h"
#include "quillstack/field.h"
#include "quillstack/value.h"

namespace pp::qs {

class TQuillstack;
class TQSRawDataPool;
namespace detail {
class TByteReader;
}

class TQuillstackTable {
 public:
  using TOnError = std::function<void(TQuillstackTable& table, const std::string& section,
                                      const std::string& msg)>;
  using TOnEvent = std::function<void(TQuillstackTable& table, TQSEvent event)>;
  using TNotify = std::function<void(bool)>;

  // A table of its own, without a component: Open and Apply then read and
  // write the table file named by Name (while UseFile is true). Tables of a
  // component come from TQuillstack::CreateTable.
  explicit TQuillstackTable(std::string name);
  virtual ~TQuillstackTable();
  TQuillstackTable(const TQuillstackTable&) = delete;
  TQuillstackTable& operator=(const TQuillstackTable&) = delete;

  // --- fields and the current record ---
  // Type qftText takes its width from the name: "Language(001)" adds the
  // field Language of width 1.
  void AddField(const std::string& Name, std::uint8_t Type);
  void New();
  void SetField(const std::string& Name, const TQSValue& Value);
  // On failure Value is left as it was.
  void GetField(const std::string& Name, TQSValue& Value);

  // Owned: the table takes the block over (it must come from std::malloc)
  // and frees it when no record, stored or current, names it any more.
  // A block that is not owned stays the caller's and must outlive its use.
  // On failure an owned block is not taken over.
  void SetFieldRawData(const std::string& Name, void* Data, bool Owned, std::int32_t Size);
  void* GetFieldRawData(const std::string& Name);
  std::int32_t GetRawDataSize(const std::string& Name);

  // --- moving and searching ---
  void Point(std::uint32_t Index);
  void First();
  // Index of the first record from FromIndex to RangeLast whose field reads,
  // as text, the same as Text (ASCII letters without regard to case);
  // RecordCount when there is none.
  std::uint32_t Find(const std::string& FieldName, const std::string& Text,
                     std::uint32_t FromIndex);
  void Post();
  void SetOrder(const std::vector<std::string>& FieldNames, bool Reposition);
  void MasterWarn(bool Reposition);

  // --- serialised form (table block or table file) ---
  void Open();
  void Apply();

  // --- readable state ---
  const std::string& Name() const { return FName; }
  int Index() const { return FIndex; }
  TQuillstack* Owner() const { return FOwner; }
  const std::vector<TQSField>& Fields() const { return FFields; }
  const std::vector<std::uint8_t>& FieldOrder() const { return FFieldOrder; }
  std::uint32_t RecordCount() const { return static_cast<std::uint32_t>(FRecords.size()); }
  // The stored record text at index, below RecordCount().
  const std::string& Record(std::uint32_t index) const { return FRecords.at(index); }
  const std::string& FSelection() const { return FSelectionText; }
  std::uint32_t RecNo() const { return FRecNo; }
  std::uint32_t RangeFirst() const { return FRangeFirst; }
  std::uint32_t RangeLast() const { return FRangeLast; }
  bool Eof() const { return FEof; }
  bool Empty() const { return FEmpty; }
  const std::string& LastError() const { return FLastError; }
  // The serialised table block, or empty before the first Load or Apply.
  std::span<const std::uint8_t> Block() const;

  // --- settable state ---
  TQuillstackTable* Master() const { return FMaster; }
  void SetMaster(TQuillstackTable* master) { FMaster = master; }
  // Sets MasterField and Linked of the field at fieldIndex (definition
  // order), which must be below Fields().size().
  void SetFieldLink(std::size_t fieldIndex, std::string masterField, bool linked);

  TOnError OnError;
  TOnEvent OnEvent;
  TNotify OnScrollNotify;
  TNotify OnRangeNotify;
  bool LinksActive = true;
  bool EventsEnabled = true;
  bool UseFile = true;

 private:
  friend class TQuillstack;
  struct TBlock;

  TQuillstackTable(std::string name, TQuillstack* owner, int index);

  // Runs one public operation: the outermost one clears LastError, and a
  // failure raised inside is reported under section as "Unknow Error".
  void Guard(const char* section, const std::function<void()>& body);
  void Report(const std::string& section, const std::string& msg);
  void Fire(TQSEvent event);
  void NotifyScroll();

  // Record text. A position indexes FieldOrder; a field index, Fields.
  const TQSField& FieldAt(int position) const;
  int LocateField(const std::string& name) const;
  int LocateRawField(const std::string& name, const char* section, const char* unknownSection);
  int PositionOf(std::size_t fieldIndex) const;
  void RebuildLayout();
  std::string_view ValueText(std::string_view record, int position) const;
  TQSValue ReadValue(std::string_view record, int position) const;
  std::string BlankRecord() const;
  static bool HoldsSeparator(const TQSValue& value);
  void SetFieldAt(int position, const TQSValue& value);
  void PutValue(int position, std::string_view text);
  void SetRawData(int position, void* address, std::shared_ptr<void> newBlock, bool owned,
                  std::uint32_t size);

  // Record list and current record; these keep the raw-data references.
  void ForEachOwnedBlock(std::string_view record,
                         const std::function<void(std::uintptr_t)>& visit) const;
  void Retain(std::string_view record);
  void Release(std::string_view record);
  void PutSelection(std::string text);
  void AppendRecord(std::string text);
  void ReplaceRecord(std::size_t index, std::string text);
  void SortRecords();
  std::vector<std::string>::const_iterator LowerBound(const std::string& text) const;
  std::uint32_t SortedIndexOf(const std::string& text) const;
  void Reorder(const std::vector<std::uint8_t>& order);
  void ClearContent();

  void DoNew();
  void DoPoint(std::uint32_t index);
  void DoMasterWarn(bool reposition);
  void NarrowRangeToMaster(bool reposition);

  // Table block (table_block_io.cpp).
  void ReadBlock(const std::shared_ptr<TBlock>& block);
  void ReadFields(detail::TByteReader& in);
  void ReadRecords(detail::TByteReader& in);
  void ReadRawArea(detail::TByteReader& in, const std::shared_ptr<TBlock>& block);
  // What count records of this table's layout hold in memory, as the load
  // cap counts it.
  std::uint64_t RecordMemory(std::uint64_t count) const;
  std::shared_ptr<TBlock> WriteBlock();
  void WriteRecords(std::string& out) const;
  std::vector<std::span<const std::uint8_t>> RawAreaPieces() const;

  std::string FName;
  int FIndex = 0;
  TQuillstack* FOwner = nullptr;
  std::vector<TQSField> FFields;
  std::vector<std::uint8_t> FFieldOrder;
  std::vector<std::size_t> FValueOffsets;  // start of each position's value text
  std::size_t FRecordLength = 0;
  std::vector<std::string> FRecords;
  std::string FSelectionText;
  std::uint32_t FRecNo = 0;
  TQuillstackTable* FMaster = nullptr;
  std::shared_ptr<TBlock> FBlock;
  std::uint32_t FRangeFirst = 0;
  std::uint32_t FRangeLast = 0;
  bool FEof = false;
  bool FEmpty = true;
  std::string FLastError;
  std::unique_ptr<TQSRawDataPool> FRawData;
  int FRawFieldCount = 0;
  int FOperationDepth = 0;
};

}  // namespace pp::qs
