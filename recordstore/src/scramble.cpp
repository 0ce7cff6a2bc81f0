#include "quillstack/scramble.h"

#include "quillstack/file_keys.h"

namespace pp::qs {

bool ScrambleOn = true;
TQSPassCode PassCode = kDefaultPassCode;

namespace {

// direction +1 scrambles, -1 unscrambles. The key is followed by one zero
// byte, so every (L+1)-th byte is left as it is.
std::string Shift(std::string_view text, std::span<const std::uint8_t> key, int direction) {
  std::string out(text);
  if (!ScrambleOn || key.empty()) return out;
  const std::size_t period = key.size() + 1;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const std::size_t k = i % period;
    const int add = k < key.size() ? key[k] : 0;
    out[i] = static_cast<char>(static_cast<std::uint8_t>(out[i]) + direction * add);
  }
  return out;
}

}  // namespace

std::string Scramble(std::string_view text, std::span<const std::uint8_t> key) {
  return Shift(text, key, +1);
}

std::string Unscramble(std::string_view text, std::span<const std::uint8_t> key) {
  return Shift(text, key, -1);
}

std::span<const std::uint8_t> HeaderKeyBytes() {
  return {reinterpret_cast<const std::uint8_t*>(kHeaderKey.data()), kHeaderKey.size()};
}

std::span<const std::uint8_t> PassCodeBytes() { return PassCode; }

}  // namespace pp::qs
