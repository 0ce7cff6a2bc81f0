/*
 * Answers --help and --version, scanning the arguments in order so the first of the two wins:
 * {"--version", "--help"} gives the version line.
 */
#include "pp/settings/command_line.h"

namespace pp::settings {

// PP_RELEASE_VERSION must be defined by the build for this to compile.
const char* ReleaseVersion() { return PP_RELEASE_VERSION; }

std::optional<std::string> InformationRequested(const std::vector<std::string>& args,
                                                const ProgramDescription& program) {
  for (const std::string& arg : args) {
    if (arg == "--version") return program.command + " " + ReleaseVersion() + "\n";
    if (arg == "--help") {
      return "Usage: " + program.command + " [--help | --version]\n\n" + program.summary +
             "Any other argument is ignored.\n\n"
             "  --help     print this help and exit\n"
             "  --version  print the version and exit\n";
    }
  }
  return std::nullopt;
}

}  // namespace pp::settings
