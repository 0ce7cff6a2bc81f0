// Rasterising a system font into a glyph atlas with FreeType.
#include "pp/text/system_font.h"

#include "pp/codepage/windows1252.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <functional>
#include <memory>

namespace pp::text {
namespace {

// Glyphs are packed in shelves into an atlas of this width; a 1-pixel gap
// keeps linear filtering from bleeding between neighbours.
constexpr int kAtlasWidth = 256;
constexpr int kGap = 1;

struct LibraryDeleter {
  void operator()(FT_Library library) const { FT_Done_FreeType(library); }
};
struct FaceDeleter {
  void operator()(FT_Face face) const { FT_Done_Face(face); }
};
using Library = std::unique_ptr<FT_LibraryRec_, LibraryDeleter>;
using Face = std::unique_ptr<FT_FaceRec_, FaceDeleter>;

int RoundedPixels(FT_Pos value26_6) { return static_cast<int>((value26_6 + 32) >> 6); }

// A rendered glyph waiting for its place in the atlas.
struct Raster {
  unsigned char code = 0;
  Glyph glyph;
  std::vector<std::uint8_t> pixels;  // width x height, top row first
};

// One row of a glyph's bitmap as coverage bytes. A monochrome row (one bit
// a pixel, the first pixel in the high bit) comes from a face that renders
// no grey levels; it is taken as full or clear coverage.
void CopyRow(const FT_Bitmap& bitmap, const unsigned char* source, std::uint8_t* target) {
  if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
    std::copy_n(source, bitmap.width, target);
    return;
  }
  for (unsigned x = 0; x < bitmap.width; ++x) {
    target[x] = (source[x / 8] & (0x80 >> (x % 8))) != 0 ? 255 : 0;
  }
}

Raster RenderCode(FT_Face face, unsigned char code, int ascender) {
  const FT_UInt index = FT_Get_Char_Index(face, codepage::Windows1252ToUnicode(code));
  // Outlines only: a face's embedded bitmap strikes (Wine's Tahoma carries
  // one-bit strikes from 8 to 16 pixels) would look unlike every other size.
  if (FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_NO_BITMAP) != 0) {
    throw FontError("FreeType could not render character " + std::to_string(code));
  }
  const FT_GlyphSlot slot = face->glyph;
  const FT_Bitmap& bitmap = slot->bitmap;
  if (bitmap.width > 0 && bitmap.pixel_mode != FT_PIXEL_MODE_GRAY &&
      bitmap.pixel_mode != FT_PIXEL_MODE_MONO) {
    throw FontError("unexpected glyph bitmap format");
  }
  Raster raster;
  raster.code = code;
  raster.glyph.width = static_cast<int>(bitmap.width);
  raster.glyph.height = static_cast<int>(bitmap.rows);
  raster.glyph.offsetX = slot->bitmap_left;
  raster.glyph.offsetY = ascender - slot->bitmap_top;
  raster.glyph.advance = static_cast<float>(RoundedPixels(slot->advance.x));
  raster.pixels.resize(static_cast<size_t>(bitmap.width) * bitmap.rows);
  for (unsigned row = 0; row < bitmap.rows; ++row) {
    CopyRow(bitmap, bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch,
            raster.pixels.data() + static_cast<size_t>(row) * bitmap.width);
  }
  return raster;
}

