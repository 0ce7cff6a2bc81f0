/*
 * Checks ScoreTable's ranking, ties, capacity and refusal of games without points, and checks
 * IsPlausible. Game builds the entries with day 1, a fixed date and default initials AAA, and
 * PointsOf lists the points in table order.
 */
#include "pp/scores/score_table.h"

#include <gtest/gtest.h>

namespace pp::scores {
namespace {

ScoreEntry Game(int points, const char* initials = "AAA") {
  return {.Points = points, .Day = 1, .Date = "2026-12-17", .Initials = initials};
}

std::vector<int> PointsOf(const ScoreTable& table) {
  std::vector<int> points;
  for (const ScoreEntry& e : table.Entries()) points.push_back(e.Points);
  return points;
}

TEST(ScoreTable, GamesGoInByTheirPointsBestFirst) {
  ScoreTable table;
  EXPECT_EQ(table.Best(), 0);
  EXPECT_EQ(table.Insert(Game(200)), 0u);
  // 500 beats 200, so it takes place 0 and 200 moves to 1.
  EXPECT_EQ(table.Insert(Game(500)), 0u);
  // 300 is below 500 and above 200, so it takes place 1.
  EXPECT_EQ(table.Insert(Game(300)), 1u);
  EXPECT_EQ(PointsOf(table), (std::vector<int>{500, 300, 200}));
  EXPECT_EQ(table.Best(), 500);
}

TEST(ScoreTable, ATieGoesBelowTheGameThatGotThereFirst) {
  ScoreTable table;
  table.Insert(Game(300, "OLD"));
  table.Insert(Game(100));
  // NEW's 300 goes below OLD's equal 300 and above the 100.
  EXPECT_EQ(table.Insert(Game(300, "NEW")), 1u);
  EXPECT_EQ(table.Entries()[0].Initials, "OLD");
  EXPECT_EQ(table.Entries()[1].Initials, "NEW");
}

TEST(ScoreTable, TheEleventhGameEntersOnlyByBeatingTheTenth) {
  ScoreTable table;
  for (int points = 100; points <= 1000; points += 100) table.Insert(Game(points));
  ASSERT_EQ(table.Entries().size(), kScorePlaces);
  // Equal to the last place is not enough: the tenth keeps it.
  EXPECT_EQ(table.PlaceFor(100), std::nullopt);
  EXPECT_EQ(table.Insert(Game(100, "TIE")), std::nullopt);
  // 150 beats the tenth entry's 100, takes place 9, and the 100 is dropped.
  EXPECT_EQ(table.Insert(Game(150, "NEW")), 9u);
  EXPECT_EQ(table.Entries().size(), kScorePlaces);
  EXPECT_EQ(table.Entries().back().Initials, "NEW");
  // 5000 goes to the top and pushes the 150 out of the last place.
  EXPECT_EQ(table.Insert(Game(5000, "TOP")), 0u);
  EXPECT_EQ(PointsOf(table).back(), 200);  // the 150 fell off
}

TEST(ScoreTable, AGameThatScoredNothingNeverEnters) {
  ScoreTable table;
  EXPECT_EQ(table.PlaceFor(0), std::nullopt);
  // Negative points are refused just like zero.
  EXPECT_EQ(table.Insert(Game(-10)), std::nullopt);
  EXPECT_TRUE(table.Empty());
}

TEST(ScoreTable, OnlyWhatTheGameCouldHaveWrittenIsPlausible) {
  struct Case {
    ScoreEntry entry;
    bool plausible;
  };
  // Each false case breaks one rule: zero points, two letters, lower case, a digit, day 0, or a
  // date that is not 10 characters long.
  const Case cases[] = {
      {Game(10, "ABC"), true},
      {Game(10, kNoInitials), true},
      {Game(0), false},
      {Game(10, "AB"), false},
      {Game(10, "abc"), false},
      {Game(10, "A1C"), false},
      {{.Points = 10, .Day = 0, .Date = "2026-12-17", .Initials = "ABC"}, false},
      {{.Points = 10, .Day = 2, .Date = "today", .Initials = "ABC"}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsPlausible(c.entry), c.plausible) << c.entry.Initials << " " << c.entry.Points;
  }
}

}  // namespace
}  // namespace pp::scores
