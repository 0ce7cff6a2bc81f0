// The three secrets every Quillstack file of this system is written and read
// with. They live here and nowhere else: the game, the settings dialog, the
// data builder and qstool all include this header, so a file written by one
// program always opens in the others.
//
// These are obfuscation keys, not cryptography: the scrambling is a byte-wise
// additive cipher whose only job is to keep the files from being read or
// edited casually.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace pp::qs {

// Scrambles the two file headers (8 letters).
inline constexpr std::string_view kHeaderKey = "KetchupM";

// Plain content of every table block's pass-code block (44 letters).
inline constexpr std::string_view kCheckPhrase = "EveryPattyMeetsItsBunOnTheBeltBeforeTheOvens";

// Starting value of PassCode (16 arbitrary bytes).
inline constexpr std::array<std::uint8_t, 16> kDefaultPassCode = {
    0x65, 0x78, 0xFC, 0x5E, 0x65, 0x57, 0x13, 0xE4,
    0x87, 0x23, 0xA6, 0x95, 0x29, 0x3E, 0x26, 0xAF};

static_assert(kHeaderKey.size() == 8);
static_assert(kCheckPhrase.size() == 44);

}  // namespace pp::qs
