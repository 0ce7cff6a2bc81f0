// Drawing the game: the renderer with the game's two fonts and the
// viewer's shading. The program draws every frame with it; the play-test
// driver only when a screenshot is asked for.
#pragma once

#include <filesystem>

#include "pp/scene/kitchen_scene.h"
#include "pp/render/renderer.h"
#include "pp/text/system_font.h"

namespace pp::display {

// The face the game ships beside its data file, so that its texts look the
// same on every machine that lacks Tahoma (DejaVu Sans, with its licence).
inline constexpr const char* kShippedFontFileName = "DejaVuSans.ttf";

class GameDrawing {
 public:
  // Needs the current OpenGL context and the loaded scene (the glyph
  // picture of `Font` comes from the data file). Rasterises `MenuFont`
  // (Tahoma where the system has it, else `shippedFace`, else the system's
  // nearest sans face; a missing font never stops the game) and gives the
  // scene its line height. Throws render::RenderError when the shaders do
  // not build.
  GameDrawing(scene::KitchenScene& scene, render::ShadeModel shading,
              const std::filesystem::path& shippedFace = {});
  // The same with `MenuFont` rasterised already (on another thread, say).
  GameDrawing(scene::KitchenScene& scene, render::ShadeModel shading, text::SystemFont menuFont);

  // Clears and draws the scene through the camera into a viewport of
  // width x height pixels. The first frame goes out at once, so the window
  // shows as early as it can; the second first makes ready all that the
  // hall, the menu and play will ever draw (render::Renderer::Prepare),
  // while the intro still shows black: a start pays about a tenth of a
  // second there, and no frame of the menu or of play pays it later.
  void Draw(int width, int height);

  const render::Renderer& Renderer() const { return renderer_; }

 private:
  scene::KitchenScene& scene_;
  text::SystemFont menuFont_;
  render::Renderer renderer_;
  int framesDrawn_ = 0;
};

}  // namespace pp::display
