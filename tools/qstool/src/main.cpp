// qstool's command line: exit code 0 on success, 1 when the command fails,
// 2 when it is called wrongly.
#include <iostream>
#include <string>
#include <vector>

#include "pp/qstool/qstool.h"

namespace {

// Printed after every usage problem; the tests look for its first line.
constexpr const char* kUsage =
    "usage: qstool list FILE              tables, fields and record counts\n"
    "       qstool dump FILE [--json]     every record's values\n"
    "       qstool unpack FILE DIR        the assets of a data file, inflated, into DIR\n"
    "       qstool pack DIR FILE          a data file from the files in DIR\n";

// Writes the problem line and then the usage text to standard error; exit code 2 marks a wrong
// call.
int Usage(const std::string& problem) {
  std::cerr << "qstool: " << problem << "\n" << kUsage;
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  // argv[0] is skipped, so args[0] is the command.
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) return Usage("no command given");
  const std::string& command = args[0];
  // The files of this system are all written with scrambling on.
  pp::qs::ScrambleOn = true;
  try {
    // Each command runs only with its exact argument count, and dump accepts --json only as its
    // third argument; for example, "dump a.dts --xml" is refused.
    if (command == "list" && args.size() == 2) {
      pp::qstool::List(args[1], std::cout);
    } else if (command == "dump" && (args.size() == 2 || (args.size() == 3 && args[2] == "--json"))) {
      pp::qstool::Dump(args[1], args.size() == 3, std::cout);
    } else if (command == "unpack" && args.size() == 3) {
      pp::qstool::Unpack(args[1], args[2], std::cout);
    } else if (command == "pack" && args.size() == 3) {
      pp::qstool::Pack(args[1], args[2], std::cout);
    } else if (command == "list" || command == "dump" || command == "unpack" || command == "pack") {
      return Usage("wrong arguments for " + command);
    } else {
      return Usage("unknown command \"" + command + "\"");
    }
  } catch (const std::exception& error) {
    std::cerr << "qstool: " << error.what() << "\n";
    return 1;
  }
  // Flushing first makes a failed write to standard output show in the stream state, so the
  // program exits with 1 instead of 0.
  std::cout.flush();
  if (!std::cout) {
    std::cerr << "qstool: cannot write the output\n";
    return 1;
  }
  return 0;
}
