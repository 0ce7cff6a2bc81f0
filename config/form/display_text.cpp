/*
 * Folds each line break of a Windows-1252 caption into one "\n", pairing a break with the opposite
 * character that follows it. It then converts the result to UTF-8 through the shared code-page
 * table.
 */
#include "pp/config/display_text.h"

#include "pp/codepage/windows1252.h"

namespace pp::config {

std::string DisplayText(std::string_view cp1252) {
  std::string lines;
  lines.reserve(cp1252.size());
  for (std::size_t i = 0; i < cp1252.size(); ++i) {
    const char c = cp1252[i];
    if (c != '\n' && c != '\r') {
      lines += c;
      continue;
    }
    lines += '\n';
    const char partner = c == '\n' ? '\r' : '\n';
    if (i + 1 < cp1252.size() && cp1252[i + 1] == partner) ++i;
  }
  return pp::codepage::Windows1252ToUtf8(lines);
}

}  // namespace pp::config
