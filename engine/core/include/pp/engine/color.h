// RGBA colour with float components in 0..1, as the materials, lights and
// HUD texts hold it. Standard layout: &r points at four floats r, g, b, a,
// ready for glUniform4fv.
#pragma once

#include <cstdint>

namespace pp::engine {

struct Color {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  float a = 1.0f;

  // The colour as a Windows colour value 0x00BBGGRR: each component scaled
  // to 0..255 and rounded to the nearest integer (clamped). Alpha is not part
  // of it.
  std::uint32_t AsWinColor() const;
  // Sets red, green and blue from a Windows colour value 0x00BBGGRR (the top
  // byte is ignored); alpha keeps its value.
  void SetWinColor(std::uint32_t value);

  friend bool operator==(const Color&, const Color&) = default;
};

inline constexpr Color kColorBlack{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color kColorWhite{1.0f, 1.0f, 1.0f, 1.0f};

}  // namespace pp::engine
