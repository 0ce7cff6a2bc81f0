// TQuillstack: the record-store component. It owns an ordered list of tables,
// loads and saves them as one database file, and is the one place where the
// failures and events of all its tables reach the program.
//
// Typical use (the settings dialog):
//   pp::qs::ScrambleOn = true;
//   pp::qs::TQuillstack db;
//   db.Load("config.dts");
//   pp::qs::TQSValue v;
//   db.Tables()[0]->GetField("Language", v);
//
// Reports of the component itself read "<DATABASE>:section:message", those of
// a table "TableName:section:message". With no OnError set they go to the
// message box (message_box.h). No operation throws.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "quillstack/event.h"
#include "quillstack/field.h"
#include "quillstack/file_keys.h"
#include "quillstack/message_box.h"
#include "quillstack/scramble.h"
#include "quillstack/table.h"
#include "quillstack/value.h"

namespace pp::qs {
namespace detail {
class TByteSource;
}

class TQuillstack {
 public:
  // Table is null for reports of the component itself.
  using TQSOnError = std::function<void(TQuillstack& quillstack, TQuillstackTable* table,
                                        const std::string& section, const std::string& msg)>;
  using TQSOnTableEvent =
      std::function<void(TQuillstack& quillstack, TQuillstackTable& table, TQSEvent event)>;

  TQuillstack();
  ~TQuillstack();
  TQuillstack(const TQuillstack&) = delete;
  TQuillstack& operator=(const TQuillstack&) = delete;

  // The table of that name (case counts), created when there is none; null
  // with a report when Name is empty.
  TQuillstackTable* CreateTable(const std::string& Name);

  // Replaces every table by the content of a database file or a table file.
  void Load(const std::string& FileName);
  // The same from a file image already in memory; FileName names the table
  // when the image is a table file.
  void LoadFromMemory(std::span<const std::uint8_t> Bytes, const std::string& FileName);
  // Writes every table as one database file. The old file is replaced only
  // once the new one is completely on disk.
  void Save(const std::string& FileName);

  const std::vector<std::string>& Script() const { return FScript; }
  void SetScript(const std::vector<std::string>& Value);

  const std::vector<std::unique_ptr<TQuillstackTable>>& Tables() const { return FTables; }
  const std::string& LastError() const { return FLastError; }

  TQSOnError OnError;
  TQSOnTableEvent OnEvent;
  bool EventsEnabled = true;

 private:
  friend class TQuillstackTable;

  // Runs one operation: the outermost one clears LastError, and a failure
  // raised inside is reported under section as "Unknow Error".
  void Guard(const char* section, const std::function<void()>& body);
  void ReportError(TQuillstackTable* table, const std::string& section, const std::string& msg);
  void DispatchEvent(TQuillstackTable& table, TQSEvent event);
  TQuillstackTable* DoCreateTable(const std::string& name);
  void LoadFrom(detail::TByteSource& source, const std::string& fileName);
  void LoadDatabase(detail::TByteSource& source);
  void LoadTableFile(detail::TByteSource& source, const std::string& fileName);
  static std::shared_ptr<TQuillstackTable::TBlock> ReadBlock(detail::TByteSource& source);

  std::vector<std::string> FScript;
  std::vector<std::unique_ptr<TQuillstackTable>> FTables;
  std::string FLastError;
  int FOperationDepth = 0;
};

}  // namespace pp::qs
