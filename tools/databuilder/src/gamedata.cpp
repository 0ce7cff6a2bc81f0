/*
 * Generates every game data file and writes them into one output directory. Assets() builds a
 * single table that pairs each output file name with a callback; the callback generates the
 * content and writes it to the path it is given. Both the name listing and the writer read that
 * same table, so they always agree. Image and raw-byte writers throw std::runtime_error on
 * failure. The model and sound writes are called here without any check on their result.
 */
#include "pp/databuilder/gamedata.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <stdexcept>

#include "pp/databuilder/burger_model.h"
#include "pp/databuilder/factory_model.h"
#include "pp/databuilder/hud_pictures.h"
#include "pp/databuilder/model_file.h"
#include "pp/databuilder/music.h"
#include "pp/databuilder/sounds.h"
#include "pp/databuilder/textures.h"

namespace pp::databuilder {

namespace {

// One table entry: the file name relative to the output directory, and the callback that produces
// that file at a full path.
struct AssetWriter {
  std::string file;
  std::function<void(const std::string& path)> write;
};

// Wraps an image generator so the image is built only when the file is written. A false result
// from WriteBmp24 becomes an exception naming the path.
std::function<void(const std::string&)> Bmp(Image (*make)()) {
  return [make](const std::string& path) {
    if (!WriteBmp24(make(), path)) throw std::runtime_error("cannot write " + path);
  };
}

// Same as Bmp, but writes through WritePng24.
std::function<void(const std::string&)> Png(Image (*make)()) {
  return [make](const std::string& path) {
    if (!WritePng24(make(), path)) throw std::runtime_error("cannot write " + path);
  };
}

// Sound generators return float samples, written at kSoundRate. Nothing here checks whether
// WriteWav succeeded.
std::function<void(const std::string&)> Wav(std::vector<float> (*make)()) {
  return [make](const std::string& path) { WriteWav(make(), kSoundRate, path); };
}

// Truncates any existing file. The stream is checked only after the write, so a failure to open
// and a failed write both end in the same exception.
void WriteBytes(const std::vector<std::uint8_t>& bytes, const std::string& path) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path);
}

// The order here is the order in which files are listed and written. File names are matched
// exactly, including case, when stale files are pruned.
std::vector<AssetWriter> Assets() {
  return {
      {"factory.3ds", [](const std::string& p) { WriteModel3ds(BuildFactoryModel(), p); }},
      {"burguer.3ds", [](const std::string& p) { WriteModel3ds(BuildBurgerModel(), p); }},
      {"BOARD.BMP", Bmp(MakeBoardTexture)},
      {"walk.bmp", Bmp(MakeWalkwayTexture)},
      {"floor.bmp", Bmp(MakeFloorTexture)},
      {"wall.bmp", Bmp(MakeWallTexture)},
      {"ceil.bmp", Bmp(MakeCeilingTexture)},
      {"paint.bmp", Bmp(MakePaintAtlas)},
      {"belt.bmp", Bmp(MakeBeltTexture)},
      {"deco.bmp", Bmp(MakeDecoAtlas)},
      {"bun.bmp", Bmp(MakeBunTexture)},
      {"filling.bmp", Bmp(MakeFillingTexture)},
      {kTitleLogoFile, Png(MakeTitleLogo)},
      {kMakerLogoFile, Png(MakeMakerLogo)},
      {kHudFontFile, Png(MakeHudFont)},
      {"music.mod", [](const std::string& p) { WriteBytes(MakeMusicModule(), p); }},
      {"fail.wav", Wav(MakeFailSound)},
      {"recycler.wav", Wav(MakeRecyclerSound)},
      {"ingredient.wav", Wav(MakeIngredientSound)},
  };
}

}  // namespace

// Builds the table only to read its names. No generator runs, because callbacks are invoked only
// by WriteGameData.
std::vector<std::string> GameDataFileNames() {
  std::vector<std::string> names;
  for (const AssetWriter& a : Assets()) names.push_back(a.file);
  return names;
}

// Creates the directory if needed, deletes regular files that are not in the table, then writes
// each asset in table order. Subdirectories are left alone. An exception from one writer stops the
// loop, so earlier files stay written and later ones are missing.
void WriteGameData(const std::string& dir) {
  namespace fs = std::filesystem;
  fs::create_directories(dir);
  const std::vector<AssetWriter> assets = Assets();
  std::set<std::string> wanted;
  for (const AssetWriter& a : assets) wanted.insert(a.file);
  // Stale files from an earlier build would be packed too.
  for (const fs::directory_entry& e : fs::directory_iterator(dir))
    if (e.is_regular_file() && !wanted.count(e.path().filename().string())) fs::remove(e.path());
  // Each target path is dir joined with the table's file name.
  for (const AssetWriter& a : assets) a.write((fs::path(dir) / a.file).string());
}

}  // namespace pp::databuilder
