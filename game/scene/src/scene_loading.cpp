/*
 * Loads the kitchen scene through a caller's asset opener: pictures, the factory model, the burger
 * model and its ingredients, optional nearest filtering, then the lookup tables, in that order.
 * Loader holds references to the scene and the opener and gathers every problem as a note in one
 * LoadReport instead of stopping. Later steps read what earlier ones left: FillCells finds the
 * cells that LoadFactory moved into FactoryDynamicParts, and the emission, decal and filter steps
 * look up materials in k.Materials after the models load. Guarded turns an opener exception into a
 * note and a missing asset, so one bad entry does not end the load.
 */
#include "pp/scene/scene_loading.h"

#include <exception>
#include <string>

#include "pp/world/hall_plan.h"

namespace pp::scene {
namespace {

// The factory's parts that move or change: the belts, the oven's inside,
// the belt pack and the order-board cells "O.cell00" to "O.cell62".
std::vector<std::string> DynamicPartNames() {
  // Seven fixed names plus 7 x 3 cells give 28 names; the real-data test expects exactly 28
  // dynamic parts.
  std::vector<std::string> names = {"O.convbelt", "O.convbel2", "O.convbel3", "O.convbel4",
                                    "O.convbel5", "O.oven_in",  "O.cbpack"};
  for (int x = 0; x <= 6; ++x) {
    // Each coordinate is one digit, so the names need no separator: x 6, y 2 gives "O.cell62".
    for (int y = 0; y <= 2; ++y) names.push_back("O.cell" + std::to_string(x) + std::to_string(y));
  }
  return names;
}

// Loader only refers to the scene and the opener, so both must outlive it; the report is moved out
// at the end.
struct Loader {
  KitchenScene& k;
  const engine::AssetOpener& open;
  LoadReport report;

  void Note(std::string problem) { report.Problems.push_back(std::move(problem)); }

  // The opener with its failures (a corrupt entry) turned into a missing
  // asset and a note: the model loader then goes on without it.
  engine::AssetOpener Guarded() {
    // The lambda captures this, so the returned opener is usable only while this Loader lives.
    // Only std::exception-derived throws are caught; anything else propagates.
    return [this](const std::string& name) -> std::optional<std::vector<std::uint8_t>> {
      try {
        return open(name);
      } catch (const std::exception& error) {
        Note(error.what());
        return std::nullopt;
      }
    };
  }

  std::shared_ptr<engine::Image> Picture(const char* name) {
    // A missing asset and bytes that DecodeImage rejects end the same way: one note and a null
    // image.
    const std::optional<std::vector<std::uint8_t>> bytes = Guarded()(name);
    std::shared_ptr<engine::Image> image = bytes ? engine::DecodeImage(*bytes) : nullptr;
    if (!image) Note(std::string("picture ") + name + " is missing or unreadable");
    return image;
  }

  void LoadPictures() {
    // Only a loaded logo replaces Logo's image; the maker logo and the font picture below are
    // assigned even when null.
    if (std::shared_ptr<engine::Image> logo = Picture(kTitleLogoAsset)) {
      logo->MakeTopLeftColorTransparent();
      k.Logo.Material.Texture.Image = std::move(logo);
    }
    k.ZephyrixLogo.Material.Texture.Image = Picture(kMakerLogoAsset);
    k.FontPicture = Picture(kFontPictureAsset);
  }

  void LoadModel(engine::BaseMesh& into, const char* name) {
    const engine::LoadResult result = into.LoadFromFile(name, Guarded(), true);
    // The note keeps the model name in front of the loader's own error text.
    if (!result.Ok()) Note(std::string(name) + ": " + result.Error);
  }

