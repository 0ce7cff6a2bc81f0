// qstool pack and unpack: a folder of asset files to a game data file and back.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>

#include "pp/assets/asset_entry.h"
#include "pp/assets/data_file_schema.h"
#include "pp/assets/data_file_writer.h"
#include "pp/qstool/qstool.h"

namespace pp::qstool {
namespace fs = std::filesystem;
namespace {

// Opening at the end lets tellg report the size, and the stream then seeks back to the start to
// read everything.
std::vector<std::uint8_t> ReadWholeFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  // A failed open gives -1 here, and the vector below is then empty.
  const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : -1;
  std::vector<std::uint8_t> bytes(size > 0 ? static_cast<std::size_t>(size) : 0);
  in.seekg(0);
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // This fails if the file could not be opened or gave fewer bytes than its size. An empty file
  // reads nothing and is returned as an empty vector.
  if (size < 0 || !in) throw ToolError("cannot read " + path.string());
  return bytes;
}

// An entry's name becomes a file name in DIR: it must not reach outside it.
void CheckSafeName(const std::string& name) {
  // The separator set is built with an explicit length of 3 so that it includes the NUL character;
  // a plain C string would stop before it.
  const bool unsafe = name.empty() || name == "." || name == ".." ||
                      name.find_first_of(std::string("/\\\0", 3)) != std::string::npos;
  if (unsafe) throw ToolError("entry name \"" + name + "\" cannot be used as a file name");
}

struct UnpackedAsset {
  std::string fileName;
  std::vector<std::uint8_t> bytes;
};

// Every asset of the data file's first table, inflated and named.
std::vector<UnpackedAsset> ReadAssets(const std::string& file) {
  const auto db = LoadOrFail(file);
  // Only the first table is read; any other tables are ignored.
  if (db->Tables().empty()) throw ToolError(file + " holds no table");
  qs::TQuillstackTable& table = *db->Tables()[0];
  // A field counts only if both its name and its type match.
  const auto has = [&](const char* name, qs::TQSFieldType type) {
    return std::ranges::any_of(table.Fields(), [&](const qs::TQSField& f) { return f.Name == name && f.FieldType == type; });
  };
  if (!has(assets::kFileNameField, qs::qftText) || !has(assets::kFileDataField, qs::qftRawData)) {
    throw ToolError(file + " is not a data file: its first table has no " + assets::kFileNameField + " text and " +
                     assets::kFileDataField + " raw data fields");
  }
  table.MasterWarn(false);
  std::vector<UnpackedAsset> assets;
  std::set<std::string> names;
  // Point selects record i, and the field reads that follow take their values from it.
  for (std::uint32_t i = 0; i < table.RecordCount(); ++i) {
    table.Point(i);
    qs::TQSValue name;
    table.GetField(assets::kFileNameField, name);
    const std::string stem = name.AsText();
    CheckSafeName(stem);
    const auto* data = static_cast<const std::uint8_t*>(table.GetFieldRawData(assets::kFileDataField));
    const std::int32_t size = table.GetRawDataSize(assets::kFileDataField);
    std::vector<std::uint8_t> bytes;
    try {
      // A null data pointer gives an empty span whatever the stored size. A decoding error is
      // rethrown with the entry's name attached.
      bytes = assets::DecodeAssetEntry({data, data ? static_cast<std::size_t>(size) : 0});
    } catch (const assets::AssetError& error) {
      throw ToolError("entry \"" + stem + "\": " + error.what());
    }
    // The extension comes from the content, so an unrecognised asset keeps its bare name.
    std::string fileName = stem + ExtensionFor(bytes);
    // For example, an entry "a.bmp" whose content shows no kind and an entry "a" holding a bitmap
    // would both become "a.bmp".
    if (!names.insert(fileName).second) throw ToolError("two entries unpack to " + fileName);
    assets.push_back({std::move(fileName), std::move(bytes)});
  }
  return assets;
}

}  // namespace

void Unpack(const std::string& file, const std::string& dir, std::ostream& out) {
  // Everything is read and checked before the first file is written.
  const auto assets = ReadAssets(file);
  std::error_code error;
  // A failure to create the folder is not thrown here; the is_directory check on the next line
  // decides.
  fs::create_directories(dir, error);
  if (!fs::is_directory(dir)) throw ToolError("cannot create the folder " + dir);
  for (const UnpackedAsset& asset : assets) {
    const fs::path path = fs::path(dir) / asset.fileName;
    // symlink_status does not follow links, so even a dangling link at that path counts as
    // existing.
    if (fs::exists(fs::symlink_status(path))) throw ToolError(path.string() + " already exists; nothing is overwritten");
  }
  for (const UnpackedAsset& asset : assets) {
    const fs::path path = fs::path(dir) / asset.fileName;
    std::ofstream outFile(path, std::ios::binary);
    outFile.write(reinterpret_cast<const char*>(asset.bytes.data()), static_cast<std::streamsize>(asset.bytes.size()));
    // The stream is closed before its state is checked, so a failure while flushing is caught as
    // well.
    outFile.close();
    if (!outFile) throw ToolError("cannot write " + path.string());
  }
  out << "unpacked " << assets.size() << " asset" << (assets.size() == 1 ? "" : "s") << " into " << dir << "\n";
}

void Pack(const std::string& dir, const std::string& file, std::ostream& out) {
  if (!fs::is_directory(dir)) throw ToolError(dir + " is not a folder");
  std::vector<assets::AssetSource> sources;
  // Sources are collected in the order the directory iterator yields them, and that order is not
  // specified.
  for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
    // A subfolder or any non-regular entry stops the whole pack; nothing is skipped.
    if (!entry.is_regular_file()) throw ToolError(entry.path().string() + " is not a regular file");
    sources.push_back({entry.path().filename().string(), ReadWholeFile(entry.path())});
  }
  try {
    assets::WriteGameDataFile(sources, file);
  } catch (const assets::AssetError& error) {
    // The writer's errors become ToolError, so callers handle a single error type.
    throw ToolError(error.what());
  }
  out << "packed " << sources.size() << " file" << (sources.size() == 1 ? "" : "s") << " into " << file << "\n";
}

}  // namespace pp::qstool
