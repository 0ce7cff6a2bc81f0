// The game's on-screen texts in the chosen language, filled once at start.
// Every text is single-byte Windows-1252 ("ç" is 0xE7), as the fonts are
// indexed; lines are separated by LF then CR. They become UTF-8 only where
// they are put into the scene's HUD texts.
#pragma once

#include <string>

namespace pp::frame {

// The game's page on the maker's web site: the help texts and the start-up
// messages send the player there.
inline constexpr const char* kGamePageAddress = "https://pattypanic.example.org/";

struct TLangSet {
  std::string DayLabel;         // the day caption, before " <day>"
  std::string GameOverLabel;    // the game-over caption
  std::string PausedLabel;      // the caption of a paused game
  std::string HelpText;         // the menu text
  std::string FatalErrorLabel;  // before ": <message>" in the fatal-error box
};

inline constexpr int kLanguagePortuguese = 0;
inline constexpr int kLanguageEnglish = 1;

// Language 0 fills the Portuguese texts, 1 the English ones; any other value
// leaves the table as it is.
void LoadLangSet(TLangSet& table, int language);

// The game's line break: LF, then CR.
inline constexpr const char* kLineBreak = "\n\r";

}  // namespace pp::frame
