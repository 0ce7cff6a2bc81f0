/*
 * Checks that the game's required files lie in the program folder, and builds the bilingual
 * message for the first one missing.
 */
#include "pp/program/installation.h"

#include <system_error>

#include "pp/frame/lang_set.h"

namespace pp::program {

std::string MissingFileMessage(const std::string& fileName) {
  const std::string address = frame::kGamePageAddress;
  // Windows-1252: "\xE3" is "ã", "\xE7" is "ç".
  return "The file " + fileName + " was not found. Please download the game again from " + address +
         "\n\r\n\r" + "O arquivo " + fileName +
         " n\xE3o foi encontrado. Por favor refa\xE7" "a o download deste jogo no site " + address;
}

std::optional<std::string> CheckInstallation(const std::filesystem::path& programFolder) {
  for (const char* required : {kGameDataFileName, kConfigToolFileName}) {
    std::error_code error;
    // The data file is tried first, so when both are absent only its message comes back; the
    // error_code overload turns a failed check into false, which counts as missing.
    if (!std::filesystem::exists(programFolder / required, error)) return MissingFileMessage(required);
  }
  return std::nullopt;
}

}  // namespace pp::program