  // Adds the named mesh objects of `from` to `to`, then removes them all
  // from `from`.
  void Move(engine::BaseMesh& from, const std::vector<std::string>& names, engine::BaseMesh& to) {
    // Meshes are removed only after the lookup loop, so FindByName never searches a list that is
    // changing; a missing name is noted and the rest still move.
    std::vector<std::shared_ptr<engine::MeshObject>> found;
    for (const std::string& name : names) {
      std::shared_ptr<engine::MeshObject> mesh = from.MeshObjects.FindByName(name);
      if (!mesh) {
        Note("sub-object " + name + " is missing");
        continue;
      }
      to.MeshObjects.Add(mesh);
      found.push_back(std::move(mesh));
    }
    for (const auto& mesh : found) from.MeshObjects.Remove(*mesh);
  }

  engine::LibMaterial* Material(const char* name) {
    engine::LibMaterial* material = k.Materials.Find(name);
    // Returns null for a missing material after noting it, so every caller checks before use.
    if (!material) Note(std::string("material ") + name + " is missing");
    return material;
  }

  void SetEmission(const char* name, const engine::Color& color) {
    if (engine::LibMaterial* material = Material(name)) {
      material->Material.FrontProperties.Emission = color;
    }
  }

  // The model loader goes on without a texture it cannot read; the boards'
  // picture is not one it may go without.
  void RequireOrderBoardPicture() {
    const engine::LibMaterial* board = Material(kOrderBoardMaterial);
    // A missing material was already noted by Material; this note is only for a material that
    // exists without an image.
    if (board && !board->Material.Texture.Image) {
      Note(std::string("picture ") + kOrderBoardAsset + " is missing or unreadable");
    }
  }

  void LoadFactory() {
    LoadModel(k.Factory, kFactoryModel);
    // The split happens before Optimize, so each of the three meshes is optimized with its final
    // set of objects.
    Move(k.Factory, DynamicPartNames(), k.FactoryDynamicParts);
    Move(k.Factory, {"O.recycler"}, k.Recycler);
    SetEmission("M.lamp", {1, 1, 1, 1});
    for (engine::BaseMesh* mesh : {static_cast<engine::BaseMesh*>(&k.Factory),
                                   static_cast<engine::BaseMesh*>(&k.FactoryDynamicParts),
                                   static_cast<engine::BaseMesh*>(&k.Recycler)}) {
      mesh->MeshObjects.Optimize();
    }
    // Runs after the factory model loads, because the board material comes from it.
    RequireOrderBoardPicture();
    // The hall's textures carry their own light: they ignore the lighting.
    for (std::size_t i = 0; i < k.Materials.Count(); ++i) {
      k.Materials[i].Material.Texture.Mode = engine::TextureMode::Decal;
    }
  }

  void LoadIngredients() {
    LoadModel(k.BreadMatrix, kBurgerModel);
    // Each name goes to its own actor; BreadMatrix keeps whatever is not listed, such as a bun.
    const std::pair<const char*, engine::Actor*> sources[] = {
        {"O.meat0", &k.Meat0Matrix},       {"O.meat1", &k.Meat1Matrix},
        {"O.meat2", &k.Meat2Matrix},       {"O.tomato", &k.TomatoMatrix},
        {"O.lettuce", &k.LettuceMatrix},   {"O.cheese", &k.CheeseMatrix},
        {"O.onion", &k.OnionMatrix},       {"O.topbread", &k.TopBreadMatrix},
        {"O.ketchup", &k.KetchupMatrix},   {"O.mustard", &k.MustardMatrix}};
    std::vector<std::shared_ptr<engine::MeshObject>> moved;
    for (const auto& [name, actor] : sources) {
      std::shared_ptr<engine::MeshObject> mesh = k.BreadMatrix.MeshObjects.FindByName(name);
      if (!mesh) {
        Note(std::string("sub-object ") + name + " is missing");
        continue;
      }
      actor->MeshObjects.Add(mesh);
      moved.push_back(std::move(mesh));
    }
    // Removal again waits until every lookup is done.
    for (const auto& mesh : moved) k.BreadMatrix.MeshObjects.Remove(*mesh);
    k.BreadMatrix.MeshObjects.Optimize();
    for (const auto& [name, actor] : sources) actor->MeshObjects.Optimize();
    // Set after the burger load, which is where these materials are found.
    SetEmission("M.ketchup", {1, 0, 0, 1});
    SetEmission("M.mustard", {1, 1, 0, 1});
  }

