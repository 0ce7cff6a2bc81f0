// Running the driver in-process for the tests: its output, its exit code,
// and the temporary files its options name.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "pp/playtest/driver.h"
#include "pp/playtest/options.h"

namespace pp::playtest {

struct Result {
  int code = -1;
  std::string out;
  std::string err;
};

// In the shared temporary folder, apart from other runs of the tests.
inline std::string TempPath(const std::string& name) {
  return testing::TempDir() + "playtest_" + std::to_string(getpid()) + "_" + name;
}

inline std::string TempFile(const std::string& name, const std::string& text) {
  const std::string path = TempPath(name);
  std::ofstream(path) << text;
  return path;
}

inline Result Play(std::vector<std::string> args) {
  std::string error;
  std::optional<Options> options = ParseOptions(args, error);
  EXPECT_TRUE(options) << error;
  if (!options) return {};
  if (options->DataFile.empty()) options->DataFile = PP_GAMEDATA_FILE;
  std::ostringstream out;
  std::ostringstream err;
  Result result;
  result.code = RunPlaytest(*options, out, err);
  result.out = out.str();
  result.err = err.str();
  return result;
}

inline std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The first line at or after `from` that contains `part`; lines.size() when
// there is none.
inline std::size_t Find(const std::vector<std::string>& lines, const std::string& part, std::size_t from = 0) {
  for (std::size_t i = from; i < lines.size(); ++i) {
    if (lines[i].find(part) != std::string::npos) return i;
  }
  return lines.size();
}

}  // namespace pp::playtest
