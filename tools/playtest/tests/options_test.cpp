/*
 * Tests ParseOptions on whole command lines. A parameterised suite feeds it lines it must refuse
 * and checks both that no options come back and that the error text names the reason. The other
 * tests check that a help flag is honoured wherever it stands, and that an empty line gives the
 * defaults while a line using every option fills each field.
 */
#include "pp/playtest/options.h"

#include <gtest/gtest.h>

namespace pp::playtest {
namespace {

// One refused command line, and a phrase its error message must contain.
struct BadLine {
  std::vector<std::string> args;
  // Matched as a substring with find, so it can be any part of a longer message.
  const char* says;
};

// What the test's name shows.
void PrintTo(const BadLine& c, std::ostream* os) {
  // gtest calls this when it prints a failing parameter, so the failure shows the arguments
  // separated by spaces.
  for (const std::string& arg : c.args) *os << arg << ' ';
}

class BadCommandLine : public testing::TestWithParam<BadLine> {};

TEST_P(BadCommandLine, IsRefusedWithAReason) {
  std::string error;
  EXPECT_FALSE(ParseOptions(GetParam().args, error).has_value());
  // The whole error is streamed on failure, so a reworded message shows what the parser actually
  // said.
  EXPECT_NE(error.find(GetParam().says), std::string::npos) << error;
}

// Each row fails for one reason. "--days" alone is refused because it needs "--bot", while "--bot"
// with "--keys" is refused because the two may not be combined.
INSTANTIATE_TEST_SUITE_P(
    Options, BadCommandLine,
    testing::Values(BadLine{{"--step", "0"}, "--step wants seconds"},
                    // Longer than the cadencer's largest step: the game would see less time.
                    BadLine{{"--step", "0.3"}, "--step wants seconds"},
                    BadLine{{"--step"}, "--step needs a value"},
                    BadLine{{"--seed", "-1"}, "--seed wants a whole number"},
                    BadLine{{"--seed", "12x"}, "--seed wants a whole number"},
                    BadLine{{"--seconds", "-2"}, "--seconds wants seconds"},
                    BadLine{{"--shot", "3"}, "--shot needs a value"},
                    BadLine{{"--days", "0"}, "--days wants a number"},
                    BadLine{{"--bot", "--keys", "k.txt"}, "exclude each other"},
                    BadLine{{"--days", "3"}, "--days is for the bot"},
                    BadLine{{"--fast"}, "unknown option '--fast'"}));

// Help wins even when other options are present: "--help" may come first or last, and the short
// "-h" counts too.
TEST(Options, HelpIsAskedForBesideOtherOptions) {
  std::string error;
  for (const std::vector<std::string>& line :
       {std::vector<std::string>{"--help"}, {"--seed", "4", "--help"}, {"-h", "--bot", "--days", "2"}}) {
    const std::optional<Options> options = ParseOptions(line, error);
    ASSERT_TRUE(options) << error;
    EXPECT_TRUE(options->Help);
  }
  // The flag is set only when one of the help spellings is given.
  EXPECT_FALSE(ParseOptions({"--seed", "4"}, error)->Help);
}

TEST(Options, DefaultsAndEveryOption) {
  std::string error;
  const std::optional<Options> plain = ParseOptions({}, error);
  ASSERT_TRUE(plain);
  // With no arguments the step is one sixtieth of a second, and Seconds stays empty.
  EXPECT_DOUBLE_EQ(plain->Step, 1.0 / 60.0);
  EXPECT_FALSE(plain->Seconds);

  // 18446744073709551615 is the largest std::uint64_t, so the seed must parse as a full unsigned
  // 64-bit number. Each "--shot" takes two values, a time and a folder, and repeated shots are
  // kept in order.
  const std::optional<Options> all = ParseOptions({"--step", "0.05",    "--seed",    "18446744073709551615",
                                                   "--data", "d.dts",   "--seconds", "12.5",
                                                   "--shot", "1",       "a",         "--shot",
                                                   "2.5",    "b",       "--bot",     "--days",
                                                   "3",      "--trace", "--memory",  "--record",
                                                   "r.txt"},
                                                  error);
  ASSERT_TRUE(all) << error;
  EXPECT_EQ(all->Step, 0.05);
  EXPECT_EQ(all->Seed, 18446744073709551615ull);
  EXPECT_EQ(all->DataFile, "d.dts");
  EXPECT_EQ(*all->Seconds, 12.5);
  ASSERT_EQ(all->Shots.size(), 2u);
  EXPECT_EQ(all->Shots[1].Seconds, 2.5);
  EXPECT_EQ(all->Shots[1].Folder, "b");
  EXPECT_TRUE(all->Bot && all->Trace && all->Memory);
  EXPECT_EQ(all->Days, 3);
  // Days stays empty unless "--days" is given.
  EXPECT_FALSE(plain->Days);
  EXPECT_EQ(all->RecordFile, "r.txt");
}

}  // namespace
}  // namespace pp::playtest
