// Rasterising a system font into a glyph atlas with FreeType.
#include "pp/text/system_font.h"

#include "pp/codepage/windows1252.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

namespace pp::text {
namespace {

// Glyphs are packed in shelves into an atlas at least this wide; a 1-pixel gap
// keeps linear filtering from bleeding between neighbours.
constexpr int kMinAtlasWidth = 256;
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
  // Light hinting snaps heights to the pixel grid but leaves widths and
  // advances near the design's: full hinting widens small text, the help
  // text's longest line by 6 % at 7.5 pixels (313 pixels where the menu's
  // frame at 320 x 240 has 300), and no wider at 15.
  if (FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT) != 0) {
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

// Shelf packing in code order into an atlas of `width`: simple, and the
// glyphs of one font are nearly the same height, so little room is lost.
// Answers the height the glyphs took.
int Shelve(std::vector<Raster>& rasters, int width) {
  int x = kGap, y = kGap, shelfHeight = 0;
  for (Raster& raster : rasters) {
    Glyph& glyph = raster.glyph;
    if (x + glyph.width + kGap > width) {
      x = kGap;
      y += shelfHeight + kGap;
      shelfHeight = 0;
    }
    glyph.sourceX = x;
    glyph.sourceY = y;
    x += glyph.width + kGap;
    shelfHeight = std::max(shelfHeight, glyph.height);
  }
  return y + shelfHeight + kGap;
}

// The atlas is kMinAtlasWidth wide at the HUD's usual sizes; the glyphs of
// a font drawn large (a text scaled for a big screen) widen it in powers of
// two until it is about square.
AtlasImage Pack(std::vector<Raster>& rasters) {
  int widest = 0;
  for (const Raster& raster : rasters) widest = std::max(widest, raster.glyph.width);
  int width = kMinAtlasWidth;
  while (width < widest + 2 * kGap) width *= 2;
  int height = Shelve(rasters, width);
  while (height > width) {
    width *= 2;
    height = Shelve(rasters, width);
  }

  AtlasImage atlas;
  atlas.width = width;
  atlas.height = height;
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

// A character size in FreeType's 26.6 fixed point, one pixel at least.
FT_F26Dot6 CharSize(float pixels) {
  return std::max<FT_F26Dot6>(64, static_cast<FT_F26Dot6>(std::lround(pixels * 64.0f)));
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
  font.request_ = request;
  font.charHeight_ = request.pixelHeight;
  font.glyphs_.lineHeight = static_cast<float>(request.pixelHeight);
  font.glyphs_.missingAdvance = static_cast<float>(request.pixelHeight) / 2;
  font.atlas_ = {.width = 1, .height = 1, .coverage = {0}};
  return font;
}

struct SystemFont::OpenFace {
  Library library;
  Face face;
};

SystemFont SystemFont::LoadFile(const FontFile& file, const SystemFontRequest& request) {
  if (request.pixelHeight <= 0 || request.firstCode > request.lastCode) {
    throw FontError("invalid font request");
  }
  auto open = std::make_shared<OpenFace>();
  FT_Library rawLibrary = nullptr;
  if (FT_Init_FreeType(&rawLibrary) != 0) throw FontError("FreeType could not start");
  open->library.reset(rawLibrary);
  FT_Face rawFace = nullptr;
  if (FT_New_Face(rawLibrary, file.path.c_str(), file.faceIndex, &rawFace) != 0) {
    throw FontError("cannot open font file " + file.path);
  }
  open->face.reset(rawFace);

  const auto size = static_cast<float>(request.pixelHeight);
  SystemFont font = Rasterise(std::move(open), request, size, size);
  font.file_ = file;
  if (font.file_.family.empty() && rawFace->family_name != nullptr) font.file_.family = rawFace->family_name;
  font.glyphs_.lineHeight = static_cast<float>(font.charHeight_);
  return font;
}

SystemFont SystemFont::AtScale(float scaleX, float scaleY) const {
  const float height = static_cast<float>(request_.pixelHeight);
  SystemFont font = face_ ? Rasterise(face_, request_, height * scaleX, height * scaleY) : *this;
  font.file_ = file_;
  font.glyphs_.lineHeight = glyphs_.lineHeight * scaleY;
  font.glyphs_.missingAdvance = glyphs_.missingAdvance * scaleX;
  return font;
}

SystemFont SystemFont::Rasterise(std::shared_ptr<OpenFace> open, const SystemFontRequest& request,
                                 float pixelWidth, float pixelHeight) {
  FT_Face face = open->face.get();
  if (FT_Set_Char_Size(face, CharSize(pixelWidth), CharSize(pixelHeight), 72, 72) != 0) {
    throw FontError("the font has no size of " + std::to_string(pixelWidth) + " x " +
                    std::to_string(pixelHeight) + " pixels");
  }
  SystemFont font;
  font.face_ = std::move(open);
  font.request_ = request;
  const FT_Size_Metrics& metrics = face->size->metrics;
  const int ascender = RoundedPixels(metrics.ascender);
  font.charHeight_ = ascender - RoundedPixels(metrics.descender);

  std::vector<Raster> rasters;
  for (int code = request.firstCode; code <= request.lastCode; ++code) {
    rasters.push_back(RenderCode(face, static_cast<unsigned char>(code), ascender));
  }
  font.atlas_ = Pack(rasters);
  for (const Raster& raster : rasters) font.glyphs_.glyphs[raster.code] = raster.glyph;
  return font;
}

}  // namespace pp::text
