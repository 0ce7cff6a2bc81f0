// A small game data file for the loading tests: two models with every
// sub-object and material the game looks for (one quad each), the bitmaps
// they name and the three HUD pictures, written with the game's own writer.
#pragma once

#include <cstdint>
#include <vector>

#include "pp/assets/data_file_writer.h"
#include "pp/scene/scene_loading.h"

namespace pp::scene::testing {

// Texture coordinates of corner c of cell (x, y) in the fixture's factory.
float CellS(int x, int y, int corner);
float CellT(int x, int y, int corner);

// Every asset of the fixture; tests drop or replace entries before writing.
std::vector<assets::AssetSource> FixtureAssets();

// Loads the whole fixture into a scene through the game's own loader (for
// tests of what runs on the loaded scene: the frame loop, the rules).
LoadReport LoadFixtureScene(KitchenScene& kitchen);

}  // namespace pp::scene::testing
