/*
 * Checks InformationRequested: an empty list or near-miss spellings such as "-help", "--Help" or
 * "/?" ask for nothing, and among --help and --version the first one in the list decides the text,
 * whatever comes before or after it.
 */
#include "pp/settings/command_line.h"

#include <gtest/gtest.h>

namespace pp::settings {
namespace {

const ProgramDescription kProgram{"prog", "Does one thing.\n"};

TEST(CommandLine, TheFirstInformationRequestWinsAndEverythingElseIsIgnored) {
  const std::string version = std::string("prog ") + ReleaseVersion() + "\n";
  struct Case {
    std::vector<std::string> args;
    std::optional<std::string> starts;  // the text's start, or nothing to print
  };
  const Case cases[] = {
      {{}, std::nullopt},
      {{"-help", "--Help", "-v", "help", "--versions", "/?"}, std::nullopt},
      {{"--version"}, version},
      {{"whatever", "--version", "--help"}, version},
      {{"--help", "--version"}, "Usage: prog [--help | --version]\n\nDoes one thing.\n"},
  };
  for (const Case& c : cases) {
    const std::optional<std::string> text = InformationRequested(c.args, kProgram);
    ASSERT_EQ(text.has_value(), c.starts.has_value()) << ::testing::PrintToString(c.args);
    if (text) {
      // Only the start is compared, since the help text goes on past the usage line and
      // description.
      EXPECT_EQ(text->substr(0, c.starts->size()), *c.starts);
    }
  }
}

}  // namespace
}  // namespace pp::settings
