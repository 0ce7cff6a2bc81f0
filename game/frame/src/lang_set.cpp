/*
 * Builds the per-language text table. Each language is a function that returns a filled TLangSet,
 * whose help text JoinLines assembles line by line, and LoadLangSet copies the chosen one into the
 * caller's table. The texts stay in Windows-1252 bytes; the kitchen converts them to UTF-8 only
 * when it shows them.
 */
#include "pp/frame/lang_set.h"

#include <initializer_list>

namespace pp::frame {
namespace {

// The lines with a line break between each two (none after the last).
std::string JoinLines(std::initializer_list<std::string> lines) {
  std::string text;
  bool first = true;
  for (const std::string& line : lines) {
    // The separator goes before every line but the first. Three lines give line, break, line,
    // break, line, and an empty list gives an empty string. Empty entries still get their
    // separators, which is what makes the blank lines in the help text.
    if (!first) text += kLineBreak;
    text += line;
    first = false;
  }
  return text;
}

// Windows-1252: "\xE7" is "ç".
TLangSet Portuguese() {
  // Designated initializers must follow TLangSet's declaration order; any field not named here is
  // initialized as if left out.
  return {.DayLabel = "DIA",
          .GameOverLabel = "FIM DE JOGO",
          .PausedLabel = "PAUSA",
          .HelpText = JoinLines({
              "Patty Panic v0.9b. ",
              "",
              "Pressione ENTER para come\xE7" "ar o jogo, ou ESC para sair",
              "",
              "Use as setas acima/abaixo no teclado para andar/voltar.",
              "Setas direita/esquerda viram para direita/esquerda.",
              "A tecla SHIFT em conjunto com as setas direita/esquerda, ",
              "faz andar para direita/esquerda",
              "A tecla CONTROL rejeita ingredientes, coloca ingredientes nos hamburguers e",
              "coloca os hamburguers nas esteiras de entrega.",
              std::string("Para mais ajuda, visite ") + kGamePageAddress,
          }),
          .FatalErrorLabel = "Erro fatal"};
}

TLangSet English() {
  // Same layout as the Portuguese table, with one help line fewer (10 against 11); the language
  // test counts them.
  return {.DayLabel = "DAY",
          .GameOverLabel = "GAME OVER",
          .PausedLabel = "PAUSED",
          .HelpText = JoinLines({
              "Patty Panic v0.9b. ",
              "",
              "Press ENTER to start the game, or ESC to exit",
              "",
              "Use up/down arrows on keyboard to walk forward/backward.",
              "Left/right arrow turns to left/right.",
              "The SHIFT key with left/right arrows makes you strafe.",
              "The CONTROL key reject condiments, put condiments on hamburguers and",
              "put the hamburguers on delivery conveyor-belts.",
              std::string("For more help, see ") + kGamePageAddress,
          }),
          .FatalErrorLabel = "Fatal error"};
}

}  // namespace

void LoadLangSet(TLangSet& table, int language) {
  // The two tests are separate ifs, not a chain. A code that matches neither leaves the table
  // exactly as it was, and the language test relies on this with code 2.
  if (language == kLanguagePortuguese) table = Portuguese();
  if (language == kLanguageEnglish) table = English();
}

}  // namespace pp::frame
