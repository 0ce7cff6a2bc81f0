#include "pp/text/text_wrap.h"

namespace pp::text {
namespace {

bool StartsCharacter(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; }

// Byte offset just past `count` characters of `line` (or its end).
std::size_t PastCharacters(std::string_view line, std::size_t count) {
  std::size_t offset = 0;
  for (std::size_t seen = 0; offset < line.size(); ++offset) {
    if (StartsCharacter(line[offset]) && seen++ == count) break;
  }
  return offset;
}

void AppendWrapped(std::string_view line, std::size_t columns, std::string& out) {
  for (;;) {
    const std::size_t fits = PastCharacters(line, columns);
    if (fits == line.size()) break;
    // The last space within the first `columns` characters, or the one
    // just after them; else the word is cut there.
    const std::size_t space = line.rfind(' ', fits);
    if (space != std::string_view::npos && space > 0) {
      out.append(line.substr(0, space)).push_back('\n');
      line.remove_prefix(space + 1);
    } else {
      out.append(line.substr(0, fits)).push_back('\n');
      line.remove_prefix(fits);
    }
  }
  out.append(line);
}

}  // namespace

std::string WrapLines(std::string_view text, std::size_t columns) {
  std::string out;
  for (;;) {
    const std::size_t end = text.find('\n');
    AppendWrapped(text.substr(0, end), columns, out);
    if (end == std::string_view::npos) return out;
    out.push_back('\n');
    text.remove_prefix(end + 1);
  }
}

}  // namespace pp::text
