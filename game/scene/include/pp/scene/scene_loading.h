// Loading the game's scene from the game data file, in the order the game
// does it at start-up:
//
//   1. the three HUD pictures (the title logo, colour-keyed on its top-left
//      pixel; the maker's logo; the glyph picture of `Font`)
//   2. "factory.3ds" into `Factory`, missing textures ignored
//   3. the belts, the oven inside, the belt pack and the 21 order-board cells
//      moved into `FactoryDynamicParts` (all 28 added, then all removed);
//      "O.recycler" into `Recycler`
//   4. "M.lamp" glows white; the three mesh lists optimised
//   5. every material loaded so far (the factory's) in decal mode
//   6. "burguer.3ds" into `BreadMatrix`; the ten ingredients moved to their
//      actors; the eleven lists optimised; ketchup glows red and mustard
//      yellow
//   7. with the texture filter off, nearest filters on every material and on
//      `Logo` and `ZephyrixLogo`
//   8. `BeltPath`, `CellMeshes`, `CellTexQuads`, the three animated
//      materials, `DeliveryPoints`, and the navigator's saved state.
//
// Every asset comes through the opener (the game's OpenAssetStream, which
// also applies the textures-off rule). Nothing missing stops the load: a
// missing model, sub-object, material or picture is noted in the report and
// the scene goes on without it.
#pragma once

#include <string>
#include <vector>

#include "pp/engine/model_3ds.h"
#include "pp/scene/kitchen_scene.h"

namespace pp::scene {

// The data file's names of the pictures the HUD shows. They contain no
// "bmp", so the textures-off rule never refuses them.
inline constexpr const char* kTitleLogoAsset = "titlelogo.png";
inline constexpr const char* kMakerLogoAsset = "makerlogo.png";
inline constexpr const char* kFontPictureAsset = "hudfont.png";

// The order boards' material and its picture, which carries every order:
// without it the boards are blank and the game cannot be played, so it is
// required like a model part.
inline constexpr const char* kOrderBoardMaterial = "M.board";
inline constexpr const char* kOrderBoardAsset = "BOARD.BMP";

inline constexpr const char* kFactoryModel = "factory.3ds";
inline constexpr const char* kBurgerModel = "burguer.3ds";

struct LoadOptions {
  // The settings' texture filter: when off, every texture is sampled with
  // nearest filters.
  bool TextureFilterOn = true;
};

struct LoadReport {
  std::vector<std::string> Problems;  // what was missing, in load order
  bool Complete() const { return Problems.empty(); }
};

LoadReport LoadKitchenScene(KitchenScene& kitchen, const engine::AssetOpener& open,
                            const LoadOptions& options);

}  // namespace pp::scene
