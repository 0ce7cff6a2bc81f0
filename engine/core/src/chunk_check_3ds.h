// A structural check of .3ds bytes before assimp reads them.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace pp::engine {

// Walks the chunk tree and checks every length and count that a reader would
// trust: an empty string when the file is sound enough to hand to assimp,
// else what is wrong with it.
std::string Check3dsChunks(std::span<const std::uint8_t> bytes);

}  // namespace pp::engine
