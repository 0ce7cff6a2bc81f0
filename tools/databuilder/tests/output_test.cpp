// The built staging folder, as qstool packs it into gamedata.dts.
#include <gtest/gtest.h>

#include <stb/stb_image.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "pp/databuilder/burger_model.h"
#include "pp/assets/asset_names.h"
#include "pp/databuilder/factory_model.h"
#include "pp/databuilder/gamedata.h"

namespace pp::databuilder {
namespace {

namespace fs = std::filesystem;

// Each char is cast to unsigned char first, because std::tolower is undefined for negative values
// other than EOF.
std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// The game's lookup key: the name before its first ".", any letter case.
std::string Stem(const std::string& name) { return assets::LookupKey(name); }

// Splits the build's comma-separated list. An empty string gives an empty list, and a trailing
// comma adds no empty entry.
std::vector<std::string> CMakeList() {
  std::vector<std::string> files;
  std::stringstream list(PP_GAMEDATA_FILES);
  for (std::string name; std::getline(list, name, ',');) files.push_back(name);
  return files;
}

TEST(GameDataFolder, HoldsExactlyTheEntriesOfTheDataFile) {
  const std::vector<std::string> names = GameDataFileNames();
  // Vector equality also demands the same order. The disk comparison below uses sets, so it checks
  // only which names are present.
  EXPECT_EQ(names, CMakeList()) << "the build's list of outputs is out of date";
  std::set<std::string> onDisk;
  for (const auto& e : fs::directory_iterator(PP_GAMEDATA_DIR)) onDisk.insert(e.path().filename().string());
  EXPECT_EQ(onDisk, std::set<std::string>(names.begin(), names.end()));
  // Matching by stem makes letter case and extension irrelevant, just as in the game's lookup.
  for (const char* required : {"factory", "burguer", "music", "fail", "recycler", "ingredient", "board"})
    EXPECT_NE(std::find_if(names.begin(), names.end(),
                           [&](const std::string& n) { return Stem(n) == Stem(required); }),
              names.end())
        << required;
}

TEST(GameDataFolder, NamesSurviveTheLookupByStemAndTheTexturesOffOption) {
  std::set<std::string> stems;
  for (const std::string& name : GameDataFileNames()) {
    // Two files with one stem would be indistinguishable to a lookup by stem.
    EXPECT_TRUE(stems.insert(Stem(name)).second) << name << ": stem taken twice";
    const bool texture = Lower(name).ends_with(".bmp");
    // With textures off the game refuses names containing "bmp", except
    // the board; everything that is not a model texture must stay clear.
    EXPECT_EQ(name.find("bmp") != std::string::npos || name == "BOARD.BMP", texture) << name;
  }
  for (const char* hud : {kTitleLogoFile, kMakerLogoFile, kHudFontFile})
    EXPECT_EQ(Lower(hud).find("bmp"), std::string::npos);
}

TEST(GameDataFolder, EveryTextureTheModelsNameIsThere) {
  std::set<std::string> stems;
  for (const std::string& name : GameDataFileNames()) stems.insert(Stem(name));
  for (const Model& model : {BuildFactoryModel(), BuildBurgerModel()})
    for (const Material& m : model.materials)
      if (!m.texture.empty()) {
        EXPECT_TRUE(stems.count(Stem(m.texture))) << m.texture;
      }
}

TEST(GameDataFolder, PicturesDecodeAndTexturesAre24BitBmp) {
  for (const std::string& name : GameDataFileNames()) {
    const std::string lower = Lower(name);
    if (!lower.ends_with(".bmp") && !lower.ends_with(".png")) continue;
    const std::string path = (fs::path(PP_GAMEDATA_DIR) / name).string();
    int w = 0, h = 0, n = 0;
    // Asking for 0 channels makes stbi_load report the file's own channel count in n. So n == 3
    // means no alpha.
    stbi_uc* pixels = stbi_load(path.c_str(), &w, &h, &n, 0);
    ASSERT_NE(pixels, nullptr) << name << ": " << stbi_failure_reason();
    stbi_image_free(pixels);
    EXPECT_EQ(n, 3) << name;
    if (lower.ends_with(".bmp")) {
      std::ifstream in(path, std::ios::binary);
      // In a BMP file the first two bytes are "BM" and the bits-per-pixel field starts at byte 28.
      // Only its low byte is checked. Reading 30 bytes covers both fields, and a shorter file
      // leaves zeros.
      char header[30] = {};
      in.read(header, sizeof header);
      EXPECT_EQ(std::string(header, 2), "BM");
      EXPECT_EQ(static_cast<unsigned char>(header[28]), 24) << name << ": bits per pixel";
    }
  }
}

}  // namespace
}  // namespace pp::databuilder
