/*
 * Holds the dialog's captions in two fixed tables, one per language, and hands out the table for a
 * language. The level descriptions are built once, when the tables are initialised, by joining
 * their lines with kDescriptionLineBreak; every other field points at a string literal.
 */
#include "pp/config/captions.h"

#include <initializer_list>

namespace pp::config {
namespace {

// Joins lines with the description separator; `trailing` adds one after the
// last line too (the level 2 and 3 texts have it, the level 1 text has not).
std::string Lines(std::initializer_list<const char*> lines, bool trailing) {
  // For the lines ("a", "b") the result is "a\n\rb", and with `trailing` set it is "a\n\rb\n\r".
  std::string text;
  for (const char* line : lines) {
    // The separator goes before each line after the first, so none leads the text.
    if (!text.empty()) text += kDescriptionLineBreak;
    text += line;
  }
  // An empty list gives an empty string, or the separator alone when `trailing` is set.
  if (trailing) text += kDescriptionLineBreak;
  return text;
}

// Designated initialisers must follow TFormTexts' member order. LevelDescriptions[i] pairs with
// LevelNames[i], both indexed by the level track bar's position 0 to 2, and only the first
// description ends without a separator.
const TFormTexts kEnglish = {
    .lblLangNote = "This language will be used inside the game too.",
    .lblSelectGraph = "Graphic quality level:",
    .tabAutomatic = "Automatic",
    .tabAdvanced = "Advanced",
    .ckbForceSoft = "Force software mode (to computers without 3D board)",
    .lblScreenMode = "Screen mode",
    .rdbFullScreen = "Full screen",
    .rdbWindow = "Window",
    .lblRes = "Resolution",
    .lblTextures = "Textures and ilumination",
    .ckbEnableTexture = "Enable textures",
    .ckbTextureFilter = "Texture filter",
    .ckbForceFlat = "Flat ilumination model",
    .cmdRestore = "Restore automatic configuration",
    .lblSound = "Sound",
    .lblMusicVolume = "Music volume",
    .lblSoundVolume = "Effects volume",
    .LevelNames = {"Graphic level 1", "Graphic level 2", "Graphic level 3"},
    .CustomLevelName = "Custom configuration",
    .LevelDescriptions =
        {Lines({"- Low visual quality (no textures, flat ilumintation mode)",
                "- Low resolution (320x240)", "- No need of 3D board",
                "- Select this option if the game is running too slow"},
               false),
         Lines({"- Medium visual quality (no texture filter)", "- Low resolution (320x240)",
                "- No need of 3D board"},
               true),
         Lines({"- High visual quality (textures and texture filter)", "- Needs 3D board"}, true)},
    .CustomLevelDescription =
        "To return to use an automatic configuration level, click on button above",
    .lblSoftNote = "Software mode is not available in this copy of the game: this level will "
                   "use the 3D board. README.txt tells how to add a software renderer.",
};

// The Portuguese table, in the same member order. Its non-ASCII letters are Windows-1252 bytes
// written as octal escapes, so a widget gets them only through DisplayText.
const TFormTexts kPortuguese = {
    .lblLangNote = "Esta linguagem tamb\351m ser\341 usada dentro do jogo.",
    .lblSelectGraph = "N\355vel de qualidade gr\341fica:",
    .tabAutomatic = "Autom\341tico",
    .tabAdvanced = "Avan\347ado",
    .ckbForceSoft = "For\347ar modo software (para computadores sem placa 3D)",
    .lblScreenMode = "Modo de tela",
    .rdbFullScreen = "Tela cheia",
    .rdbWindow = "Janela",
    .lblRes = "Resolu\347\343o",
    .lblTextures = "Texturas e ilumina\347\343o",
    .ckbEnableTexture = "Habilitar texturas",
    .ckbTextureFilter = "Filtro de textura",
    .ckbForceFlat = "Modo de ilumina\347\343o simples",
    .cmdRestore = "Restaurar configura\347\343o autom\341tica",
    .lblSound = "Som",
    .lblMusicVolume = "Volume da m\372sica",
    .lblSoundVolume = "Volume dos efeitos",
    .LevelNames = {"N\355vel gr\341fico 1", "N\355vel gr\341fico 2", "N\355vel gr\341fico 3"},
    .CustomLevelName = "Configura\347\343o customizada",
    .LevelDescriptions =
        {Lines({"- Qualidade visual baixa (nenhuma textura, modo de ilumina\347\343o simplificado)",
                "- Baixa resolu\347\343o (320x240)", "- N\343o requer placa 3D",
                "- Selecione esta op\347\343o se o jogo estiver rodando muito lento"},
               false),
         Lines({"- Qualidade visual m\351dia (nenhum filtro de textura)",
                "- Baixa resolu\347\343o (320x240)", "- N\343o requer placa 3D"},
               true),
         Lines({"- Qualidade visual m\341xima (textura e filtro de textura)", "- Requer placa 3D"},
               true)},
    .CustomLevelDescription =
        "Para voltar a usar um n\355vel autom\341tico de configura\347\343o, clique no bot\343o acima",
    .lblSoftNote = "O modo software n\343o est\341 dispon\355vel nesta c\363pia do jogo: este "
                   "n\355vel usar\341 a placa 3D. O README.txt explica como adicionar um "
                   "renderizador por software.",
};

}  // namespace

// Returns a reference to a namespace-scope table, which stays valid for the whole run. Only
// English selects kEnglish; any other value, Portuguese included, selects kPortuguese.
const TFormTexts& TextsFor(TLanguage language) {
  return language == TLanguage::English ? kEnglish : kPortuguese;
}

}  // namespace pp::config
