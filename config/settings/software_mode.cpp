#include "pp/settings/software_mode.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>

#include "settings_platform.h"

namespace pp::settings {
namespace {

namespace fs = std::filesystem;

// Whether a file's name, in the system's own characters (UTF-16 on
// Windows), spells the ASCII `name`. Nothing is converted, so a name that is
// not valid text in any encoding is simply no match.
bool Spells(const fs::path& fileName, std::string_view name, bool ignoringCase) {
  using TUnit = std::make_unsigned_t<fs::path::value_type>;
  const auto fold = [ignoringCase](unsigned long c) {
    return ignoringCase && c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c;
  };
  return std::ranges::equal(fileName.native(), name, [&](fs::path::value_type x, char y) {
    return fold(static_cast<TUnit>(x)) == fold(static_cast<unsigned char>(y));
  });
}

// The name under which `name` exists in `folder`, compared without regard to
// case; an exact match wins over other spellings.
std::optional<fs::path> FindEntry(const fs::path& folder, std::string_view name) {
  std::optional<fs::path> found;
  std::error_code ec;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
    const fs::path fileName = entry.path().filename();
    if (Spells(fileName, name, false)) return fileName;
    if (!found && Spells(fileName, name, true)) found = fileName;
  }
  return found;
}

// On Linux the game reads the switch by the files' names alone (and then
// asks Mesa for its software rasteriser), so an empty file is the whole
// switch, and a folder without the files (a build folder) is given one when
// the mode goes on. On Windows the files are the renderer itself: nothing
// can stand in for a missing one.
#ifdef _WIN32
constexpr bool kNamesAreTheSwitch = false;
#else
constexpr bool kNamesAreTheSwitch = true;
#endif

void ProvideSwitchFile(const fs::path& folder, std::string_view offName, std::string_view onName) {
  if (!kNamesAreTheSwitch || FindEntry(folder, offName) || FindEntry(folder, onName)) return;
  std::ofstream(folder / onName);  // a file that cannot be made leaves the mode off
}

void RenameIfPossible(const fs::path& folder, std::string_view from, std::string_view to) {
  const std::optional<fs::path> source = FindEntry(folder, from);
  if (!source || FindEntry(folder, to)) return;
  // A file that appears under the target name between the check above and
  // the rename is kept all the same.
  detail::RenameWithoutReplacing(folder / *source, folder / to);
}

}  // namespace

bool SoftwareModeOn(const fs::path& folder) {
  return FindEntry(folder, "openGL32.dll").has_value();
}

bool SoftwareModeAvailable(const fs::path& folder) {
  return kNamesAreTheSwitch || FindEntry(folder, "OpenGL32.dll") ||
         FindEntry(folder, "_OpenGL32.dll");
}

void SetSoftwareMode(const fs::path& folder, bool on) {
  if (on) {
    ProvideSwitchFile(folder, "_GLU32.dll", "GLU32.dll");
    ProvideSwitchFile(folder, "_OpenGL32.dll", "OpenGL32.dll");
    RenameIfPossible(folder, "_GLU32.dll", "GLU32.dll");
    RenameIfPossible(folder, "_OpenGL32.dll", "OpenGL32.dll");
  } else {
    RenameIfPossible(folder, "GLU32.dll", "_GLU32.dll");
    RenameIfPossible(folder, "OpenGL32.dll", "_OpenGL32.dll");
  }
}

void CopySoftwareSwitch(const fs::path& from, const fs::path& to) {
  static constexpr std::array<std::string_view, 4> kSwitchNames = {
      "_GLU32.dll", "GLU32.dll", "_OpenGL32.dll", "OpenGL32.dll"};
  const auto present = [&](std::string_view name) { return FindEntry(to, name).has_value(); };
  if (std::ranges::any_of(kSwitchNames, present)) return;
  for (const std::string_view name : kSwitchNames) {
    if (const std::optional<fs::path> source = FindEntry(from, name)) {
      std::error_code ec;  // a file that cannot be copied leaves the switch off
      fs::copy_file(from / *source, to / *source, fs::copy_options::skip_existing, ec);
    }
  }
}

}  // namespace pp::settings
