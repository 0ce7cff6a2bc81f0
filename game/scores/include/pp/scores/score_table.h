// The table of the ten best games: what a finished game must score to
// enter it, where it goes, and what falls off the end. Pure bookkeeping:
// no file, no window, no font. The game reaches a kept table through
// ScoreBook; score_file.h keeps one in a record-store file.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace pp::scores {

inline constexpr std::size_t kScorePlaces = 10;
inline constexpr std::size_t kInitialsLength = 3;
// The initials of a game whose player skipped typing them.
inline constexpr const char* kNoInitials = "---";

struct ScoreEntry {
  int Points = 0;
  int Day = 1;           // the day reached, 1-based as the captions count
  std::string Date;      // "YYYY-MM-DD"
  std::string Initials;  // three of 'A'-'Z', or kNoInitials

  friend bool operator==(const ScoreEntry&, const ScoreEntry&) = default;
};

// Whether an entry read from outside could have been made by the game:
// points from 1, a day from 1, a date of ten characters, initials as above.
bool IsPlausible(const ScoreEntry& entry);

class ScoreTable {
 public:
  // Best first.
  const std::vector<ScoreEntry>& Entries() const { return entries_; }
  bool Empty() const { return entries_.empty(); }
  // The points of the first place, 0 while the table is empty.
  int Best() const;

  // The place, from 0, a game of `points` would take, or none. A game that
  // scored nothing never enters; a tie goes below the games already there
  // (the first to reach a score keeps its place), so a full table is
  // entered only by beating its last place.
  std::optional<std::size_t> PlaceFor(int points) const;

  // Enters the game at PlaceFor(entry.Points) and lets the eleventh fall
  // off; the place, or none when the game does not enter.
  std::optional<std::size_t> Insert(ScoreEntry entry);

 private:
  std::vector<ScoreEntry> entries_;
};

// A kept table, as the game sees it: the program keeps it in the player's
// data folder, the play-test driver in the file it is given.
class ScoreBook {
 public:
  virtual ~ScoreBook() = default;
  virtual const ScoreTable& Table() const = 0;
  // Enters a finished game, dated today, and keeps the table; a game the
  // table cannot take is ignored.
  virtual void Enter(int points, int day, const std::string& initials) = 0;
};

}  // namespace pp::scores
