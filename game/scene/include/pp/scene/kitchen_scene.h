// The game's scene: every object the data module `TKitchen` declares, in
// scene order, with its design-time settings, the fonts, and the tables
// that loading builds (`BeltPath`, `CellMeshes`, `CellTexQuads`,
// `DeliveryPoints`, `NavigatorState`, the three materials the frame loop and
// the simulation animate).
//
// Constructing a KitchenScene declares the objects; LoadKitchenScene
// (scene_loading.h) fills them from the game data file; LayoutScreen
// (layout_screen.h) places the HUD for a viewport. The renderer draws
// `Scene` through `Camera`; the program that draws registers the fonts with
// it under the names "Font" and "MenuFont" that the HUD texts give. The
// scene itself needs no font: it keeps `Font`'s layout (pure arithmetic over
// the glyph picture from the data file) and the line height of `MenuFont`.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "pp/engine/base_mesh.h"
#include "pp/engine/material.h"
#include "pp/engine/path_movement.h"
#include "pp/engine/navigator.h"
#include "pp/engine/objects.h"
#include "pp/engine/scene.h"
#include "pp/text/bitmap_font.h"

namespace pp::scene {

// Names under which HUD texts find the two fonts.
inline constexpr const char* kFontName = "Font";
inline constexpr const char* kMenuFontName = "MenuFont";

inline constexpr int kDefaultMenuFontCharHeight = 18;

// One order-board icon: the four texture coordinates of a cell's corners.
using TexQuad = std::array<glm::vec3, 4>;

class KitchenScene {
 public:
  // Declares every object with its settings.
  KitchenScene();
  KitchenScene(const KitchenScene&) = delete;
  KitchenScene& operator=(const KitchenScene&) = delete;

  engine::Scene Scene;
  engine::MaterialLibrary Materials;
  engine::Navigator Navigator;

  // The objects, in scene order (owned by Scene).
  engine::DummyCube& PlayerEye;
  engine::Camera& Camera;
  engine::DummyCube& IntroTarget;
  engine::LightSource& Light;
  engine::FreeForm& Factory;
  engine::Actor& FactoryDynamicParts;
  engine::Actor& Recycler;
  engine::Actor& BreadMatrix;
  engine::Actor& Meat0Matrix;
  engine::Actor& Meat1Matrix;
  engine::Actor& Meat2Matrix;
  engine::Actor& TomatoMatrix;
  engine::Actor& LettuceMatrix;
  engine::Actor& CheeseMatrix;
  engine::Actor& OnionMatrix;
  engine::Actor& TopBreadMatrix;
  engine::Actor& KetchupMatrix;
  engine::Actor& MustardMatrix;
  engine::HUDText& Score;
  engine::HUDText& Score2;
  engine::DummyCube& Menu;
  engine::HUDSprite& Logo;
  engine::HUDSprite& MenuTextFrame;
  engine::HUDText& MenuText;
  engine::HUDSprite& ZephyrixLogo;
  engine::HUDSprite& Fade;
  engine::HUDText& Day;
  engine::HUDText& FPS;
  // The table of best games, shown in the menu's frame in turns with
  // `MenuText`: one column a text (place, initials, points, day, date).
  std::array<engine::HUDText*, 5> ScoreColumns{};
  // Under the score counter during play.
  engine::HUDText& BestScore;
  // After a game that enters the table, over black: the prompt and the
  // three letters.
  engine::HUDText& InitialsPrompt;
  engine::HUDText& Initials;

  // `Font`: its glyph picture comes from the data file; until it is loaded
  // it is empty and the renderer cannot take the font.
  text::BitmapFont Font;
  std::shared_ptr<const engine::Image> FontPicture;
  // The character height of `MenuFont` ("Tahoma", 15 px), which sizes the
  // menu's frame. The program that loads the font sets it; the default is
  // what DejaVu Sans, fontconfig's stand-in for Tahoma, measures.
  int MenuFontCharHeight = kDefaultMenuFontCharHeight;

  // Built by loading.
  std::array<std::shared_ptr<engine::MeshObject>, 21> CellMeshes{};  // entry 3 X + Y
  std::array<TexQuad, 19> CellTexQuads{};
  std::array<glm::vec3, 3> DeliveryPoints{};
  engine::NavigatorState NavigatorState;
  engine::LibMaterial* ConveyorBeltMaterial = nullptr;
  engine::LibMaterial* OvenInsideMaterial = nullptr;
  engine::LibMaterial* SensorMaterial = nullptr;

  // The template movement of `BreadMatrix` that holds `BeltPath` as its
  // path 0; users copy the whole movement (Movement::Assign) and travel the
  // copy.
  engine::Movement& BeltMovement() { return BreadMatrix.GetOrCreateMovement(); }
  engine::MovementPath& BeltPath() { return BeltMovement().Paths(0); }

  // The objects that never move: the hall and its animated parts (their
  // textures slide and the boards' cells change, their triangles do not),
  // for the renderer to merge (render::ViewerSettings::StaticObjects).
  std::vector<const engine::SceneObject*> StaticObjects() const {
    return {&Factory, &FactoryDynamicParts};
  }

 private:
  void SetUpScoreTexts();
};

// The 45 nodes of the main belt's route, starting where `BreadMatrix` is
// when it is built; every node at speed 2. Replaces path 0 of the template
// movement.
void BuildBeltPath(KitchenScene& kitchen);

// Cell (X, Y) of each `CellTexQuads` entry: cells (2, 1) and (2, 2) have
// none.
inline constexpr std::array<std::array<int, 2>, 19> kCellOfTexQuad = {{
    {0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}, {2, 0}, {3, 0}, {3, 1}, {3, 2},
    {4, 0}, {4, 1}, {4, 2}, {5, 0}, {5, 1}, {5, 2}, {6, 0}, {6, 1}, {6, 2}}};

}  // namespace pp::scene
