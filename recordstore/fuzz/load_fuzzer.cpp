// Feeds arbitrary bytes to Load, then drives every table that came out of
// them through the operations a reader uses and writes it back (Apply) and
// reads that again (Open). Reports are expected; crashes, sanitizer findings
// and leaks are not.
#include <cstddef>
#include <cstdint>

#include "quillstack/quillstack.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace pp::qs;
  TQuillstack db;
  db.OnError = [](TQuillstack&, TQuillstackTable*, const std::string&, const std::string&) {};
  db.LoadFromMemory({data, size}, "fuzz.dts");
  for (const auto& table : db.Tables()) {
    table->MasterWarn(true);
    for (std::uint32_t i = 0; i < table->RecordCount() && i < 4; ++i) {
      table->Point(i);
      for (const TQSField& field : table->Fields()) {
        TQSValue value;
        table->GetField(field.Name, value);
        if (field.FieldType == qftRawData) {
          const auto* bytes = static_cast<const volatile std::uint8_t*>(table->GetFieldRawData(field.Name));
          const std::int32_t length = table->GetRawDataSize(field.Name);
          if (bytes && length > 0) (void)bytes[length - 1];  // the block is really that long
        }
      }
    }
    if (!table->Fields().empty()) table->Find(table->Fields()[0].Name, "music", 0);
    table->Apply();
    table->Open();
  }
  return 0;
}
