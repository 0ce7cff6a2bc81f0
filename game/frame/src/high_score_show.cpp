/*
 * Shows the table of best games: initials entry after a qualifying game, menu pages that alternate
 * between help and table, and the best score during play. With no book attached, every part
 * returns early or leaves the game's existing texts alone. The entry is written to the book once,
 * when InitialsEntry stops typing, and tableFirst_ carries that news to the next OpenMenu.
 */
#include "pp/frame/high_score_show.h"

#include <algorithm>

#include "pp/frame/lang_set.h"
#include "pp/codepage/windows1252.h"

namespace pp::frame {
namespace {

// The letter at the cursor blinks at this rate, so the player sees which
// one the arrows turn.
constexpr double kBlinkSeconds = 0.25;

// Texts are kept in Windows-1252 but HUD texts take UTF-8.
std::string Utf8(const std::string& windows1252) { return codepage::Windows1252ToUtf8(windows1252); }

}  // namespace

// Any language other than Portuguese gets the English texts.
ScoreTexts ScoreTextsFor(int language) {
  if (language == kLanguagePortuguese) {
    return {.TableTitle = "MELHORES JOGOS",
            .NewBest = "NOVO RECORDE!",
            .HowToType = std::string("Digite suas iniciais ou escolha-as com as setas.") + kLineBreak +
                         "ENTER confirma, ESC pula.",
            .BestLabel = "RECORDE"};
  }
  return {.TableTitle = "BEST GAMES",
          .NewBest = "NEW HIGH SCORE!",
          .HowToType = std::string("Type your initials or choose them with the arrows.") + kLineBreak +
                       "ENTER confirms, ESC skips.",
          .BestLabel = "BEST"};
}

void HighScoreShow::Attach(scores::ScoreBook& book, int language, const std::string& dayLabel) {
  book_ = &book;
  texts_ = ScoreTextsFor(language);
  dayLabel_ = dayLabel;
}

bool HighScoreShow::OffersEntry(int points) const {
  // PlaceFor gives no value when the points fall short of every place.
  return book_ != nullptr && book_->Table().PlaceFor(points).has_value();
}

void HighScoreShow::StartEntry(scene::KitchenScene& scene) {
  entry_.Start();
  outcome_ = InitialsEntry::Outcome::Typing;
  entrySeconds_ = 0.0;
  scene.InitialsPrompt.Text = Utf8(texts_.NewBest + kLineBreak + kLineBreak + texts_.HowToType);
  scene.InitialsPrompt.Visible = true;
  scene.Initials.Visible = true;
  ShowLetters(scene);
}

bool HighScoreShow::RunEntry(scene::KitchenScene& scene, double deltaTime,
                             const play::InputSnapshot& input, int points, int day) {
  entrySeconds_ += deltaTime;
  // Once an outcome is reached, entry_ is no longer updated, so the book is written exactly once;
  // a skip stores kNoInitials instead of the letters.
  if (outcome_ == InitialsEntry::Outcome::Typing) {
    outcome_ = entry_.Update(deltaTime, input);
    if (outcome_ != InitialsEntry::Outcome::Typing) {
      const bool confirmed = outcome_ == InitialsEntry::Outcome::Confirmed;
      // book_ must already be attached at this point, because it is dereferenced without a check.
      book_->Enter(points, day, confirmed ? entry_.Letters() : scores::kNoInitials);
    }
  }
  ShowLetters(scene);
  // Even a confirmed entry waits while ESC is held, so the key cannot reach the menu that follows.
  if (outcome_ == InitialsEntry::Outcome::Typing || input.Escape) return false;
  scene.InitialsPrompt.Visible = false;
  scene.Initials.Visible = false;
  tableFirst_ = true;
  return true;
}

void HighScoreShow::ShowLetters(scene::KitchenScene& scene) const {
  std::string letters;
  // The count of quarter seconds decides the blink: at 0.3 s it is 1 (odd, so the letter is
  // blank), at 0.6 s it is 2 (the letter shows).
  const bool blinkOff = static_cast<long long>(entrySeconds_ / kBlinkSeconds) % 2 == 1;
  for (std::size_t i = 0; i < entry_.Letters().size(); ++i) {
    if (i > 0) letters += ' ';
    const bool typing = outcome_ == InitialsEntry::Outcome::Typing;
    // Letters are spaced as "A B C", and the one at the cursor blinks only while typing.
    letters += (typing && blinkOff && i == entry_.Cursor()) ? ' ' : entry_.Letters()[i];
  }
  scene.Initials.Text = letters;
}

void HighScoreShow::OpenMenu(scene::KitchenScene& scene) {
  // The table opens first only right after an entry and only if the table holds something.
  const bool table = tableFirst_ && book_ != nullptr && !book_->Table().Empty();
  tableFirst_ = false;
  scene.BestScore.Visible = false;
  ShowPage(scene, table);
}

void HighScoreShow::TurnMenuPages(scene::KitchenScene& scene, double deltaTime) {
  if (book_ == nullptr || book_->Table().Empty()) return;
  pageSeconds_ += deltaTime;
  // For example, the help page gives way to the table after 12 s, and the table hands back after 8
  // s.
  if (pageSeconds_ >= (tableShown_ ? kTablePageSeconds : kHelpPageSeconds)) ShowPage(scene, !tableShown_);
}

void HighScoreShow::ShowPage(scene::KitchenScene& scene, bool table) {
  tableShown_ = table;
  pageSeconds_ = 0.0;
  if (table) FillColumns(scene);
  // Only what the game adds is touched while there is no table to show.
  if (book_ == nullptr) return;
  scene.MenuText.Visible = !table;
  for (engine::HUDText* column : scene.ScoreColumns) column->Visible = table;
}

void HighScoreShow::FillColumns(scene::KitchenScene& scene) const {
  // There are five columns: place, initials, points, day and date. The title sits in the second
  // column, and the other columns start with an empty line so every row stays level.
  std::array<std::string, 5> columns{"", Utf8(texts_.TableTitle), "", "", ""};
  int place = 1;
  for (const scores::ScoreEntry& e : book_->Table().Entries()) {
    const std::array<std::string, 5> row{std::to_string(place++) + ".", e.Initials,
                                         std::to_string(e.Points), Utf8(dayLabel_) + " " + std::to_string(e.Day),
                                         e.Date};
    for (std::size_t i = 0; i < columns.size(); ++i) columns[i] += std::string("\n") + row[i];
  }
  for (std::size_t i = 0; i < columns.size(); ++i) scene.ScoreColumns[i]->Text = columns[i];
}

void HighScoreShow::ShowBest(scene::KitchenScene& scene, int points, bool shown) const {
  if (book_ == nullptr) return;
  // Once a game beats the record, its own points are shown; a best of 0 stays hidden.
  const int best = std::max(book_->Table().Best(), points);
  scene.BestScore.Visible = shown && best > 0;
  scene.BestScore.Text = Utf8(texts_.BestLabel) + " " + std::to_string(best);
}

}  // namespace pp::frame
