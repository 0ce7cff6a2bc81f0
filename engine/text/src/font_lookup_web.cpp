// Finding a font file in the browser: the page has no system fonts to ask
// for, so the build packs one face (PP_WEB_FONT_FILE, from the build
// machine's fonts) into the module's file system, and every family maps to
// it, as fontconfig maps an unknown family to the nearest sans face.
#include "pp/text/system_font.h"

namespace pp::text {

// No family is installed in a browser: the fallbacks decide.
std::optional<FontFile> FindInstalledFont(const std::string&) { return std::nullopt; }

FontFile FindSystemFont(const std::string&) {
  FontFile file;
  file.path = PP_WEB_FONT_FILE;
  file.family = PP_WEB_FONT_FAMILY;
  return file;
}

}  // namespace pp::text
