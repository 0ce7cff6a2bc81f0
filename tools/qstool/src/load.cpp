/*
 * Loads a Quillstack file and gathers every OnError report from Load into one ToolError, so
 * callers get either a loaded database or an exception.
 */
#include "pp/qstool/qstool.h"

namespace pp::qstool {

std::unique_ptr<qs::TQuillstack> LoadOrFail(const std::string& file) {
  auto db = std::make_unique<qs::TQuillstack>();
  std::string reports;
  db->OnError = [&](qs::TQuillstack&, qs::TQuillstackTable* table, const std::string& section,
                    const std::string& msg) {
    reports += "\n  " + (table ? table->Name() : std::string("<DATABASE>")) + ":" + section + ":" + msg;
  };
  db->Load(file);
  if (!reports.empty()) throw ToolError("cannot read " + file + ":" + reports);
  // The handler captures the local reports by reference, so it is cleared before reports goes out
  // of scope.
  db->OnError = nullptr;
  return db;
}

}  // namespace pp::qstool
