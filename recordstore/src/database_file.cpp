// TQuillstack::Load and Save: database files and table files (the layout is
// in file_format.h).
#include <filesystem>

#include "atomic_file.h"
#include "byte_reader.h"
#include "byte_source.h"
#include "failure.h"
#include "file_format.h"
#include "quillstack/file_name.h"
#include "quillstack/quillstack.h"
#include "table_block.h"
#include "temporary_files.h"

namespace pp::qs {

using detail::TQSFailure;

void TQuillstack::Load(const std::string& FileName) {
  Guard("Load", [&] {
    detail::RemoveStaleTemporaryFiles(FileName);
    std::error_code error;
    if (!std::filesystem::exists(PathOfFileName(FileName), error)) {
      ReportError(nullptr, "Load", detail::kFileNotFound);
      return;
    }
    detail::TFileSource source(FileName);
    LoadFrom(source, FileName);
  });
}

void TQuillstack::LoadFromMemory(std::span<const std::uint8_t> Bytes, const std::string& FileName) {
  Guard("Load", [&] {
    detail::TMemorySource source(Bytes);
    LoadFrom(source, FileName);
  });
}

void TQuillstack::LoadFrom(detail::TByteSource& source, const std::string& fileName) {
  if (Unscramble(source.ReadUpTo(detail::kDatabaseHeader.size()), HeaderKeyBytes()) ==
      detail::kDatabaseHeader) {
    LoadDatabase(source);
    return;
  }
  source.Seek(4);
  if (Unscramble(source.ReadUpTo(detail::kTableHeader.size()), HeaderKeyBytes()) == detail::kTableHeader) {
    source.Seek(0);
    LoadTableFile(source, fileName);
    return;
  }
  ReportError(nullptr, "Open", detail::kNotADatabaseOrTableFile);
}

void TQuillstack::LoadDatabase(detail::TByteSource& source) {
  FTables.clear();
  const std::int32_t count = source.ReadI32("table count");
  // Each name takes at least its length byte.
  if (count < 0 || static_cast<std::uint64_t>(count) > source.Remaining()) {
    throw TQSFailure("table count " + std::to_string(count) + " does not fit in the file");
  }
  for (std::int32_t i = 0; i < count; ++i) {
    std::string name(source.ReadU8("table name length"), '\0');
    source.Read(name.data(), name.size(), "table name");
    DoCreateTable(name);
  }
  // A name given twice made one table, which takes the first of its blocks;
  // blocks beyond the last distinct table are not read.
  for (const auto& table : FTables) {
    table->FBlock = ReadBlock(source);
    table->Open();
  }
}

void TQuillstack::LoadTableFile(detail::TByteSource& source, const std::string& fileName) {
  FTables.clear();
  TQuillstackTable* table = DoCreateTable(FileNameOfPath(PathOfFileName(fileName).filename()));
  if (!table) return;
  table->FBlock = ReadBlock(source);
  table->Open();
}

// One table block at the current position: its length, then the rest.
std::shared_ptr<TQuillstackTable::TBlock> TQuillstack::ReadBlock(detail::TByteSource& source) {
  const std::uint64_t start = source.Position();
  const std::int32_t length = source.ReadI32("table block length");
  if (length < 4 || static_cast<std::uint64_t>(length) > source.Size() - start) {
    throw TQSFailure("table block at offset " + std::to_string(start) + " declares " +
                     std::to_string(length) + " bytes, " + std::to_string(source.Size() - start) +
                     " left");
  }
  auto block = TQuillstackTable::TBlock::Allocate(static_cast<std::size_t>(length));
  for (int i = 0; i < 4; ++i) block->data[i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(length) >> (8 * i));
  source.Read(block->data.get() + 4, block->size - 4, "table block");
  return block;
}

void TQuillstack::Save(const std::string& FileName) {
  Guard("Save", [&] {
    // Every table must have a fresh block before anything is written; the
    // old file stays as it was when one cannot be made.
    for (const auto& table : FTables) {
      table->Apply();
      if (!table->LastError().empty() || !table->FBlock) {
        throw TQSFailure("table " + table->Name() + " could not be written");
      }
    }
    std::string head = Scramble(detail::kDatabaseHeader, HeaderKeyBytes());
    detail::AppendU32(head, static_cast<std::uint32_t>(FTables.size()));
    for (const auto& table : FTables) {
      head += static_cast<char>(table->Name().size());
      head += table->Name();
    }
    detail::TAtomicFile file(FileName);
    file.Write(head);
    for (const auto& table : FTables) {
      const auto bytes = table->Block();
      file.Write({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
    }
    file.Commit();
  });
}

}  // namespace pp::qs
