// TQuillstack: the table list, the script lines, and the reporting of
// failures and events for the component and all its tables. Load and Save
// live in database_file.cpp.
#include "quillstack/quillstack.h"

#include "failure.h"
#include "table_block.h"

namespace pp::qs {

TQuillstack::TQuillstack() = default;
TQuillstack::~TQuillstack() = default;

void TQuillstack::Guard(const char* section, const std::function<void()>& body) {
  detail::RunOperation(FOperationDepth, FLastError, body,
                       [&](const std::string& msg) { ReportError(nullptr, section, msg); });
}

void TQuillstack::ReportError(TQuillstackTable* table, const std::string& section, const std::string& msg) {
  const std::string text = (table ? table->Name() : std::string(detail::kDatabaseReportName)) + ":" + section + ":" + msg;
  if (OnError) {
    OnError(*this, table, section, msg);
  } else {
    ShowMessageBox(text);
  }
  FLastError = text;
}

void TQuillstack::DispatchEvent(TQuillstackTable& table, TQSEvent event) {
  if (EventsEnabled && OnEvent) OnEvent(*this, table, event);
}

void TQuillstack::SetScript(const std::vector<std::string>& Value) {
  Guard("SetScript", [&] { FScript = Value; });
}

TQuillstackTable* TQuillstack::CreateTable(const std::string& Name) {
  TQuillstackTable* table = nullptr;
  Guard("CreateTable", [&] { table = DoCreateTable(Name); });
  return table;
}

TQuillstackTable* TQuillstack::DoCreateTable(const std::string& name) {
  if (name.empty()) {
    ReportError(nullptr, "CreateTable", detail::kNoNameGiven);
    return nullptr;
  }
  for (const auto& table : FTables) {
    if (table->Name() == name) return table.get();
  }
  // Files hold a table name's length in one byte.
  if (name.size() > 255) throw detail::TQSFailure("table names are at most 255 bytes");
  const int index = static_cast<int>(FTables.size());
  FTables.push_back(std::unique_ptr<TQuillstackTable>(new TQuillstackTable(name, this, index)));
  return FTables.back().get();
}

}  // namespace pp::qs
