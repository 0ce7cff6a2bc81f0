/*
 * Converts a Color's red, green and blue between floats in 0..1 and a packed integer with red in
 * the lowest byte, green next and blue third; alpha is left untouched.
 */
#include "pp/engine/color.h"

#include <algorithm>
#include <cmath>

namespace pp::engine {

namespace {

std::uint32_t ToByte(float component) {
  // Clamping comes first, so 1.3 gives 255, and 0.5 gives 127.5, which rounds to 128.
  return static_cast<std::uint32_t>(std::lround(std::clamp(component, 0.0f, 1.0f) * 255.0f));
}

float FromByte(std::uint32_t value) { return static_cast<float>(value & 0xFFu) / 255.0f; }

}  // namespace

std::uint32_t Color::AsWinColor() const {
  return ToByte(r) | (ToByte(g) << 8) | (ToByte(b) << 16);
}

void Color::SetWinColor(std::uint32_t value) {
  r = FromByte(value);
  g = FromByte(value >> 8);
  b = FromByte(value >> 16);
}

}  // namespace pp::engine
