/*
 * Keeps each registered HUD font's source and the sizes made from it, keyed by text scale. At
 * makes a size on first request and counts it. Fit makes the sizes a list of texts needs and drops
 * every other size. Make builds a bitmap font's size by resampling its keyed picture into RGBA,
 * and a system font's size by rasterising a coverage atlas at the scale.
 */
#include "hud_fonts.h"

#include <set>

#include "pp/render/renderer.h"
#include "scaled_glyph_picture.h"

namespace pp::render {

void HudFonts::AddBitmapFont(const std::string& name, const text::BitmapFont& font,
                             const engine::Image& glyphPicture) {
  const auto pixels = static_cast<std::size_t>(glyphPicture.Width) *
                      static_cast<std::size_t>(glyphPicture.Height);
  // The check runs before anything is stored, so a bad picture leaves any font already registered
  // under the name in place.
  if (glyphPicture.Width <= 0 || glyphPicture.Height <= 0 || glyphPicture.Rgba.size() < pixels * 4) {
    throw RenderError("The glyph picture of font " + name + " is empty or malformed");
  }
  BitmapSource source{font, glyphPicture};
  // Keying works on the copy held in the source; the caller's picture is left unchanged.
  source.keyedPicture.MakeTopLeftColorTransparent();
  // Registering a name again discards every size made for the old font; those sizes are made again
  // on next use.
  fonts_.insert_or_assign(name, Registered{std::move(source), {}});
}

void HudFonts::AddSystemFont(const std::string& name, const text::SystemFont& font) {
  fonts_.insert_or_assign(name, Registered{font, {}});
}

const HudFont* HudFonts::At(const std::string& name, glm::vec2 scale) {
  const auto found = fonts_.find(name);
  if (found == fonts_.end()) return nullptr;
  Registered& font = found->second;
  // The key is the exact float pair, so 1.0 and 1.0000001 are two sizes, each made separately.
  const Scale key{scale.x, scale.y};
  auto size = font.sizes.find(key);
  if (size == font.sizes.end()) {
    // Calls the Make overload for whichever source the variant holds.
    HudFont made = std::visit([&](const auto& source) { return Make(source, scale); }, font.source);
    size = font.sizes.emplace(key, std::move(made)).first;
    ++sizesMade_;
  }
  // A std::map node stays put when other sizes are added, so the pointer lasts until Fit erases
  // this size or the name is registered again.
  return &size->second;
}

void HudFonts::Fit(const std::vector<const engine::HUDText*>& texts) {
  std::set<std::pair<std::string, Scale>> used;
  for (const engine::HUDText* text : texts) {
    const glm::vec2 scale{text->Scale.x, text->Scale.y};
    // A text whose font is not registered keeps nothing.
    if (At(text->Font, scale) != nullptr) used.insert({text->Font, {scale.x, scale.y}});
  }
  for (auto& [name, font] : fonts_) {
    // Removes every size no text uses, including all sizes of fonts no text names. A text whose
    // Scale goes from (1, 1) to (2, 2) keeps only the (2, 2) size.
    std::erase_if(font.sizes, [&](const auto& size) { return !used.contains({name, size.first}); });
  }
}

std::vector<const HudFont*> HudFonts::All() const {
  std::vector<const HudFont*> all;
  for (const auto& [name, font] : fonts_) {
    // The order across fonts is unspecified; within a font, sizes come in ascending scale order.
    for (const auto& [scale, size] : font.sizes) all.push_back(&size);
  }
  return all;
}

HudFont HudFonts::Make(const BitmapSource& source, glm::vec2 scale) {
  const ScaledGlyphPicture scaled = ScaleGlyphPicture(source.font, source.keyedPicture, scale.x, scale.y);
  HudFont font;
  font.glyphs = scaled.glyphs;
  font.texture = GlTexture::FromRgba(scaled.width, scaled.height, scaled.rgba.data());
  font.width = scaled.width;
  font.height = scaled.height;
  font.topRowFirst = true;
  return font;
}

HudFont HudFonts::Make(const text::SystemFont& source, glm::vec2 scale) {
  HudFont font;
  font.topRowFirst = true;
  // If AtScale throws, the copy made here stays at the font's own size. placeScale then makes the
  // layout stretch the glyphs, and linear filtering smooths them.
  text::SystemFont sized = source;  // at its own size, as it was rasterised
  try {
    // At (1, 1) the font is not rasterised again.
    if (scale != glm::vec2(1.0f)) sized = source.AtScale(scale.x, scale.y);
  } catch (const text::FontError&) {
    // The font's own size, scaled and filtered: blurred, but every text
    // still reads.
    font.placeScale = scale;
    font.minFilter = engine::MinFilter::Linear;
    font.magFilter = engine::MagFilter::Linear;
  }
  const text::AtlasImage& atlas = sized.Atlas();
  font.glyphs = sized.Glyphs();
  font.texture = GlTexture::FromCoverage(atlas.width, atlas.height, atlas.coverage.data());
  font.width = atlas.width;
  font.height = atlas.height;
  return font;
}

}  // namespace pp::render
