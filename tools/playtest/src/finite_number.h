// A finite decimal number that is the whole of a word, as the options and
// the key scripts write seconds: nothing when the word is anything else.
#pragma once

#include <optional>
#include <string_view>

namespace pp::playtest {

std::optional<double> ParseFiniteNumber(std::string_view word);

}  // namespace pp::playtest
