/*
 * Each reader installs a handler that counts reports and names its file; the destructor puts back
 * the nameless handler, so readers must not nest.
 */
#include "record_store_reports.h"

#include "error_box.h"
#include "quillstack/message_box.h"

namespace pp::program {

RecordStoreReports::RecordStoreReports(std::string fileName) : fileName_(std::move(fileName)) {
  qs::SetMessageBoxHandler([this](const std::string& text) {
    ++count_;
    ShowErrorBox(fileName_ + ": " + text);
  });
}

RecordStoreReports::~RecordStoreReports() { InstallUnnamed(); }

void RecordStoreReports::InstallUnnamed() {
  qs::SetMessageBoxHandler([](const std::string& text) { ShowErrorBox(text); });
}

}  // namespace pp::program
