// Finding a font file by family name on Windows: the fonts installed for the
// whole machine are listed in the registry under their full names ("Tahoma
// (TrueType)"), each with its file in the system's font folder.
//
// Trade-off: fonts installed for one user only (HKCU, full paths under the
// user's profile) are not looked at. Their paths may hold characters that
// FreeType's file reader, which goes through the ANSI code page, cannot
// open, and every family the game asks for comes with Windows.
#include <windows.h>

#include <array>
#include <filesystem>
#include <optional>
#include <string>

#include "pp/text/system_font.h"
#include "pp/text/utf16.h"

namespace pp::text {
namespace {

namespace fs = std::filesystem;

// Where the family is missing, the nearest sans-serif faces that ship with
// Windows, in order (wine has Tahoma itself).
constexpr std::array<const char*, 3> kSansFallbacks = {"Segoe UI", "Arial",
                                                       "Microsoft Sans Serif"};

constexpr wchar_t kFontsKey[] = L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Fonts";

fs::path FontFolder() {
  std::array<wchar_t, MAX_PATH> windows{};
  const UINT length = GetWindowsDirectoryW(windows.data(), static_cast<UINT>(windows.size()));
  if (length == 0 || length >= windows.size()) throw FontError("no Windows folder");
  return fs::path(std::wstring(windows.data(), length)) / L"Fonts";
}

// The file the registry names for a family's regular TrueType or OpenType
// face, if it exists.
std::optional<fs::path> RegisteredFontFile(const std::string& family, const fs::path& folder) {
  for (const wchar_t* kind : {L" (TrueType)", L" (OpenType)"}) {
    const std::wstring name = Utf8ToUtf16(family) + kind;
    std::array<wchar_t, MAX_PATH> value{};
    DWORD bytes = static_cast<DWORD>(value.size() * sizeof(wchar_t));
    if (RegGetValueW(HKEY_LOCAL_MACHINE, kFontsKey, name.c_str(), RRF_RT_REG_SZ, nullptr,
                     value.data(), &bytes) != ERROR_SUCCESS) {
      continue;
    }
    fs::path file(value.data());
    if (file.is_relative()) file = folder / file;
    std::error_code ec;
    if (fs::is_regular_file(file, ec)) return file;
  }
  return std::nullopt;
}

}  // namespace

FontFile FindSystemFont(const std::string& family) {
  const fs::path folder = FontFolder();
  std::optional<fs::path> file = RegisteredFontFile(family, folder);
  std::string found = family;
  for (auto fallback = kSansFallbacks.begin(); !file && fallback != kSansFallbacks.end();
       ++fallback) {
    file = RegisteredFontFile(*fallback, folder);
    found = *fallback;
  }
  if (!file) throw FontError("no font found for \"" + family + "\" in " + folder.string());
  return FontFile{.path = file->string(), .faceIndex = 0, .family = found};
}

}  // namespace pp::text
