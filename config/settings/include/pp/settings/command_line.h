// The programs' command line. Both programs take no arguments and ignore
// whatever they are given, with two exceptions a distribution expects of
// every program: --help and --version print a text and end the program
// before it opens a window.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace pp::settings {

// What --help says of one program: its command and what it is.
struct ProgramDescription {
  std::string command;
  std::string summary;  // one or more lines, each ending in a newline
};

// The release's version, as the package names it.
const char* ReleaseVersion();

// The text to print for the first --help or --version among `args` (the
// arguments after the program's name), or nothing: then the program runs
// and every argument is ignored.
std::optional<std::string> InformationRequested(const std::vector<std::string>& args,
                                                const ProgramDescription& program);

}  // namespace pp::settings
