#include "pp/scene/layout_screen.h"

namespace pp::scene {

namespace {

// The table's columns across the menu's frame: place, initials, points,
// day, date (the alignment of each is the scene's).
constexpr std::array<float, 5> kScoreColumnX = {0.22f, 0.26f, 0.55f, 0.70f, 0.76f};

void LayoutScoreTexts(KitchenScene& k, float w, float h, const glm::vec3& unitScale) {
  for (std::size_t i = 0; i < k.ScoreColumns.size(); ++i) {
    k.ScoreColumns[i]->Position = {w * kScoreColumnX[i], k.MenuText.Position.y, 0};
    k.ScoreColumns[i]->Scale = unitScale;
  }
  k.BestScore.Position = {w * 0.015625f, h * 0.18f, 0};  // below the burger icons of Score2
  k.BestScore.Scale = unitScale;
  k.InitialsPrompt.Position = {w / 2, h * 0.3f, 0};
  k.InitialsPrompt.Scale = unitScale;
  k.Initials.Position = {w / 2, h * 0.55f, 0};
  k.Initials.Scale = k.Score.Scale;
}

}  // namespace

void LayoutScreen(KitchenScene& k, int width, int height) {
  const float w = static_cast<float>(width);
  const float h = static_cast<float>(height);
  // Scale of a text drawn at its own size on the reference screen.
  const glm::vec3 unitScale{w * 0.0015625f, h / 480.0f, 1.0f};

  k.Camera.FocalLength = 0.078125f * w;
  k.Day.Position = {w / 2, h / 2, 0};
  k.Day.Scale = unitScale;
  k.Score.Scale = {w * 0.003125f, h / 240.0f, 1.0f};
  k.Score2.Scale = unitScale;
  k.Score.Position = {w * 0.015625f, h / 48.0f, 0};
  k.Score2.Position = {w * 0.015625f, h * 23.0f / 240.0f, 0};
  k.Fade.Position = {w / 2, h / 2, 0};
  k.Fade.Width = w;
  k.Fade.Height = h;
  k.Logo.Position = {w / 2, h * 5.0f / 24.0f, 0};
  k.Logo.Width = 0.8375f * w;
  k.Logo.Height = 0.19375f * h;
  k.ZephyrixLogo.Position = {w / 2, h / 2, 0};
  k.ZephyrixLogo.Width = 0.4375f * w;
  k.ZephyrixLogo.Height = 0.3125f * h;
  k.MenuText.Position = {w / 2, h / 2 + 0.125f * h, 0};
  k.MenuText.Scale = unitScale;
  k.MenuTextFrame.Position = {w / 2, k.MenuText.Position.y, 0};
  k.MenuTextFrame.Width = w - 0.0625f * w;
  k.MenuTextFrame.Height = h * (15.0f * static_cast<float>(k.MenuFontCharHeight)) / 480.0f;
  k.FPS.Position = {w * 0.015625f, h - h / 24.0f, 0};
  k.FPS.Scale = unitScale;
  LayoutScoreTexts(k, w, h, unitScale);
}

}  // namespace pp::scene
