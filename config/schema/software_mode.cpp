#include "pp/settings/software_mode.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "quillstack/file_name.h"
#include "settings_platform.h"

namespace pp::settings {
namespace {

namespace fs = std::filesystem;

bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
  auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; };
  return std::ranges::equal(a, b, [&](char x, char y) { return lower(x) == lower(y); });
}

// The name under which `name` exists in `folder`, compared without regard to
// case; an exact match wins over other spellings.
std::optional<fs::path> FindEntry(const fs::path& folder, std::string_view name) {
  std::optional<fs::path> found;
  std::error_code ec;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
    const fs::path entryName = entry.path().filename();
    const std::string text = qs::FileNameOfPath(entryName);
    if (text == name) return entryName;
    if (!found && SameNameIgnoringCase(text, name)) found = entryName;
  }
  return found;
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

void SetSoftwareMode(const fs::path& folder, bool on) {
  if (on) {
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
