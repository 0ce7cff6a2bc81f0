/*
 * Ranks games best-first in a table of at most kScorePlaces entries. PlaceFor decides an entry's
 * index and Insert applies it, while IsPlausible checks that an entry is one the game could have
 * made.
 */
#include "pp/scores/score_table.h"

#include <algorithm>

namespace pp::scores {

bool IsPlausible(const ScoreEntry& entry) {
  const bool lettered = entry.Initials.size() == kInitialsLength &&
                        std::all_of(entry.Initials.begin(), entry.Initials.end(),
                                    [](char c) { return c >= 'A' && c <= 'Z'; });
  // Initials must be kInitialsLength capital letters or exactly kNoInitials, and the date length
  // matches LocalDate's text.
  return entry.Points > 0 && entry.Day >= 1 && entry.Date.size() == 10 &&
         (lettered || entry.Initials == kNoInitials);
}

int ScoreTable::Best() const { return entries_.empty() ? 0 : entries_.front().Points; }

std::optional<std::size_t> ScoreTable::PlaceFor(int points) const {
  if (points <= 0) return std::nullopt;
  // Finds the first entry with fewer points, so ties go below: with 500, 300, 200, a new 300 lands
  // at index 2.
  const auto below = std::find_if(entries_.begin(), entries_.end(),
                                  [points](const ScoreEntry& e) { return e.Points < points; });
  const auto place = static_cast<std::size_t>(below - entries_.begin());
  if (place >= kScorePlaces) return std::nullopt;
  return place;
}

std::optional<std::size_t> ScoreTable::Insert(ScoreEntry entry) {
  const std::optional<std::size_t> place = PlaceFor(entry.Points);
  if (!place) return std::nullopt;
  entries_.insert(entries_.begin() + static_cast<std::ptrdiff_t>(*place), std::move(entry));
  // A full table drops its old last entry, which any place under kScorePlaces outranks.
  if (entries_.size() > kScorePlaces) entries_.pop_back();
  return place;
}

}  // namespace pp::scores
