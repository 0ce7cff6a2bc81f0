// A HUD font rendered from a font installed on the system, such as the
// game's `MenuFont` ("Tahoma", 15 pixels, characters 32 to 231 of
// Windows-1252). FreeType rasterises every character of the range into an
// atlas: one 8-bit coverage image that the renderer uploads as a texture and
// tints with the HUD text's colour. A text drawn larger or smaller than the
// font's size gets the face rasterised again at the size it is drawn
// (AtScale): a scaled atlas blurs small letters into each other and makes
// large ones blocky.
//
// The system picks the file (fontconfig; on Windows the registry's list of
// the font folder): the requested family when it is installed, else the
// nearest sans-serif face (DejaVu Sans on a Debian system without Tahoma).
// A game that must look the same everywhere ships its own face and asks
// for it with LoadWithFallbacks. Sizes follow the Windows convention of a
// font's character height: the em square is that many pixels tall. Glyphs
// are always rendered from their outlines, never from a bitmap strike the
// file may carry for small sizes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "pp/text/text_layout.h"
#include "pp/codepage/windows1252.h"  // the codes the font is indexed by

namespace pp::text {

struct SystemFontRequest {
  std::string family = "Tahoma";
  int pixelHeight = 15;
  unsigned char firstCode = 32;   // space
  unsigned char lastCode = 231;   // "ç" in Windows-1252
};

// The font file the system chose for a family.
struct FontFile {
  std::string path;
  int faceIndex = 0;
  std::string family;  // the family actually found
};

// Row-major, top row first, one coverage byte per pixel (0 clear, 255 full).
struct AtlasImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> coverage;

  std::uint8_t At(int x, int y) const {
    return coverage[static_cast<size_t>(y) * static_cast<size_t>(width) +
                    static_cast<size_t>(x)];
  }
};

class FontError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Throws FontError when the system has no usable file.
FontFile FindSystemFont(const std::string& family);

// The family's own file when the system really has it installed; none when
// the system would put another family in its place.
std::optional<FontFile> FindInstalledFont(const std::string& family);

class SystemFont {
 public:
  // Finds the family (FindSystemFont) and rasterises it. Throws FontError.
  static SystemFont Load(const SystemFontRequest& request = {});
  // Rasterises a given font file (tests, tools). Throws FontError.
  static SystemFont LoadFile(const FontFile& file, const SystemFontRequest& request);
  // The first face that loads of: the requested family where the system
  // really has it, `shippedFace` (a file that comes with the program), the
  // system's nearest sans face. With none of them a font without glyphs:
  // its texts take room but draw nothing. Never throws, so a machine
  // without fonts still runs the program.
  static SystemFont LoadWithFallbacks(const SystemFontRequest& request,
                                      const std::filesystem::path& shippedFace);

  // The same face for texts drawn `scaleX` x `scaleY` times the font's size
  // (a HUD text's Scale): glyphs, advances and atlas in the pixels those
  // texts cover, so that they are drawn texel for pixel, unscaled. Lines
  // stay as far apart as the scaled font's lines; an advance is rounded to
  // whole pixels at the new size, as the face's hinting wants, so a line's
  // width may differ from the scaled one by a fraction of a pixel a
  // character. Sizes below one pixel are taken as one. Throws FontError
  // where FreeType cannot render the face at that size.
  SystemFont AtScale(float scaleX, float scaleY) const;

  const FontFile& File() const { return file_; }
  // Height of one line: the face's ascender plus descender at this size.
  int CharHeight() const { return charHeight_; }
  const AtlasImage& Atlas() const { return atlas_; }
  // Characters outside the requested range have no glyph and take no room.
  const GlyphTable& Glyphs() const { return glyphs_; }

  TextLayout Layout(std::string_view text,
                    HorizontalAlignment alignment = HorizontalAlignment::Left,
                    VerticalLayout layout = VerticalLayout::Top) const {
    return LayoutText(glyphs_, text, alignment, layout);
  }

 private:
  struct OpenFace;  // the FreeType face, kept open for AtScale

  SystemFont() = default;
  static SystemFont Rasterise(std::shared_ptr<OpenFace> face, const SystemFontRequest& request,
                              float pixelWidth, float pixelHeight);

  std::shared_ptr<OpenFace> face_;  // none for the font that draws nothing
  SystemFontRequest request_;
  FontFile file_;
  int charHeight_ = 0;
  AtlasImage atlas_;
  GlyphTable glyphs_;
};

}  // namespace pp::text
