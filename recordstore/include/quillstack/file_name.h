// File names cross the record store's interface as std::string holding
// UTF-8, on every system. Linux takes those bytes as they are; Windows wants
// UTF-16, and std::filesystem::path built from a plain std::string there
// reads it in the ANSI code page, which garbles a folder like C:\Users\João.
// These two turn names into paths and back without that detour; callers
// holding a path pass FileNameOfPath(path) to Load and Save.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace pp::qs {

// The path named by UTF-8 text. Raises std::filesystem::filesystem_error on
// Windows when the text is not valid UTF-8 (record-store operations report
// it like any other failure).
std::filesystem::path PathOfFileName(std::string_view fileName);

// A path as UTF-8 text.
std::string FileNameOfPath(const std::filesystem::path& path);

}  // namespace pp::qs
