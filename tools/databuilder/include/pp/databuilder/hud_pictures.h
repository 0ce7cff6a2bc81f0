// The three pictures of the game's HUD: the title logo, the maker's logo and
// the glyph picture of the bitmap font `Font`.
#pragma once

#include "pp/databuilder/image.h"

namespace pp::databuilder {

// 536 x 93: the game's name in orange textured lettering on black. The
// top-left pixel is pure black, the colour the HUD sprite makes transparent;
// no lettering pixel is pure black.
Image MakeTitleLogo();

// 280 x 150: the maker's logo shown during the intro, on black.
Image MakeMakerLogo();

// 320 x 48: cells of 14 x 14 pixels, 2 pixels apart, 20 a row, 3 rows;
// glyph i at column i mod 20, row i div 20. Digits are glyphs 21-30, "A"-"I"
// 31-39, "J"-"Z" 41-57, a burger icon 58 and a chef's hat 59. Everything
// else is black.
Image MakeHudFont();

// Glyph number of a character in the HUD font, or -1 (the same map the
// game's text layout uses).
int HudFontGlyph(char c);

}  // namespace pp::databuilder