// Shelf packing in code order: simple, and the glyphs of one font are
// nearly the same height, so little room is lost.
AtlasImage Pack(std::vector<Raster>& rasters) {
  int x = kGap, y = kGap, shelfHeight = 0;
  for (Raster& raster : rasters) {
    Glyph& glyph = raster.glyph;
    if (glyph.width + 2 * kGap > kAtlasWidth) throw FontError("glyph wider than the atlas");
    if (x + glyph.width + kGap > kAtlasWidth) {
      x = kGap;
      y += shelfHeight + kGap;
      shelfHeight = 0;
    }
    glyph.sourceX = x;
    glyph.sourceY = y;
    x += glyph.width + kGap;
    shelfHeight = std::max(shelfHeight, glyph.height);
  }

  AtlasImage atlas;
  atlas.width = kAtlasWidth;
  atlas.height = y + shelfHeight + kGap;
  atlas.coverage.assign(static_cast<size_t>(atlas.width) * atlas.height, 0);
  for (const Raster& raster : rasters) {
    const Glyph& glyph = raster.glyph;
    for (int row = 0; row < glyph.height; ++row) {
      std::copy_n(raster.pixels.begin() + static_cast<std::ptrdiff_t>(row) * glyph.width,
                  glyph.width,
                  atlas.coverage.begin() +
                      static_cast<std::ptrdiff_t>(glyph.sourceY + row) * atlas.width +
                      glyph.sourceX);
    }
  }
  return atlas;
}

}  // namespace

SystemFont SystemFont::Load(const SystemFontRequest& request) {
  return LoadFile(FindSystemFont(request.family), request);
}

SystemFont SystemFont::LoadWithFallbacks(const SystemFontRequest& request,
                                         const std::filesystem::path& shippedFace) {
  const std::function<std::optional<FontFile>()> candidates[] = {
      [&] { return FindInstalledFont(request.family); },
      [&] {
        return shippedFace.empty() ? std::nullopt
                                   : std::optional<FontFile>({shippedFace.string(), 0, ""});
      },
      [&] { return std::optional<FontFile>(FindSystemFont(request.family)); },
  };
  for (const auto& candidate : candidates) {
    try {
      if (const std::optional<FontFile> file = candidate()) return LoadFile(*file, request);
    } catch (const FontError&) {
      // The next face stands in.
    }
  }
  SystemFont font;
  font.charHeight_ = request.pixelHeight;
  font.glyphs_.lineHeight = static_cast<float>(request.pixelHeight);
  font.glyphs_.missingAdvance = static_cast<float>(request.pixelHeight) / 2;
  font.atlas_ = {.width = 1, .height = 1, .coverage = {0}};
  return font;
}

SystemFont SystemFont::LoadFile(const FontFile& file, const SystemFontRequest& request) {
  if (request.pixelHeight <= 0 || request.firstCode > request.lastCode) {
    throw FontError("invalid font request");
  }
  FT_Library rawLibrary = nullptr;
  if (FT_Init_FreeType(&rawLibrary) != 0) throw FontError("FreeType could not start");
  const Library library(rawLibrary);

  FT_Face rawFace = nullptr;
  if (FT_New_Face(library.get(), file.path.c_str(), file.faceIndex, &rawFace) != 0) {
    throw FontError("cannot open font file " + file.path);
  }
  const Face face(rawFace);
  if (FT_Set_Pixel_Sizes(face.get(), 0, static_cast<FT_UInt>(request.pixelHeight)) != 0) {
    throw FontError("font " + file.path + " has no size of " +
                    std::to_string(request.pixelHeight) + " pixels");
  }

  SystemFont font;
  font.file_ = file;
  if (font.file_.family.empty() && face->family_name != nullptr) font.file_.family = face->family_name;
  const FT_Size_Metrics& metrics = face->size->metrics;
  const int ascender = RoundedPixels(metrics.ascender);
  font.charHeight_ = ascender - RoundedPixels(metrics.descender);
  font.glyphs_.lineHeight = static_cast<float>(font.charHeight_);

  std::vector<Raster> rasters;
  for (int code = request.firstCode; code <= request.lastCode; ++code) {
    rasters.push_back(RenderCode(face.get(), static_cast<unsigned char>(code), ascender));
  }
  font.atlas_ = Pack(rasters);
  for (const Raster& raster : rasters) font.glyphs_.glyphs[raster.code] = raster.glyph;
  return font;
}

}  // namespace pp::text
