/*
 * Converts between UTF-8 file-name strings and std::filesystem paths, treating the bytes as
 * char8_t so no locale conversion applies.
 */
#include "quillstack/file_name.h"

namespace pp::qs {

std::filesystem::path PathOfFileName(std::string_view fileName) {
  return std::filesystem::path(
      std::u8string_view(reinterpret_cast<const char8_t*>(fileName.data()), fileName.size()));
}

std::string FileNameOfPath(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

}  // namespace pp::qs
