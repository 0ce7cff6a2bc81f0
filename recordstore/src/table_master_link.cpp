// TQuillstackTable's master link: which fields link to a master table's
// fields, and the selection range the master's current record narrows the
// table to.
#include <algorithm>

#include "quillstack/quillstack.h"

namespace pp::qs {

void TQuillstackTable::SetFieldLink(std::size_t fieldIndex, std::string masterField, bool linked) {
  TQSField& field = FFields.at(fieldIndex);
  field.MasterField = std::move(masterField);
  field.Linked = linked;
}

void TQuillstackTable::MasterWarn(bool Reposition) {
  Guard("MasterWarn", [&] { DoMasterWarn(Reposition); });
}

void TQuillstackTable::DoMasterWarn(bool reposition) {
  FEmpty = false;
  FRangeFirst = 0;
  if (FRecords.empty()) {
    FRangeLast = 0;
    FEmpty = true;
  } else {
    FRangeLast = RecordCount() - 1;
  }
  // Only integer fields link.
  for (TQSField& field : FFields) {
    if (field.FieldType == qftBoolean || field.FieldType == qftText || field.FieldType == qftRawData) {
      field.MasterField.clear();
      field.Linked = false;
    }
  }
  const bool anyLinked = std::any_of(FFields.begin(), FFields.end(), [](const TQSField& f) { return f.Linked; });
  if (FMaster && anyLinked) {
    for (TQSField& field : FFields) {
      if (!field.Linked) continue;
      const auto& masterFields = FMaster->Fields();
      const bool known = std::any_of(masterFields.begin(), masterFields.end(),
                                     [&](const TQSField& m) { return m.Name == field.MasterField; });
      if (!known) {
        field.MasterField.clear();
        field.Linked = false;
      }
    }
    if (FMaster->Fields().empty() || FMaster->Empty()) {
      FRangeFirst = FRangeLast = RecordCount();
      DoNew();
      FEmpty = true;
    } else if (!FRecords.empty()) {
      NarrowRangeToMaster(reposition);
      return;
    }
  }
  if (LinksActive) {
    Fire(qsMasterChange);
    if (reposition && OnRangeNotify) OnRangeNotify(true);
  }
}

// The range becomes the run of records from the first whose linked fields all
// equal the master's current values, up to the first record in which a linked
// value is greater than the master's.
void TQuillstackTable::NarrowRangeToMaster(bool reposition) {
  struct TLink {
    int position;
    TQSValue masterValue;
  };
  std::vector<TLink> links;
  for (std::size_t index = 0; index < FFields.size(); ++index) {
    if (!FFields[index].Linked) continue;
    TQSValue masterValue;
    FMaster->GetField(FFields[index].MasterField, masterValue);
    links.push_back({PositionOf(index), masterValue});
  }
  auto matches = [&](const std::string& record) {
    return std::all_of(links.begin(), links.end(), [&](const TLink& link) {
      return CompareAsNumbers(ReadValue(record, link.position), link.masterValue) == 0;
    });
  };
  auto beyond = [&](const std::string& record) {
    return std::any_of(links.begin(), links.end(), [&](const TLink& link) {
      return CompareAsNumbers(ReadValue(record, link.position), link.masterValue) > 0;
    });
  };
  const auto first = std::find_if(FRecords.begin(), FRecords.end(), matches);
  if (first == FRecords.end()) {
    FRangeFirst = FRangeLast = RecordCount();
  } else {
    FRangeFirst = static_cast<std::uint32_t>(first - FRecords.begin());
    const auto stop = std::find_if(first, FRecords.end(), beyond);
    FRangeLast = static_cast<std::uint32_t>(stop - FRecords.begin()) - 1;
  }
  if (LinksActive) {
    if (reposition) DoPoint(FRangeFirst);
    Fire(qsMasterChange);
    if (reposition && OnRangeNotify) OnRangeNotify(true);
  }
}

}  // namespace pp::qs
