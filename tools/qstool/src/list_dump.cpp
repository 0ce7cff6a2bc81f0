// qstool list and dump: what a Quillstack file holds.
#include <cstdio>
#include <variant>

#include "pp/qstool/qstool.h"

namespace pp::qstool {
namespace {

// Stands in for a raw-data field's bytes: the byte count from GetRawDataSize plus the block's hex
// SHA-256. The digest is left empty when GetFieldRawData gives null, and JsonValue then writes
// null while TextValue writes "(no block)".
struct RawSummary {
  std::int32_t size;
  std::string sha256;  // empty when the record names no block
};
using Cell = std::variant<qs::TQSValue, RawSummary>;

// The values of record index, one per field in definition order.
std::vector<Cell> RecordCells(qs::TQuillstackTable& table, std::uint32_t index) {
  // Point makes index the table's current record; the GetFieldRawData, GetRawDataSize and GetField
  // calls below all read that record, so Point must come first.
  table.Point(index);
  std::vector<Cell> cells;
  // Cells follow Fields() order, and DumpText and DumpJson rely on that when they pair cells[f]
  // with Fields()[f] by position.
  for (const qs::TQSField& field : table.Fields()) {
    if (field.FieldType == qs::qftRawData) {
      const auto* data = static_cast<const std::uint8_t*>(table.GetFieldRawData(field.Name));
      const std::int32_t size = table.GetRawDataSize(field.Name);
      // A null block gives an empty digest and is not hashed. Otherwise the size is cast to size_t
      // for the span; for example, the 3-byte blob "abc" hashes to the ba7816bf... digest the
      // tests expect.
      cells.emplace_back(RawSummary{size, data ? Sha256Hex({data, static_cast<std::size_t>(size)}) : ""});
    } else {
      qs::TQSValue value;
      table.GetField(field.Name, value);
      cells.emplace_back(value);
    }
  }
  return cells;
}

// Text as a JSON string. The store's text is 8-bit in the platform's
// single-byte character set; bytes above 127 are written as the Latin-1
// code points \u0080 to \u00ff, so the document stays plain ASCII.
std::string JsonString(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    const auto byte = static_cast<std::uint8_t>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20 || byte >= 0x7F) {
      char escape[8];
      // The six-character escape plus its NUL fits in eight chars, and since byte is at most 255,
      // four hex digits are always enough.
      std::snprintf(escape, sizeof escape, "\\u%04x", byte);
      out += escape;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

std::string JsonValue(const Cell& cell) {
  if (const auto* raw = std::get_if<RawSummary>(&cell)) {
    return "{\"size\": " + std::to_string(raw->size) +
           ", \"sha256\": " + (raw->sha256.empty() ? "null" : "\"" + raw->sha256 + "\"") + "}";
  }
  const qs::TQSValue& value = std::get<qs::TQSValue>(cell);
  // Empty becomes null, Boolean becomes true or false, and Text becomes a quoted string. Every
  // other kind is written unquoted through AsText, so numbers stay JSON numbers, such as Level -5
  // and Big 4000000000.
  switch (value.Kind()) {
    case qs::TQSValueKind::Empty: return "null";
    case qs::TQSValueKind::Boolean: return value.AsBoolean() ? "true" : "false";
    case qs::TQSValueKind::Text: return JsonString(value.AsText());
    default: return value.AsText();
  }
}

std::string TextValue(const Cell& cell) {
  if (const auto* raw = std::get_if<RawSummary>(&cell)) {
    return std::to_string(raw->size) + " bytes, sha256 " + (raw->sha256.empty() ? "(no block)" : raw->sha256);
  }
  const qs::TQSValue& value = std::get<qs::TQSValue>(cell);
  // Text is quoted and escaped the same way as in the JSON dump, so its bounds and 8-bit bytes
  // stay visible; other kinds print through AsText.
  return value.Kind() == qs::TQSValueKind::Text ? JsonString(value.AsText()) : value.AsText();
}

std::string Plural(std::uint32_t n, const char* word) {
  // Only a count of exactly one takes the singular: "1 record", but "0 records" and "10 fields".
  return std::to_string(n) + " " + word + (n == 1 ? "" : "s");
}

void DumpText(qs::TQuillstack& db, std::ostream& out) {
  for (const auto& table : db.Tables()) {
    out << "table " << table->Name() << " (" << Plural(table->RecordCount(), "record") << ")\n";
    for (std::uint32_t i = 0; i < table->RecordCount(); ++i) {
      out << "  record " << i << "\n";
      const auto cells = RecordCells(*table, i);
      for (std::size_t f = 0; f < cells.size(); ++f) {
        // Field names are taken from Fields() by index, matching the order RecordCells used.
        out << "    " << table->Fields()[f].Name << " = " << TextValue(cells[f]) << "\n";
      }
    }
  }
}

void DumpJson(qs::TQuillstack& db, std::ostream& out) {
  out << "{\n  \"tables\": [";
  // Each list puts "\n" before its first item and ",\n" before every later one, so no trailing
  // comma appears. tableSeparator does this for tables, and separator does it for fields and then
  // records.
  const char* tableSeparator = "\n";
  for (const auto& table : db.Tables()) {
    out << tableSeparator << "    {\n      \"name\": " << JsonString(table->Name()) << ",\n      \"fields\": [";
    const char* separator = "\n";
    for (const qs::TQSField& field : table->Fields()) {
      out << separator << "        {\"name\": " << JsonString(field.Name) << ", \"type\": \""
          << qs::FieldTypeName(field.FieldType) << "\", \"width\": " << int{field.Width} << "}";
      separator = ",\n";
    }
    // The closing bracket gets its own indented line only after at least one item, so an empty
    // list prints as [], as it does for the Empty table.
    out << (table->Fields().empty() ? "" : "\n      ") << "],\n      \"records\": [";
    separator = "\n";
    for (std::uint32_t i = 0; i < table->RecordCount(); ++i) {
      const auto cells = RecordCells(*table, i);
      out << separator << "        {";
      for (std::size_t f = 0; f < cells.size(); ++f) {
        // Within a record, all pairs sit on one line, joined by ", " from the second field on.
        out << (f ? ", " : "") << JsonString(table->Fields()[f].Name) << ": " << JsonValue(cells[f]);
      }
      out << "}";
      separator = ",\n";
    }
    out << (table->RecordCount() == 0 ? "" : "\n      ") << "]\n    }";
    tableSeparator = ",\n";
  }
  out << (db.Tables().empty() ? "" : "\n  ") << "]\n}\n";
}

}  // namespace

void List(const std::string& file, std::ostream& out) {
  // LoadOrFail throws on any load report, so nothing at all is printed for an unreadable file.
  const auto db = LoadOrFail(file);
  for (const auto& table : db->Tables()) {
    out << "table " << table->Name() << " (" << Plural(table->RecordCount(), "record") << ", "
        << Plural(static_cast<std::uint32_t>(table->Fields().size()), "field") << ")\n";
    for (const qs::TQSField& field : table->Fields()) {
      out << "  " << field.Name << "  " << qs::FieldTypeName(field.FieldType) << "  width " << int{field.Width}
          << "\n";
    }
  }
}

void Dump(const std::string& file, bool json, std::ostream& out) {
  const auto db = LoadOrFail(file);
  for (const auto& table : db->Tables()) table->MasterWarn(false);  // every record in range
  if (json) {
    DumpJson(*db, out);
  } else {
    DumpText(*db, out);
  }
}

}  // namespace pp::qstool
