// The HUD's fonts as the renderer keeps them: each font registered under
// its name and, for each scale a text draws it at, its glyphs and picture
// rasterised at that size on the GPU. A text is drawn texel for pixel, so
// its letters are as sharp at 320 x 240 as at 1024 x 768.
//
// Making a size costs a rasterisation and an upload (a few milliseconds),
// too much for a frame of play: Fit makes every size the scene's texts
// will need at once, when the layout changes, hidden texts' too.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include <glm/vec2.hpp>

#include "pp/engine/material.h"
#include "pp/engine/objects.h"
#include "pp/text/bitmap_font.h"
#include "pp/text/system_font.h"
#include "pp/render/texture_cache.h"

namespace pp::render {

// One font at one scale, ready to draw.
struct HudFont {
  text::GlyphTable glyphs;
  GlTexture texture;
  int width = 0, height = 0;
  bool topRowFirst = false;  // the picture's first row is at t = 0
  engine::MinFilter minFilter = engine::MinFilter::Nearest;
  engine::MagFilter magFilter = engine::MagFilter::Nearest;
  // The scale still to apply when placing the glyphs: (1, 1) for glyphs
  // made at the text's size, the text's own where that failed and the
  // font's own size stands in, scaled.
  glm::vec2 placeScale{1.0f, 1.0f};
};

class HudFonts {
 public:
  // The bitmap font's glyph picture is 24-bit: the colour of its top-left
  // pixel (the gap between cells) is made transparent. Throws RenderError
  // for an empty or malformed picture.
  void AddBitmapFont(const std::string& name, const text::BitmapFont& font,
                     const engine::Image& glyphPicture);
  void AddSystemFont(const std::string& name, const text::SystemFont& font);

  // The font `name` at `scale`, made now if no text had it at that scale
  // yet; none for a name never registered. Valid until the next Fit or Add.
  const HudFont* At(const std::string& name, glm::vec2 scale);

  // Makes each text's font at the text's scale and drops the sizes that no
  // text draws any more.
  void Fit(const std::vector<const engine::HUDText*>& texts);

  // Every size of every font, for the renderer's preparation.
  std::vector<const HudFont*> All() const;

  // Sizes made so far, for the frame statistics.
  std::size_t SizesMade() const { return sizesMade_; }

 private:
  struct BitmapSource {
    text::BitmapFont font;
    engine::Image keyedPicture;
  };
  using Scale = std::pair<float, float>;
  struct Registered {
    std::variant<BitmapSource, text::SystemFont> source;
    std::map<Scale, HudFont> sizes;
  };

  static HudFont Make(const BitmapSource& source, glm::vec2 scale);
  static HudFont Make(const text::SystemFont& source, glm::vec2 scale);

  std::unordered_map<std::string, Registered> fonts_;
  std::size_t sizesMade_ = 0;
};

}  // namespace pp::render
