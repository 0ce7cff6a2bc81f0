// Process-wide file settings and the scrambling of headers, names and texts.
//
// Scrambling a text with a key of L bytes adds, byte by byte and modulo 256,
// the key followed by one zero byte, repeated: byte i gets k[i mod (L + 1)].
// Every (L+1)-th byte therefore passes unchanged. With ScrambleOn false both
// directions copy their input.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace pp::qs {

using TQSPassCode = std::array<std::uint8_t, 16>;

// True at program start. Both programs set it to true themselves before they
// create their first TQuillstack.
extern bool ScrambleOn;

// Scrambles field names, text values and the pass-code block of every table
// block. Starts as kDefaultPassCode (file_keys.h).
extern TQSPassCode PassCode;

std::string Scramble(std::string_view text, std::span<const std::uint8_t> key);
std::string Unscramble(std::string_view text, std::span<const std::uint8_t> key);

// The header key and PassCode as key spans.
std::span<const std::uint8_t> HeaderKeyBytes();
std::span<const std::uint8_t> PassCodeBytes();

}  // namespace pp::qs
