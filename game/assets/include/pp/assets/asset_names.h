// How the game names its assets: an entry is found by the text of the name
// before its first ".", without regard to ASCII letter case ("factory.3ds"
// and "FACTORY" name the same entry).
#pragma once

#include <string>
#include <string_view>

namespace pp::assets {

// The text before the first "." (all of the name when there is none).
inline std::string AssetKey(std::string_view name) { return std::string(name.substr(0, name.find('.'))); }

// The letters a-z made upper case; every other byte left as it is.
inline std::string UpperAscii(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper;
}

// What a lookup compares: the key in upper case. Two names find the same
// entry when their lookup keys are equal.
inline std::string LookupKey(std::string_view name) { return UpperAscii(AssetKey(name)); }

}  // namespace pp::assets
