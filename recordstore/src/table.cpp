// TQuillstackTable: fields, the current record, the sorted record list and
// the field order. The selection range a master table narrows lives in
// table_master_link.cpp, Open and Apply in table_block_io.cpp.
#include <algorithm>
#include <cstdlib>

#include "failure.h"
#include "quillstack/quillstack.h"
#include "raw_data_pool.h"
#include "record_format.h"
#include "table_block.h"

namespace pp::qs {

using detail::kSeparator;
using detail::TQSFailure;

// A table made on its own has no owner, so its reports and events reach only its own OnError and
// OnEvent.
TQuillstackTable::TQuillstackTable(std::string name) : TQuillstackTable(std::move(name), nullptr, 0) {}

TQuillstackTable::TQuillstackTable(std::string name, TQuillstack* owner, int index)
    : FName(std::move(name)), FIndex(index), FOwner(owner), FRawData(std::make_unique<TQSRawDataPool>()) {}

TQuillstackTable::~TQuillstackTable() = default;

// An empty span while no block is loaded.
std::span<const std::uint8_t> TQuillstackTable::Block() const {
  return FBlock ? FBlock->Bytes() : std::span<const std::uint8_t>();
}

// --- reporting -------------------------------------------------------------

void TQuillstackTable::Guard(const char* section, const std::function<void()>& body) {
  // Nested operations share FOperationDepth, so only the outermost call clears FLastError; a
  // failure caught here is reported under this call's section.
  detail::RunOperation(FOperationDepth, FLastError, body,
                       [&](const std::string& msg) { Report(section, msg); });
}

// The table's own OnError runs first, then the owner adds the table name and calls its OnError or
// shows a message box; FLastError keeps "section:msg" without the table name.
void TQuillstackTable::Report(const std::string& section, const std::string& msg) {
  if (OnError) OnError(*this, section, msg);
  if (FOwner) FOwner->ReportError(this, section, msg);
  FLastError = section + ":" + msg;
}

// The owner's OnEvent runs before the table's own, each only while its own EventsEnabled is set.
void TQuillstackTable::Fire(TQSEvent event) {
  if (FOwner) FOwner->DispatchEvent(*this, event);
  if (EventsEnabled && OnEvent) OnEvent(*this, event);
}

// --- record text -------------------------------------------------------------

const TQSField& TQuillstackTable::FieldAt(int position) const { return FFields[FFieldOrder[position]]; }

// Gives the position in FFieldOrder, not the index in FFields, or -1; names compare exactly, case
// included.
int TQuillstackTable::LocateField(const std::string& name) const {
  for (std::size_t p = 0; p < FFieldOrder.size(); ++p) {
    if (FFields[FFieldOrder[p]].Name == name) return static_cast<int>(p);
  }
  return -1;
}

// Gives FFieldOrder.size() when fieldIndex is not in the order.
int TQuillstackTable::PositionOf(std::size_t fieldIndex) const {
  const auto it = std::find(FFieldOrder.begin(), FFieldOrder.end(), fieldIndex);
  return static_cast<int>(it - FFieldOrder.begin());
}

// Each slot takes Width bytes plus one separator: widths 1, 10 and 3 give offsets 0, 2 and 13 and
// a record length of 17.
void TQuillstackTable::RebuildLayout() {
  FValueOffsets.clear();
  std::size_t offset = 0;
  for (const std::uint8_t index : FFieldOrder) {
    FValueOffsets.push_back(offset);
    offset += FFields[index].Width + 1u;
  }
  FRecordLength = offset;
}

// record must follow the current FFieldOrder; the view points into record and is valid only as
// long as record is unchanged.
std::string_view TQuillstackTable::ValueText(std::string_view record, int position) const {
  return record.substr(FValueOffsets[position], FieldAt(position).Width);
}

TQSValue TQuillstackTable::ReadValue(std::string_view record, int position) const {
  return detail::DecodeValue(FieldAt(position), ValueText(record, position));
}

// Joins the default text of every field in the current order, so the result is FRecordLength bytes
// long.
std::string TQuillstackTable::BlankRecord() const {
  std::string record;
  record.reserve(FRecordLength);
  for (int p = 0; p < static_cast<int>(FFieldOrder.size()); ++p) {
    record += detail::DefaultText(FieldAt(p));
    record += kSeparator;
  }
  return record;
}

// Owned RawData descriptors are references to pool blocks: every record text
// that enters the table retains them, every one that leaves releases them.
void TQuillstackTable::ForEachOwnedBlock(std::string_view record,
                                         const std::function<void(std::uintptr_t)>& visit) const {
  // Visits only descriptors marked owned with a nonzero address; descriptors with the F mark name
  // blocks the pool does not count.
  for (int p = 0; p < static_cast<int>(FFieldOrder.size()); ++p) {
    if (FieldAt(p).FieldType != qftRawData) continue;
    const auto descriptor = detail::ParseRawDescriptor(ValueText(record, p));
    if (descriptor.owned && descriptor.address != 0) visit(descriptor.address);
  }
}

void TQuillstackTable::Retain(std::string_view record) {
  // A table without RawData fields skips parsing every slot of the record.
  if (FRawFieldCount == 0) return;
  ForEachOwnedBlock(record, [this](std::uintptr_t a) { FRawData->Retain(a); });
}

void TQuillstackTable::Release(std::string_view record) {
  if (FRawFieldCount == 0) return;
  ForEachOwnedBlock(record, [this](std::uintptr_t a) { FRawData->Release(a); });
}

void TQuillstackTable::PutSelection(std::string text) {
  // Retaining before releasing keeps a block named by both the old and the new text above zero, so
  // it is not erased between the two steps.
  Retain(text);
  Release(FSelectionText);
  FSelectionText = std::move(text);
}

// Only a RawData slot moves references. The new block is retained before the old one is released,
// so writing the same owned descriptor again leaves its count as it was.
void TQuillstackTable::PutValue(int position, std::string_view text) {
  const std::size_t offset = FValueOffsets[position];
  const std::size_t width = FieldAt(position).Width;
  if (FieldAt(position).FieldType != qftRawData) {
    FSelectionText.replace(offset, width, text);
    return;
  }
  const auto added = detail::ParseRawDescriptor(text);
  const auto dropped = detail::ParseRawDescriptor(std::string_view(FSelectionText).substr(offset, width));
  if (added.owned && added.address != 0) FRawData->Retain(added.address);
  FSelectionText.replace(offset, width, text);
  if (dropped.owned && dropped.address != 0) FRawData->Release(dropped.address);
}

// A stored record holds one reference to each owned block it names, separate from the current
// record's.
void TQuillstackTable::AppendRecord(std::string text) {
  Retain(text);
  FRecords.push_back(std::move(text));
}

// Same order as PutSelection: a block named by both the old and the new text survives the swap.
void TQuillstackTable::ReplaceRecord(std::size_t index, std::string text) {
  Retain(text);
  Release(FRecords[index]);
  FRecords[index] = std::move(text);
}

void TQuillstackTable::SortRecords() {
  // stable_sort keeps records that compare equal in their current order; CompareRecords ignores
  // ASCII case, so "abc" and "ABC" count as equal.
  std::stable_sort(FRecords.begin(), FRecords.end(), [](const std::string& a, const std::string& b) {
    return detail::CompareRecords(a, b) < 0;
  });
}

// A binary search, valid only while FRecords is sorted by CompareRecords.
std::vector<std::string>::const_iterator TQuillstackTable::LowerBound(const std::string& text) const {
  return std::lower_bound(FRecords.begin(), FRecords.end(), text,
                          [](const std::string& a, const std::string& b) {
                            return detail::CompareRecords(a, b) < 0;
                          });
}

std::uint32_t TQuillstackTable::SortedIndexOf(const std::string& text) const {
  const auto it = LowerBound(text);
  // RecordCount() means not found, since no stored record has that index.
  if (it == FRecords.end() || detail::CompareRecords(*it, text) != 0) return RecordCount();
  return static_cast<std::uint32_t>(it - FRecords.begin());
}

// Clearing the pool frees every owned block at once without a Release per record; RebuildLayout on
// an empty order sets FRecordLength to 0.
void TQuillstackTable::ClearContent() {
  FRecords.clear();
  FSelectionText.clear();
  FRawData->Clear();
  FFields.clear();
  FFieldOrder.clear();
  FRawFieldCount = 0;
  RebuildLayout();
}

// --- fields and values ---------------------------------------------------------

void TQuillstackTable::AddField(const std::string& Name, std::uint8_t Type) {
  // The new field goes at the end of the field order, and every stored record and the current
  // record get its default slot appended.
  Guard("AddField", [&] {
    for (const TQSField& field : FFields) {
      if (field.Name == Name) {
        // A name already used is reported instead of thrown and leaves the table unchanged.
        Report("AddField", detail::NameAlreadyUsed(Name));
        return;
      }
    }
    // The file holds the field count, each type code and each name length in one byte, which sets
    // these three limits.
    if (Type >= kFieldTypeCount) {
      throw TQSFailure("field type " + std::to_string(Type) + " is not one of 0 to 8");
    }
    if (FFields.size() >= 255) throw TQSFailure("a table holds at most 255 fields");
    if (Name.size() > 255) throw TQSFailure("field names are at most 255 bytes");
    const auto shape = detail::ShapeField(Name, static_cast<TQSFieldType>(Type));

    TQSField field;
    field.Name = shape.name;
    field.FieldType = static_cast<TQSFieldType>(Type);
    field.Width = shape.width;
    // Built before push_back moves field away; every record gets the same tail, so the new field
    // holds its default until set.
    const std::string tail = detail::DefaultText(field) + kSeparator;
    FFields.push_back(std::move(field));
    FFieldOrder.push_back(static_cast<std::uint8_t>(FFields.size() - 1));
    if (Type == qftRawData) ++FRawFieldCount;
    RebuildLayout();
    for (std::string& record : FRecords) record += tail;
    FSelectionText += tail;
    SortRecords();
  });
}

void TQuillstackTable::New() {
  Guard("New", [&] { DoNew(); });
}

// A table without fields gets the before-event only. Setting FRecNo to RecordCount() marks the
// current record as new, which Post reads as an insert.
void TQuillstackTable::DoNew() {
  Fire(qsBeforeNew);
  if (FFields.empty()) return;
  PutSelection(BlankRecord());
  FRecNo = RecordCount();
  FEof = true;
  Fire(qsAfterNew);
}

void TQuillstackTable::SetField(const std::string& Name, const TQSValue& Value) {
  Guard("SetField", [&] {
    if (FFields.empty()) return;
    // A text holding the 0xFF separator would shift every later slot, so it is refused before the
    // name is looked up.
    if (HoldsSeparator(Value)) {
      Report("SetField", detail::kFieldSeparatorFound);
      return;
    }
    const int position = LocateField(Name);
    if (position < 0) {
      Report("SetField", detail::UnknowField(Name));
      return;
    }
    SetFieldAt(position, Value);
  });
}

// Only text values are checked, as EncodeValue turns every other kind into digits or T/F.
bool TQuillstackTable::HoldsSeparator(const TQSValue& value) {
  return value.Kind() == TQSValueKind::Text && value.AsText().find(kSeparator) != std::string::npos;
}

// SetField for a located field: encodes by type and replaces the value text.
void TQuillstackTable::SetFieldAt(int position, const TQSValue& value) {
  const TQSField& field = FieldAt(position);
  // RawData fields are left alone here; their slot changes only through SetFieldRawData.
  if (field.FieldType == qftRawData) return;
  if (HoldsSeparator(value)) {
    Report("SetField", detail::kFieldSeparatorFound);
    return;
  }
  std::string text;
  // A value that does not convert is reported as an incompatible value rather than as an Unknow
  // Error.
  try {
    text = detail::EncodeValue(field, value);
  } catch (const TQSConversionError&) {
    Report("SetField", detail::IncompatibleValue(field.Name));
    return;
  }
  PutValue(position, text);
}

// Reads the current record, unposted edits included; Value is left as it was when there are no
// fields or the name is unknown.
void TQuillstackTable::GetField(const std::string& Name, TQSValue& Value) {
  Guard("GetField", [&] {
    if (FFields.empty()) return;
    const int position = LocateField(Name);
    if (position < 0) {
      Report("GetField", detail::UnknowField(Name));
      return;
    }
    Value = ReadValue(FSelectionText, position);
  });
}

// An unknown name is reported under unknownSection and a field of another type under section; both
// give -1.
int TQuillstackTable::LocateRawField(const std::string& name, const char* section,
                                     const char* unknownSection) {
  const int position = LocateField(name);
  if (position < 0) {
    Report(unknownSection, detail::UnknowField(name));
  } else if (FieldAt(position).FieldType != qftRawData) {
    Report(section, detail::MustBeRawData(name));
    return -1;
  }
  return position;
}

void TQuillstackTable::SetFieldRawData(const std::string& Name, void* Data, bool Owned, std::int32_t Size) {
  Guard("SetFieldRawData", [&] {
    if (FFields.empty()) return;
    const int position = LocateRawField(Name, "SetFieldRawData", detail::kSetFieldRawDataUnknownSection);
    if (position < 0) return;
    if (Size < 0) throw TQSFailure("negative block size " + std::to_string(Size));
    std::shared_ptr<void> block;
    // Only an owned block the pool does not yet hold is wrapped, with std::free as its deleter, so
    // Data must then come from malloc; an address already held just gains a reference through
    // PutValue.
    if (Owned && Data && !FRawData->Holds(reinterpret_cast<std::uintptr_t>(Data))) {
      block = std::shared_ptr<void>(Data, std::free);
    }
    SetRawData(position, Data, std::move(block), Owned, static_cast<std::uint32_t>(Size));
  });
}

void TQuillstackTable::SetRawData(int position, void* address, std::shared_ptr<void> newBlock, bool owned,
                                  std::uint32_t size) {
  const std::string descriptor =
      detail::FormatRawDescriptor({size, reinterpret_cast<std::uintptr_t>(address), owned});
  // Add leaves the block at zero references; PutValue retains it at once, as its descriptor is
  // owned and nonzero.
  if (newBlock) FRawData->Add(std::move(newBlock), size);
  PutValue(position, descriptor);
}

// Gives the descriptor's address whether owned or not, or nullptr when the field is missing or not
// RawData.
void* TQuillstackTable::GetFieldRawData(const std::string& Name) {
  void* address = nullptr;
  Guard("GetFieldRawData", [&] {
    if (FFields.empty()) return;
    const int position = LocateRawField(Name, "GetFieldRawData", "GetFieldRawData");
    if (position < 0) return;
    const auto descriptor = detail::ParseRawDescriptor(ValueText(FSelectionText, position));
    address = reinterpret_cast<void*>(descriptor.address);
  });
  return address;
}

std::int32_t TQuillstackTable::GetRawDataSize(const std::string& Name) {
  std::int32_t size = 0;
  Guard("GetRawDataSize", [&] {
    if (FFields.empty()) return;
    const int position = LocateRawField(Name, "GetRawDataSize", "GetRawDataSize");
    if (position < 0) return;
    // The size comes from the descriptor text in the current record, not from the pool.
    size = static_cast<std::int32_t>(detail::ParseRawDescriptor(ValueText(FSelectionText, position)).size);
  });
  return size;
}

// --- moving, searching, storing ------------------------------------------------

void TQuillstackTable::Point(std::uint32_t Index) {
  Guard("Point", [&] { DoPoint(Index); });
}

// Goes through Point, so the clamp to FRangeFirst applies as well.
void TQuillstackTable::First() { Point(0); }

void TQuillstackTable::NotifyScroll() {
  // Calls the listener only while LinksActive is set, always with true.
  if (OnScrollNotify && LinksActive) OnScrollNotify(true);
}

// Clamps index into FRangeFirst..FRangeLast: with 3 records and a range of 0 to 2, Point(7) lands
// on record 2 and sets FEof. A target equal to RecordCount() starts a new record instead.
void TQuillstackTable::DoPoint(std::uint32_t index) {
  FEmpty = false;
  if (FFields.empty()) {
    FEof = true;
    return;
  }
  // With no stored records the current record becomes a blank new one, and neither scroll event
  // fires.
  if (FRecords.empty()) {
    FEmpty = true;
    DoNew();
    NotifyScroll();
    return;
  }
  Fire(qsBeforeScroll);
  std::uint32_t target;
  if (index > FRangeLast) {
    target = FRangeLast;
    FEof = true;
  } else {
    target = std::max(index, FRangeFirst);
    FEof = false;
  }
  if (target == RecordCount()) {
    DoNew();
    FEmpty = true;
  } else if (target > RecordCount()) {
    throw TQSFailure("record " + std::to_string(target) + " is beyond the last record");
  } else {
    // Copying the stored text into the current record drops any unposted edits.
    PutSelection(FRecords[target]);
    FRecNo = target;
  }
  Fire(qsAfterScroll);
  NotifyScroll();
}

// Gives RecordCount() when nothing matches, when a name is unknown, or when FromIndex lies outside
// the selection range.
std::uint32_t TQuillstackTable::Find(const std::string& FieldName, const std::string& Text,
                                     std::uint32_t FromIndex) {
  std::uint32_t result = RecordCount();
  Guard("Find", [&] {
    if (FFields.empty() || FEmpty || FRecords.empty() || FromIndex < FRangeFirst || FromIndex > FRangeLast) return;
    const int position = LocateField(FieldName);
    if (position < 0) {
      Report("GetField", detail::UnknowField(FieldName));
      return;
    }
    // A text field's value is compared in place rather than decoded record
    // by record.
    const bool text = FieldAt(position).FieldType == qftText;
    for (std::uint32_t i = FromIndex; i <= FRangeLast; ++i) {
      if (i >= RecordCount()) throw TQSFailure("record " + std::to_string(i) + " is beyond the last record");
      // Text fields compare their slot in place, ignoring ASCII case and trailing spaces; other
      // types compare the AsText form of their decoded value.
      const bool equal = text ? detail::TextValueEquals(ValueText(FRecords[i], position), Text)
                              : detail::EqualsIgnoringAsciiCase(ReadValue(FRecords[i], position).AsText(), Text);
      if (equal) {
        result = i;
        break;
      }
    }
    // The search leaves the stored current record in FSelection, so unposted
    // edits are dropped; a new record has no stored record to go back to.
    if (FRecNo >= RecordCount()) throw TQSFailure("the current record is new and was never posted");
    PutSelection(FRecords[FRecNo]);
  });
  return result;
}

// A new record is inserted at its sorted place unless an equal one, ignoring ASCII case, is
// already stored; then nothing is added and that record becomes current. A stored record is
// replaced and the list sorted again.
void TQuillstackTable::Post() {
  Guard("Post", [&] {
    Fire(qsBeforePost);
    if (FFields.empty()) return;
    std::size_t values = 0;
    // Counts the slots that begin with a byte other than the separator: "T\xFF123\xFF" gives 2.
    // Every slot is at least one byte and never holds 0xFF, so a well-formed record has one per
    // field.
    for (std::size_t i = 0; i < FSelectionText.size(); ++i) {
      if (FSelectionText[i] != kSeparator && (i == 0 || FSelectionText[i - 1] == kSeparator)) ++values;
    }
    if (values != FFields.size()) {
      Report("Post", detail::kInvalidSelection);
      return;
    }
    std::uint32_t index;
    if (FRecNo == RecordCount()) {
      const auto at = LowerBound(FSelectionText);
      index = static_cast<std::uint32_t>(at - FRecords.cbegin());
      if (at == FRecords.cend() || detail::CompareRecords(*at, FSelectionText) != 0) {
        Retain(FSelectionText);
        // The stored copy holds its own references, separate from those of the current record.
        FRecords.insert(at, FSelectionText);
      }
    } else {
      if (FRecNo > RecordCount()) throw TQSFailure("record " + std::to_string(FRecNo) + " does not exist");
      ReplaceRecord(FRecNo, FSelectionText);
      // Replacing can break the order, so the list is sorted and the record found again by its
      // text; with case-insensitive duplicates stored, the first of them is found.
      SortRecords();
      index = SortedIndexOf(FSelectionText);
    }
    DoMasterWarn(false);
    DoPoint(index);
    Fire(qsAfterPost);
  });
}

// --- field order ----------------------------------------------------------------

void TQuillstackTable::SetOrder(const std::vector<std::string>& FieldNames, bool Reposition) {
  // The names given come first, in the order given, and the other fields follow in their present
  // order: A,B,C,D with {C,A} becomes C,A,B,D.
  Guard("SetOrder", [&] {
    if (FFields.empty()) return;
    // Every name is resolved before duplicates are looked for, so an unknown
    // name is reported even when another name is given twice.
    std::vector<std::uint8_t> order;
    for (const std::string& name : FieldNames) {
      // Looked up in FFields, so order collects field indexes, as FFieldOrder holds.
      const auto it = std::find_if(FFields.begin(), FFields.end(),
                                   [&](const TQSField& field) { return field.Name == name; });
      if (it == FFields.end()) {
        Report("SetOrder", detail::UnknowField(name));
        return;
      }
      order.push_back(static_cast<std::uint8_t>(it - FFields.begin()));
    }
    for (auto named = order.begin(); named != order.end(); ++named) {
      // Searching only before named reports any repeat; an empty list leaves the present order as
      // it is.
      if (std::find(order.begin(), named, *named) != named) {
        Report("SetOrder", detail::kFieldDuplicated);
        return;
      }
    }
    for (const std::uint8_t index : FFieldOrder) {
      if (std::find(order.begin(), order.end(), index) == order.end()) order.push_back(index);
    }
    Reorder(order);
    if (Reposition) {
      DoMasterWarn(false);
      // When no stored record equals the current text, SortedIndexOf gives RecordCount(), and
      // DoPoint clamps from there.
      DoPoint(SortedIndexOf(FSelectionText));
    }
  });
}

// Cuts every record text into its values by the old order and joins them again
// in the new one, then sorts. Descriptors move with their values, so no block
// reference changes.
void TQuillstackTable::Reorder(const std::vector<std::uint8_t>& order) {
  // Old positions are taken before FFieldOrder and the offsets change, since ValueText reads the
  // layout they describe.
  std::vector<int> oldPosition(FFields.size());
  for (std::size_t index = 0; index < FFields.size(); ++index) oldPosition[index] = PositionOf(index);
  auto rewrite = [&](std::string& record) {
    std::string out;
    out.reserve(record.size());
    for (const std::uint8_t index : order) {
      out += ValueText(record, oldPosition[index]);
      out += kSeparator;
    }
    record = std::move(out);
  };
  for (std::string& record : FRecords) rewrite(record);
  // The current record is rewritten as well, so its slots match the layout RebuildLayout sets
  // next.
  rewrite(FSelectionText);
  FFieldOrder = order;
  RebuildLayout();
  // The first slot in the new order now decides the order, so the records are sorted again.
  SortRecords();
}

}  // namespace pp::qs