  void UseNearestFilters() {
    auto nearest = [](engine::Texture& texture) {
      texture.MinFilter = engine::MinFilter::Nearest;
      texture.MagFilter = engine::MagFilter::Nearest;
    };
    // The two logos are not in the material library, so they are set separately.
    for (std::size_t i = 0; i < k.Materials.Count(); ++i) nearest(k.Materials[i].Material.Texture);
    nearest(k.Logo.Material.Texture);
    nearest(k.ZephyrixLogo.Material.Texture);
  }

  void FillCells() {
    for (int x = 0; x <= 6; ++x) {
      for (int y = 0; y <= 2; ++y) {
        // Slot 3 * x + y: cell (1, 0) is slot 3, and cell (6, 2) is slot 20, the last of 21. A
        // cell that is not found leaves a null slot.
        k.CellMeshes[static_cast<std::size_t>(3 * x + y)] = k.FactoryDynamicParts.MeshObjects.FindByName(
            "O.cell" + std::to_string(x) + std::to_string(y));
      }
    }
    // Each icon is its cell's own quad, pulled in a little so that sampling
    // never reaches the neighbouring icon.
    constexpr float kInsetS = 0.005f;
    constexpr float kInsetT = 1.0f / 60.0f;
    // With corners in the order (min s, min t), (min s, max t), (max s, max t), (max s, min t),
    // each inset moves its corner toward the middle: 0.005 in s and 1/60 in t.
    const glm::vec3 insets[4] = {
        {kInsetS, kInsetT, 0}, {kInsetS, -kInsetT, 0}, {-kInsetS, -kInsetT, 0}, {-kInsetS, kInsetT, 0}};
    for (std::size_t entry = 0; entry < kCellOfTexQuad.size(); ++entry) {
      const auto [x, y] = kCellOfTexQuad[entry];
      const std::shared_ptr<engine::MeshObject>& cell = k.CellMeshes[static_cast<std::size_t>(3 * x + y)];
      // An entry that is skipped here or below keeps its earlier CellTexQuads value.
      if (!cell) continue;  // noted when the parts were moved
      if (cell->TexCoords().size() < 4) {
        Note(cell->Name() + " has fewer than 4 texture coordinates");
        continue;
      }
      for (std::size_t corner = 0; corner < 4; ++corner) {
        k.CellTexQuads[entry][corner] = cell->TexCoord(corner) + insets[corner];
      }
    }
  }

  void BuildTables() {
    BuildBeltPath(k);
    FillCells();
    k.ConveyorBeltMaterial = Material("M.conveyor_belt");
    k.OvenInsideMaterial = Material("M.oven_inside");
    k.SensorMaterial = Material("M.sensor");
    k.DeliveryPoints = world::kDeliveryPoints;
    // Clearing first means the buffer holds only the state saved now, with nothing left from an
    // earlier load.
    k.NavigatorState.Bytes.clear();
    k.Navigator.SaveState(k.NavigatorState);
    k.NavigatorState.Rewind();
  }
};

}  // namespace

// Returns normally whether or not assets are missing, so callers check the report (for example
// Complete()). Exceptions from steps outside the guarded opener still propagate.
LoadReport LoadKitchenScene(KitchenScene& kitchen, const engine::AssetOpener& open,
                            const LoadOptions& options) {
  Loader loader{kitchen, open, {}};
  loader.LoadPictures();
  loader.LoadFactory();
  loader.LoadIngredients();
  if (!options.TextureFilterOn) loader.UseNearestFilters();
  loader.BuildTables();
  return std::move(loader.report);
}

}  // namespace pp::scene
