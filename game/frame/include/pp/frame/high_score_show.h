// What the player sees of the table of best games: the initials entry
// after a game that enters it, the table in the menu's frame in turns with
// the help text, and the best score under the score counter during play.
// The frame driver calls it from its states; with no table attached it
// does nothing and the states run as they always have.
#pragma once

#include <string>

#include "pp/frame/initials_entry.h"
#include "pp/scene/kitchen_scene.h"
#include "pp/play/input.h"
#include "pp/scores/score_table.h"

namespace pp::frame {

// How long each menu page stays before the other takes its place.
inline constexpr double kHelpPageSeconds = 12.0;
inline constexpr double kTablePageSeconds = 8.0;

// The texts of the table in one language (Windows-1252, as the text table).
struct ScoreTexts {
  std::string TableTitle;   // above the table
  std::string NewBest;      // the initials prompt's first line
  std::string HowToType;    // its second line
  std::string BestLabel;    // before the best score during play
};

// kLanguageEnglish or kLanguagePortuguese (lang_set.h).
ScoreTexts ScoreTextsFor(int language);

class HighScoreShow {
 public:
  // `dayLabel` is the text table's, which heads the day column.
  void Attach(scores::ScoreBook& book, int language, const std::string& dayLabel);

  // Whether a game of `points` enters the table (never without one).
  bool OffersEntry(int points) const;
  void StartEntry(scene::KitchenScene& scene);
  // One frame of the entry; true once it is over and entered in the book.
  // A skip by ESC ends only when ESC is let go, so that the key does not
  // also leave the menu that follows.
  bool RunEntry(scene::KitchenScene& scene, double deltaTime, const play::InputSnapshot& input,
                int points, int day);

  // The menu opens on the help text, or on the table right after an entry.
  void OpenMenu(scene::KitchenScene& scene);
  void TurnMenuPages(scene::KitchenScene& scene, double deltaTime);

  // During play: the table's best, or the game's points once beyond it;
  // hidden when `shown` is false.
  void ShowBest(scene::KitchenScene& scene, int points, bool shown) const;

 private:
  void ShowPage(scene::KitchenScene& scene, bool table);
  void FillColumns(scene::KitchenScene& scene) const;
  void ShowLetters(scene::KitchenScene& scene) const;

  scores::ScoreBook* book_ = nullptr;
  ScoreTexts texts_;
  std::string dayLabel_;
  InitialsEntry entry_;
  InitialsEntry::Outcome outcome_ = InitialsEntry::Outcome::Typing;
  double entrySeconds_ = 0.0;
  bool tableFirst_ = false;
  bool tableShown_ = false;
  double pageSeconds_ = 0.0;
};

}  // namespace pp::frame
