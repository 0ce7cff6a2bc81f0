// Finding a font file by family name through fontconfig.
#include <fontconfig/fontconfig.h>

#include <memory>

#include "pp/text/system_font.h"

namespace pp::text {
namespace {

struct PatternDeleter {
  void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

const FcChar8* Text(const char* s) { return reinterpret_cast<const FcChar8*>(s); }

}  // namespace

FontFile FindSystemFont(const std::string& family) {
  if (!FcInit()) throw FontError("fontconfig could not be initialised");

  // The family first, then the generic sans-serif family: fontconfig's
  // aliases then fall back to the nearest sans face instead of to whatever
  // its default for an unknown name happens to be.
  Pattern pattern(FcPatternCreate());
  FcPatternAddString(pattern.get(), FC_FAMILY, Text(family.c_str()));
  FcPatternAddString(pattern.get(), FC_FAMILY, Text("sans-serif"));
  FcPatternAddInteger(pattern.get(), FC_WEIGHT, FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern.get(), FC_SLANT, FC_SLANT_ROMAN);
  FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
  FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
  FcDefaultSubstitute(pattern.get());

  FcResult result = FcResultNoMatch;
  Pattern match(FcFontMatch(nullptr, pattern.get(), &result));
  FcChar8* path = nullptr;
  if (!match || FcPatternGetString(match.get(), FC_FILE, 0, &path) != FcResultMatch) {
    throw FontError("no font found for \"" + family + "\"");
  }

  FontFile file;
  file.path = reinterpret_cast<const char*>(path);
  FcPatternGetInteger(match.get(), FC_INDEX, 0, &file.faceIndex);
  FcChar8* found = nullptr;
  if (FcPatternGetString(match.get(), FC_FAMILY, 0, &found) == FcResultMatch) {
    file.family = reinterpret_cast<const char*>(found);
  }
  return file;
}

std::optional<FontFile> FindInstalledFont(const std::string& family) {
  try {
    FontFile file = FindSystemFont(family);
    if (FcStrCmpIgnoreCase(Text(file.family.c_str()), Text(family.c_str())) == 0) return file;
  } catch (const FontError&) {
    // Not installed, as for any other family.
  }
  return std::nullopt;
}

}  // namespace pp::text
