#include "pp/assets/data_file_writer.h"

#include <algorithm>
#include <map>

#include "pp/assets/asset_entry.h"
#include "pp/assets/asset_names.h"
#include "pp/assets/data_file_schema.h"
#include "quillstack/quillstack.h"

namespace pp::assets {
namespace {

// A key must read back exactly from the name field and be found again.
void CheckKey(const std::string& fileName, const std::string& key) {
  auto refuse = [&](const std::string& why) {
    throw AssetError("cannot store \"" + fileName + "\": " + why);
  };
  if (key.empty()) refuse("it has no name before its first \".\"");
  if (key.size() > kFileNameWidth) {
    refuse("its name before the first \".\" is longer than " + std::to_string(kFileNameWidth) + " bytes");
  }
  if (key.back() == ' ') refuse("its name before the first \".\" ends in a space");
  if (key.find('\xFF') != std::string::npos) refuse("its name holds the byte 0xFF");
}

}  // namespace

void WriteGameDataFile(const std::vector<AssetSource>& files, const std::string& path) {
  // Keyed without case, as lookups match; the map also gives a stable order.
  std::map<std::string, const AssetSource*> byKey;
  for (const AssetSource& file : files) {
    const std::string key = AssetKey(file.fileName);
    CheckKey(file.fileName, key);
    const auto [it, added] = byKey.emplace(UpperAscii(key), &file);
    if (!added) {
      const auto [first, second] = std::minmax(it->second->fileName, file.fileName);
      throw AssetError("\"" + first + "\" and \"" + second + "\" share the name \"" + key + "\"");
    }
  }

  qs::TQuillstack db;
  std::string firstReport;
  db.OnError = [&](qs::TQuillstack&, qs::TQuillstackTable* table, const std::string& section,
                   const std::string& msg) {
    if (firstReport.empty()) firstReport = (table ? table->Name() : "<DATABASE>") + ":" + section + ":" + msg;
  };
  qs::TQuillstackTable* table = db.CreateTable(kDataTableName);
  table->AddField(kFileNameDeclared, qs::qftText);
  table->AddField(kFileDataField, qs::qftRawData);
  // The entries are the table's raw data, not owned by it: they live here
  // until Save has written them.
  std::vector<std::vector<std::uint8_t>> entries;
  entries.reserve(byKey.size());
  for (const auto& [upper, file] : byKey) {
    entries.push_back(EncodeAssetEntry(file->bytes));
    table->New();
    table->SetField(kFileNameField, AssetKey(file->fileName));
    table->SetFieldRawData(kFileDataField, entries.back().data(), false,
                           static_cast<std::int32_t>(entries.back().size()));
    table->Post();
  }
  db.Save(path);
  if (!firstReport.empty()) throw AssetError("cannot write " + path + ": " + firstReport);
}

}  // namespace pp::assets
