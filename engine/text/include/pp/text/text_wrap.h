// Breaking a message's long lines for a box that must fit on a small
// screen: each line longer than the given number of characters is broken
// at its last space that fits (a word longer than a whole line is cut). The
// text's own line breaks stay exactly as they are, a CR after a LF among
// them. Characters are counted in UTF-8, so a multi-byte character is one
// and is never cut.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace pp::text {

std::string WrapLines(std::string_view text, std::size_t columns);

}  // namespace pp::text
