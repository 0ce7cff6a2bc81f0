#include "pp/display/game_drawing.h"

#include <utility>

#include "pp/display/held_in_view.h"

namespace pp::display {

GameDrawing::GameDrawing(scene::KitchenScene& scene, render::ShadeModel shading,
                         const std::filesystem::path& shippedFace)
    : GameDrawing(scene, shading, text::SystemFont::LoadWithFallbacks({}, shippedFace)) {}

GameDrawing::GameDrawing(scene::KitchenScene& scene, render::ShadeModel shading,
                         text::SystemFont menuFont)
    : scene_(scene), menuFont_(std::move(menuFont)) {
  renderer_.Settings.Shading = shading;
  // What the player carries hangs in the eye's frame; the floor and the
  // belts it dips into as the view tilts must not hide it.
  renderer_.Settings.Foreground = &scene_.PlayerEye;
  renderer_.Settings.StaticObjects = scene_.StaticObjects();
  if (scene_.FontPicture) {
    renderer_.AddBitmapFont(scene::kFontName, scene_.Font, *scene_.FontPicture);
  }
  renderer_.AddSystemFont(scene::kMenuFontName, menuFont_);
  scene_.MenuFontCharHeight = menuFont_.CharHeight();
}

void GameDrawing::Draw(int width, int height) {
  const HeldInView held(scene_, width, height);
  if (++framesDrawn_ == 2) renderer_.Prepare(scene_.Scene, scene_.Camera, width, height);
  renderer_.Render(scene_.Scene, &scene_.Camera, width, height);
}

}  // namespace pp::display
