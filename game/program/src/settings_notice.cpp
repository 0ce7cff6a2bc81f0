/*
 * Shows a yellow, centred notice that the settings could not be read, naming the settings tool.
 * The constructor adds hidden HUD text to the scene. Layout places it for the window size. Update,
 * called with the current time, reveals it the first time the menu is visible and hides it once
 * kShownSeconds have passed.
 */
#include "pp/program/settings_notice.h"

#include <string>

#include "pp/program/installation.h"

namespace pp::program {
namespace {

std::string NoticeText(bool english) {
  const std::string tool = kConfigToolFileName;
  if (english) {
    return "The settings could not be read: the game starts with its defaults.\n"
           "Run the settings tool (" + tool + ") to repair them.";
  }
  return "As configura\xC3\xA7\xC3\xB5" "es n\xC3\xA3o puderam ser lidas: o jogo come\xC3\xA7" "a com os valores padr\xC3\xA3o.\n"
         "Use o programa de configura\xC3\xA7\xC3\xA3o (" + tool + ") para repar\xC3\xA1-las.";
}

}  // namespace

SettingsNotice::SettingsNotice(scene::KitchenScene& scene, bool english)
    : scene_(scene), text_(scene.Scene.Objects().AddNewChild<engine::HUDText>()) {
  text_.Visible = false;
  text_.Text = NoticeText(english);
  text_.Font = scene::kMenuFontName;
  text_.Alignment = engine::HorizontalAlignment::Center;
  text_.Layout = engine::VerticalLayout::Center;
  text_.ModulateColor = {1.0f, 1.0f, 0.4f, 1.0f};
}

// Above the title logo, at the top of the screen, at the menu text's scale.
void SettingsNotice::Layout(int width, int height) {
  const float w = static_cast<float>(width);
  const float h = static_cast<float>(height);
  text_.Position = {w / 2, h * 0.055f, 0};
  // The scale is relative to 640x480: a 1280x960 window gives 2 on each axis.
  text_.Scale = {w / 640.0f, h / 480.0f, 1.0f};
}

void SettingsNotice::Update(double now) {
  // A negative shownAt_ means not yet shown; once set it is never cleared here, so the notice
  // appears only once.
  if (shownAt_ < 0) {
    if (!scene_.Menu.Visible) return;
    shownAt_ = now;
    text_.Visible = true;
  } else if (text_.Visible && now - shownAt_ >= kShownSeconds) {
    text_.Visible = false;
  }
}

}  // namespace pp::program
