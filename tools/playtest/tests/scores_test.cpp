// The table of best games through the whole game headless: a game that
// scores, lost by ESC, the game-over caption, the initials, the menu.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "pp/scores/score_file.h"
#include "run_playtest.h"

namespace pp::playtest {
namespace {

namespace fs = std::filesystem;

// The bot's first half minute, recorded once: it has scored by then. The
// game is lost by ESC a second later; the caption ends at about 39 s.
const std::string& ScoringStart() {
  static const std::string keys = [] {
    const std::string record = TempPath("scoring.keys");
    const Result bot = Play({"--bot", "--seconds", "33", "--record", record});
    EXPECT_EQ(bot.code, 0) << bot.err;
    std::ifstream in(record);
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    for (const char* key : {"UP", "DOWN", "LEFT", "RIGHT", "SHIFT", "CONTROL"}) {
      text += std::string("33.5 release ") + key + "\n";
    }
    return text + "34 press ESC\n34.1 release ESC\n";
  }();
  return keys;
}

// Two letters typed, the third turned back from A to Z, confirmed.
constexpr const char* kTypeJOZ =
    "40 press J\n40.1 release J\n40.5 press O\n40.6 release O\n"
    "41 press DOWN\n41.1 release DOWN\n42 press ENTER\n42.1 release ENTER\n";

struct Game {
  Result run;
  int points = 0;  // as the game-over line says
  std::vector<std::string> lines;
};

Game PlayAndLose(const fs::path& scores, const std::string& afterwards, const char* seconds = "60") {
  Game game;
  game.run = Play({"--keys", TempFile("lose.keys", ScoringStart() + afterwards), "--seconds", seconds,
                   "--scores", scores.string()});
  game.lines = Lines(game.run.out);
  std::smatch points;
  const std::regex over("state=gsGameOver .*points=([0-9]+)");
  for (const std::string& line : game.lines) {
    if (std::regex_search(line, points, over)) game.points = std::stoi(points[1]);
  }
  return game;
}

// The game time at the start of a state line ("t=39.000 state=...").
double TimeOf(const std::string& line) { return std::stod(line.substr(2)); }

class PlaytestScores : public testing::Test {
 protected:
  PlaytestScores() : folder_(TempPath(testing::UnitTest::GetInstance()->current_test_info()->name())) {
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  ~PlaytestScores() override { fs::remove_all(folder_); }

  fs::path File() const { return folder_ / scores::kScoreFileName; }
  std::vector<scores::ScoreEntry> Kept() const {
    std::ostringstream said;
    return scores::ScoreFile(File(), said).Table().Entries();
  }
  void Keep(const std::vector<int>& points) const {
    std::ostringstream said;
    scores::ScoreFile file(File(), said, [] { return std::string("2026-01-01"); });
    for (const int p : points) file.Enter(p, 9, "OLD");
  }

  fs::path folder_;
};

TEST_F(PlaytestScores, AGameThatScoresAsksForInitialsAfterTheCaptionAndKeepsThem) {
  const Game game = PlayAndLose(File(), kTypeJOZ);
  ASSERT_EQ(game.run.code, 0) << game.run.err;
  ASSERT_GT(game.points, 0);
  // The caption keeps its whole course: initials only after it.
  const std::size_t over = Find(game.lines, "state=gsGameOver step=0");
  const std::size_t initials = Find(game.lines, "state=gsInitials", over);
  const std::size_t menu = Find(game.lines, "state=gsMenu", initials);
  ASSERT_LT(menu, game.lines.size()) << game.run.out;
  EXPECT_NE(Find(game.lines, "state=gsGameOver step=2", over), game.lines.size());
  EXPECT_NEAR(TimeOf(game.lines[initials]), 39, 0.05);  // 34 + 1 s of fade + 4 s of caption
  EXPECT_NEAR(TimeOf(game.lines[menu]), 42, 0.05);

  const std::vector<scores::ScoreEntry> kept = Kept();
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0].Initials, "JOZ");
  EXPECT_EQ(kept[0].Points, game.points);
  EXPECT_EQ(kept[0].Day, 1);
  EXPECT_EQ(kept[0].Date, scores::LocalDate());
  EXPECT_EQ(game.run.err, "");
}

// Where the game lands in a table already kept: below its ties, and the
// eleventh falls off; a full table of ties does not even ask.
TEST_F(PlaytestScores, TheGameTakesItsPlaceInAKeptTable) {
  const int points = PlayAndLose(folder_ / "probe.dts", kTypeJOZ).points;
  ASSERT_GT(points, 1);
  struct Case {
    const char* what;
    std::vector<int> before;
    std::optional<std::size_t> place;
  };
  const std::vector<int> tenTies(10, points);
  const Case cases[] = {
      {"below two ties", {points + 5, points, points, points - 1}, 3},
      {"into a full table", {9000, 8000, 7000, 6000, 5000, points - 1, 1, 1, 1, 1}, 5},
      {"a full table of ties", tenTies, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(File());
    Keep(c.before);
    const Game game = PlayAndLose(File(), kTypeJOZ);
    ASSERT_EQ(game.run.code, 0) << game.run.err;
    const std::vector<scores::ScoreEntry> kept = Kept();
    const bool asked = Find(game.lines, "state=gsInitials") < game.lines.size();
    EXPECT_EQ(asked, c.place.has_value());
    EXPECT_EQ(kept.size(), std::min<std::size_t>(c.before.size() + (c.place ? 1 : 0), 10));
    if (c.place) {
      EXPECT_EQ(kept.at(*c.place).Initials, "JOZ");
      EXPECT_EQ(kept.at(*c.place).Points, points);
    } else {
      EXPECT_EQ(kept.back().Initials, "OLD");
    }
  }
}

TEST_F(PlaytestScores, WithoutAKeyTheInitialsAreSkippedAfterFifteenSeconds) {
  const Game game = PlayAndLose(File(), "");
  const std::size_t initials = Find(game.lines, "state=gsInitials");
  const std::size_t menu = Find(game.lines, "state=gsMenu", initials);
  ASSERT_LT(menu, game.lines.size()) << game.run.out;
  EXPECT_NEAR(TimeOf(game.lines[menu]), 39 + 15, 0.05);
  ASSERT_EQ(Kept().size(), 1u);
  EXPECT_EQ(Kept()[0].Initials, scores::kNoInitials);
}

// ESC skips; held on, it waits to be let go rather than leave the menu.
TEST_F(PlaytestScores, EscSkipsTheInitialsWithoutLeavingTheGame) {
  const Game game = PlayAndLose(File(), "40 press J\n40.1 release J\n41 press ESC\n44 release ESC\n");
  ASSERT_EQ(game.run.code, 0) << game.run.err;
  const std::size_t menu = Find(game.lines, "state=gsMenu", Find(game.lines, "state=gsInitials"));
  ASSERT_LT(menu, game.lines.size()) << game.run.out;
  EXPECT_NEAR(TimeOf(game.lines[menu]), 44, 0.05);
  EXPECT_NE(game.lines.back().find("hash"), std::string::npos);
  EXPECT_NE(Find(game.lines, "t=60.000 state=gsMenu"), game.lines.size());  // still running
  ASSERT_EQ(Kept().size(), 1u);
  EXPECT_EQ(Kept()[0].Initials, scores::kNoInitials);
}

TEST_F(PlaytestScores, ADamagedFileIsKeptAsideAndTheGameStillEntersANewTable) {
  std::ofstream(File()) << "not a score table";
  const Game game = PlayAndLose(File(), kTypeJOZ);
  ASSERT_EQ(game.run.code, 0) << game.run.err;
  const fs::path aside = File().string() + ".bad-" + scores::LocalDate();
  EXPECT_TRUE(fs::exists(aside));
  EXPECT_NE(game.run.err.find("kept as " + aside.string()), std::string::npos) << game.run.err;
  ASSERT_EQ(Kept().size(), 1u);
  EXPECT_EQ(Kept()[0].Initials, "JOZ");
}

// A data folder that refuses files (here a file in its place, which stops
// root too): the game goes on to the menu and says once why.
TEST_F(PlaytestScores, AFolderThatCannotKeepTheTableIsReportedOnceAndTheGamePlaysOn) {
  std::ofstream(folder_ / "data") << "a file where the folder should be";
  const Game game = PlayAndLose(folder_ / "data" / scores::kScoreFileName, kTypeJOZ);
  ASSERT_EQ(game.run.code, 0) << game.run.err;
  EXPECT_LT(Find(game.lines, "state=gsMenu", Find(game.lines, "state=gsInitials")), game.lines.size());
  EXPECT_EQ(Lines(game.run.err).size(), 1u) << game.run.err;
  EXPECT_NE(game.run.err.find("the best scores are not kept"), std::string::npos);
}

}  // namespace
}  // namespace pp::playtest
