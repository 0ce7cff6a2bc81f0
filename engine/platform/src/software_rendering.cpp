/*
 * Tells from the GL_RENDERER string whether OpenGL draws in software, by looking for any of a few
 * known words in it regardless of case.
 */
#include "pp/platform/software_rendering.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace pp::platform {
namespace {

bool ContainsIgnoringCase(std::string_view text, std::string_view word) {
  return std::search(text.begin(), text.end(), word.begin(), word.end(), [](char a, char b) {
           // Only the text is lowered, so every word searched for must be written in lower case.
           return std::tolower(static_cast<unsigned char>(a)) == b;
         }) != text.end();
}

}  // namespace

bool IsSoftwareRenderer(std::string_view glRenderer) {
  constexpr std::array<std::string_view, 3> kSoftwareWords = {"llvmpipe", "softpipe",
                                                               "software"};
  return std::any_of(kSoftwareWords.begin(), kSoftwareWords.end(),
                     [&](std::string_view word) { return ContainsIgnoringCase(glRenderer, word); });
}

}  // namespace pp::platform
