// Finding a font file by family name on Windows: the fonts installed for the
// whole machine are listed in the registry under their full names ("Tahoma
// (TrueType)"), each with its file in the system's font folder (or a full
// path). A family that is not there is replaced by the face the system's
// own font mapper picks for it.
//
// Trade-off: fonts installed for one user only (HKCU, full paths under the
// user's profile) are not looked at. Their paths may hold characters that
// FreeType's file reader, which goes through the ANSI code page, cannot
// open, and Tahoma, or the mapper's stand-in, comes with the system.
#include <windows.h>

#include <array>
#include <filesystem>
#include <optional>
#include <string>

#include "pp/text/system_font.h"
#include "pp/codepage/utf16.h"

namespace pp::text {
namespace {

namespace fs = std::filesystem;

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
    const std::wstring name = codepage::Utf8ToUtf16(family) + kind;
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

// The face the system's font mapper gives for a family that is not
// installed, asked for as a regular sans-serif face: Windows' own choice
// (Arial or Segoe UI where Tahoma is missing; under wine without its fonts,
// the host's DejaVu Sans).
std::string NearestSansFace(const std::string& family) {
  LOGFONTW request{};
  request.lfHeight = -15;
  request.lfWeight = FW_NORMAL;
  request.lfCharSet = DEFAULT_CHARSET;
  request.lfOutPrecision = OUT_TT_ONLY_PRECIS;
  request.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
  const std::wstring name = codepage::Utf8ToUtf16(family);
  name.copy(request.lfFaceName, LF_FACESIZE - 1);
  HDC screen = GetDC(nullptr);
  HFONT font = CreateFontIndirectW(&request);
  HGDIOBJ previous = SelectObject(screen, font);
  std::array<wchar_t, LF_FACESIZE> face{};
  GetTextFaceW(screen, static_cast<int>(face.size()), face.data());
  SelectObject(screen, previous);
  DeleteObject(font);
  ReleaseDC(nullptr, screen);
  return codepage::Utf16ToUtf8(face.data());
}

}  // namespace

FontFile FindSystemFont(const std::string& family) {
  const fs::path folder = FontFolder();
  std::string found = family;
  std::optional<fs::path> file = RegisteredFontFile(found, folder);
  if (!file) {
    found = NearestSansFace(family);
    file = RegisteredFontFile(found, folder);
  }
  if (!file) throw FontError("no font found for \"" + family + "\" in " + folder.string());
  return FontFile{.path = file->string(), .faceIndex = 0, .family = found};
}

std::optional<FontFile> FindInstalledFont(const std::string& family) {
  try {
    if (const std::optional<fs::path> file = RegisteredFontFile(family, FontFolder())) {
      return FontFile{.path = file->string(), .faceIndex = 0, .family = family};
    }
  } catch (const FontError&) {
    // No font folder: nothing is installed.
  }
  return std::nullopt;
}

}  // namespace pp::text
