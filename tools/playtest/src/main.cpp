// playtest: the game without a window, for tests, bug reports and the rules
// of play. It runs the game's own data module on a fixed step from a seed,
// with keys from a script or a scripted player, prints the game's state
// once a second and on every change, and ends with a fingerprint of the
// whole state, so two runs can be compared line by line. See kUsage.
#include <cstdio>
#include <exception>
#include <optional>
#include <iostream>
#include <string>
#include <vector>

#include "pp/playtest/driver.h"
#include "pp/playtest/options.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  const std::optional<pp::playtest::Options> options = pp::playtest::ParseOptions(args, error);
  if (!options) {
    std::fprintf(stderr, "playtest: %s\n%s", error.c_str(), pp::playtest::kUsage);
    return pp::playtest::kExitUsage;
  }
  if (options->Help) {
    std::fputs(pp::playtest::kUsage, stdout);
    return pp::playtest::kExitOk;
  }
  try {
    return pp::playtest::RunPlaytest(*options, std::cout, std::cerr);
  } catch (const std::exception& failure) {
    std::cout.flush();
    std::fprintf(stderr, "playtest: %s\n", failure.what());
    return pp::playtest::kExitFailure;
  }
}
