#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include "pp/engine/base_mesh.h"
#include "pp/engine/model_3ds.h"
#include "fixture_3ds.h"

namespace pp::engine {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A 2 x 1 BMP: left pixel red, right pixel blue.
Bytes TinyBmp() {
  const std::uint8_t pixels[6] = {255, 0, 0, 0, 0, 255};
  Bytes out;
  stbi_write_bmp_to_func(
      [](void* context, void* data, int size) {
        auto* bytes = static_cast<Bytes*>(context);
        bytes->insert(bytes->end(), static_cast<std::uint8_t*>(data),
                      static_cast<std::uint8_t*>(data) + size);
      },
      &out, 2, 1, 3, pixels);
  return out;
}

// An opener over a few named files that records every name asked for.
struct FakeAssets {
  std::map<std::string, Bytes> files;
  std::vector<std::string> requests;

  AssetOpener Opener() {
    return [this](const std::string& name) -> std::optional<Bytes> {
      requests.push_back(name);
      auto it = files.find(name);
      if (it == files.end()) return std::nullopt;
      return it->second;
    };
  }
};

const MeshObject* FindMesh(const LoadedModel& model, const std::string& name) {
  for (const MeshObject& mesh : model.Meshes) {
    if (mesh.Name() == name) return &mesh;
  }
  return nullptr;
}

const LoadedMaterial* FindMaterial(const LoadedModel& model, const std::string& name) {
  for (const LoadedMaterial& material : model.Materials) {
    if (material.Name == name) return &material;
  }
  return nullptr;
}

TEST(Model3dsTest, FixtureLoadsWithNamesVertexOrderAndMaterials) {
  FakeAssets assets;
  assets.files[testing::kBoardTexture] = TinyBmp();
  const ModelLoad load = Load3dsModel(testing::WriteFixture3ds(), assets.Opener(), true);
  ASSERT_TRUE(load.Result.Ok()) << load.Result.Error;
  const LoadedModel& model = *load.Model;

  ASSERT_EQ(model.Meshes.size(), 2u);
  const MeshObject* cell = FindMesh(model, "O.cell00");
  ASSERT_NE(cell, nullptr);
  ASSERT_EQ(cell->Vertices().size(), 4u);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(cell->Vertices()[i], glm::vec3(testing::kCellVertices[i][0], testing::kCellVertices[i][1],
                                             testing::kCellVertices[i][2]))
        << "vertex " << i;
    EXPECT_EQ(cell->TexCoord(i), glm::vec3(testing::kCellTexCoords[i][0], testing::kCellTexCoords[i][1], 0))
        << "texture coordinate " << i;
    EXPECT_NEAR(cell->Normals()[i].y, -1.0f, 1e-6f);
  }
  ASSERT_EQ(cell->FaceGroups().size(), 1u);
  EXPECT_EQ(cell->FaceGroups()[0].MaterialName, "M.board");
  EXPECT_EQ(cell->FaceGroups()[0].Indices, (std::vector<std::uint32_t>{0, 1, 2, 0, 2, 3}));

  // The box's faces are all hard-edged, so its corners stay apart: 4 faces
  // of 3 corners each, in two face groups.
  const MeshObject* box = FindMesh(model, "O.box");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->TriangleCount(), 4u);
  EXPECT_EQ(box->Vertices().size(), 12u);
  std::vector<std::string> groupMaterials;
  for (const FaceGroup& group : box->FaceGroups()) groupMaterials.push_back(group.MaterialName);
  std::sort(groupMaterials.begin(), groupMaterials.end());
  EXPECT_EQ(groupMaterials, (std::vector<std::string>{"M.board", "M.red"}));

  ASSERT_EQ(model.Materials.size(), 2u);
  const LoadedMaterial* board = FindMaterial(model, "M.board");
  const LoadedMaterial* red = FindMaterial(model, "M.red");
  ASSERT_NE(board, nullptr);
  ASSERT_NE(red, nullptr);
  EXPECT_EQ(red->Material.FrontProperties.Diffuse, (Color{1, 0, 0, 1}));
  // 3DS keeps colours as bytes: 0.5 comes back as 128 / 255.
  EXPECT_NEAR(red->Material.FrontProperties.Ambient.r, 0.5f, 1.0f / 255);
  EXPECT_EQ(red->Material.Texture.Image, nullptr);
  EXPECT_TRUE(red->Material.Texture.FileName.empty());
  EXPECT_EQ(board->Material.Texture.FileName, testing::kBoardTexture);
  ASSERT_NE(board->Material.Texture.Image, nullptr);
  EXPECT_EQ(board->Material.Texture.Image->Width, 2);
  EXPECT_EQ(board->Material.Texture.Mode, TextureMode::Modulate);
  EXPECT_TRUE(model.MissingTextures.empty());
  // The texture is asked for by the name the model writes, case and all.
  EXPECT_EQ(assets.requests, (std::vector<std::string>{testing::kBoardTexture}));
}

// Materials naming one picture share it: opened and decoded once, so a
// renderer uploads it once too.
TEST(Model3dsTest, MaterialsNamingOnePictureShareOneDecodedImage) {
  FakeAssets assets;
  assets.files[testing::kBoardTexture] = TinyBmp();
  const ModelLoad load =
      Load3dsModel(testing::WriteFixture3ds(testing::kBoardTexture), assets.Opener(), true);
  ASSERT_TRUE(load.Result.Ok()) << load.Result.Error;
  const LoadedMaterial* board = FindMaterial(*load.Model, "M.board");
  const LoadedMaterial* red = FindMaterial(*load.Model, "M.red");
  ASSERT_NE(board, nullptr);
  ASSERT_NE(red, nullptr);
  ASSERT_NE(board->Material.Texture.Image, nullptr);
  EXPECT_EQ(red->Material.Texture.Image, board->Material.Texture.Image);
  EXPECT_EQ(red->Material.FrontProperties.Diffuse, (Color{1, 0, 0, 1}));
  EXPECT_EQ(assets.requests, (std::vector<std::string>{testing::kBoardTexture}));

  // A missing picture is asked for once too, and each material naming it
  // reports it.
  assets.files.clear();
  assets.requests.clear();
  const ModelLoad missing =
      Load3dsModel(testing::WriteFixture3ds(testing::kBoardTexture), assets.Opener(), true);
  ASSERT_TRUE(missing.Result.Ok()) << missing.Result.Error;
  EXPECT_EQ(assets.requests, (std::vector<std::string>{testing::kBoardTexture}));
  EXPECT_EQ(missing.Model->MissingTextures,
            (std::vector<std::string>{testing::kBoardTexture, testing::kBoardTexture}));
}

TEST(Model3dsTest, MissingTextureLeavesMaterialUntexturedOrFailsWhenNotIgnored) {
  FakeAssets assets;
  assets.files[testing::kBoardTexture] = {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'};
  for (const bool refused : {true, false}) {
    if (refused) assets.files.clear();
    const ModelLoad ignored = Load3dsModel(testing::WriteFixture3ds(), assets.Opener(), true);
    ASSERT_TRUE(ignored.Result.Ok()) << ignored.Result.Error;
    const LoadedMaterial* board = FindMaterial(*ignored.Model, "M.board");
    EXPECT_EQ(board->Material.Texture.Image, nullptr);
    EXPECT_EQ(board->Material.Texture.FileName, testing::kBoardTexture);
    EXPECT_EQ(ignored.Model->MissingTextures, (std::vector<std::string>{testing::kBoardTexture}));

    const ModelLoad strict = Load3dsModel(testing::WriteFixture3ds(), assets.Opener(), false);
    EXPECT_FALSE(strict.Model.has_value());
    EXPECT_NE(strict.Result.Error.find(testing::kBoardTexture), std::string::npos) << strict.Result.Error;
  }
}

TEST(Model3dsTest, DamagedInputIsReportedNotCrashed) {
  const Bytes fixture = testing::WriteFixture3ds();
  std::vector<std::pair<std::string, Bytes>> cases = {
      {"empty", {}},
      {"text", Bytes{'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}},
      {"header only", Bytes(fixture.begin(), fixture.begin() + 6)},
  };
  // Cut points all through the file: each is refused, none crashes.
  for (std::size_t cut = 1; cut < fixture.size(); cut += 7) {
    cases.emplace_back("truncated at " + std::to_string(cut), Bytes(fixture.begin(), fixture.begin() + cut));
  }
  Bytes hugeLength = fixture;
  hugeLength[2] = hugeLength[3] = hugeLength[4] = hugeLength[5] = 0xFF;
  cases.emplace_back("main chunk claims 4 GB", hugeLength);
  Bytes garbage(fixture.size());
  std::uint32_t state = 12345;
  for (auto& b : garbage) b = static_cast<std::uint8_t>((state = state * 1664525u + 1013904223u) >> 24);
  garbage[0] = 0x4D;
  garbage[1] = 0x4D;
  cases.emplace_back("garbage after a main chunk id", garbage);

  for (const auto& [label, bytes] : cases) {
    const ModelLoad load = Load3dsModel(bytes, nullptr, true);
    EXPECT_FALSE(load.Model.has_value()) << label;
    EXPECT_FALSE(load.Result.Error.empty()) << label;
  }
}

// Offset of the first occurrence of a chunk id's bytes; in the small fixture
// that is the chunk itself (the errors checked below name it).
std::size_t FindChunk(const Bytes& bytes, std::uint16_t id) {
  for (std::size_t i = 0; i + 6 <= bytes.size(); ++i) {
    if (bytes[i] == (id & 0xFF) && bytes[i + 1] == (id >> 8)) return i;
  }
  return std::string::npos;
}

// Counts in the file that claim more entries than their chunk holds are
// refused before assimp sees them (assimp reserves memory for a keyframe
// track's 32-bit key count before reading the keys: gigabytes for one bad
// count). A row that comes from a finding says who found what and the date
// the mend went in, so a failure names the bug it brings back.
TEST(Model3dsTest, CountsBeyondTheirChunkAreRefused) {
  struct Case {
    const char* label;
    std::uint16_t chunk;
    std::size_t countOffset;  // from the chunk's start
    std::uint32_t count;
    const char* error;
    const char* found = nullptr;  // the finding the row keeps fixed, if any
  };
  const Case cases[] = {
      {"rotation track keys", 0xB021, 6 + 10, 0x4E4E0000, "keyframe track 0xB021 claims 1313734656 keys",
       "found by pp_fuzz_load_3ds, mended 2026-12-17: assimp asked for 31 GB for the keys"},
      // The second finding's input was not kept; this count asks for as
      // much (4160749568 keys, 24 bytes each in assimp's key array).
      {"track keys near 2^32", 0xB020, 6 + 10, 0xF8000000, "keyframe track 0xB020 claims 4160749568 keys",
       "found by pp_fuzz_load_3ds, mended 2026-12-17: assimp asked for 100 GB for the keys"},
      {"position track keys", 0xB020, 6 + 10, 3, "keyframe track 0xB020 claims 3 keys"},
      {"vertex count", 0x4110, 6, 5, "chunk 0x4110 claims 5 entries"},
      {"chunk length", 0x4120, 2, 0xFFFF, "chunk 0x4120 at offset"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.found ? std::string(c.label) + " (" + c.found + ")" : std::string(c.label));
    Bytes bytes = testing::WriteFixture3ds();
    const std::size_t at = FindChunk(bytes, c.chunk);
    ASSERT_NE(at, std::string::npos) << c.label;
    const std::size_t width = c.chunk == 0x4110 ? 2 : 4;
    for (std::size_t k = 0; k < width; ++k) bytes[at + c.countOffset + k] = static_cast<std::uint8_t>(c.count >> (8 * k));
    const ModelLoad load = Load3dsModel(bytes, nullptr, true);
    EXPECT_FALSE(load.Model.has_value()) << c.label;
    EXPECT_NE(load.Result.Error.find(c.error), std::string::npos) << c.label << ": " << load.Result.Error;

    // assimp reads on past the main chunk: a damaged copy after a sound one
    // is refused as well.
    Bytes twice = testing::WriteFixture3ds();
    twice.insert(twice.end(), bytes.begin(), bytes.end());
    EXPECT_NE(Load3dsModel(twice, nullptr, true).Result.Error.find(c.error), std::string::npos) << c.label;
  }
}

TEST(Model3dsTest, LoadFromFileFillsMeshListAndLibraryAndKeepsExistingMaterials) {
  FakeAssets assets;
  assets.files["factory.3ds"] = testing::WriteFixture3ds();
  MaterialLibrary library;
  library.GetOrAdd("M.red").Material.FrontProperties.Diffuse = {0, 1, 0, 1};
  FreeForm factory;
  factory.MaterialLibrary = &library;

  const LoadResult result = factory.LoadFromFile("factory.3ds", assets.Opener());
  ASSERT_TRUE(result.Ok()) << result.Error;
  EXPECT_EQ(factory.MeshObjects.Count(), 2u);
  EXPECT_NE(factory.MeshObjects.FindByName("O.cell00"), nullptr);
  EXPECT_EQ(library.Count(), 2u);
  EXPECT_EQ(library.Find("M.red")->Material.FrontProperties.Diffuse, (Color{0, 1, 0, 1}));
  EXPECT_EQ(library.Find("M.board")->Material.Texture.FileName, testing::kBoardTexture);
  EXPECT_EQ(assets.requests.front(), "factory.3ds");

  const LoadResult missing = factory.LoadFromFile("burguer.3ds", assets.Opener());
  EXPECT_FALSE(missing.Ok());
  EXPECT_NE(missing.Error.find("burguer.3ds"), std::string::npos);
  assets.files["broken.3ds"] = Bytes(assets.files["factory.3ds"].begin(), assets.files["factory.3ds"].begin() + 40);
  EXPECT_FALSE(factory.LoadFromFile("broken.3ds", assets.Opener()).Ok());
  EXPECT_EQ(factory.MeshObjects.Count(), 2u);
  EXPECT_EQ(library.Count(), 2u);
}

// Models made by other tools: each loads or is refused cleanly.
TEST(Model3dsTest, ThirdPartyModelsLoadOrFailCleanly) {
  const std::filesystem::path folder = std::filesystem::path(PP_SHARED_TESTDATA) / "3ds";
  if (!std::filesystem::is_directory(folder)) GTEST_SKIP() << "no third-party models in " << folder;
  int loaded = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    std::string extension = entry.path().extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(), ::tolower);
    if (extension != ".3ds") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    const Bytes bytes((std::istreambuf_iterator<char>(in)), {});
    const ModelLoad load = Load3dsModel(bytes, [](const std::string&) { return std::nullopt; }, true);
    if (!load.Model) {
      EXPECT_FALSE(load.Result.Error.empty()) << entry.path();
      continue;
    }
    ++loaded;
    for (const MeshObject& mesh : load.Model->Meshes) {
      EXPECT_FALSE(mesh.Name().empty()) << entry.path();
      EXPECT_GT(mesh.TriangleCount(), 0u) << entry.path();
    }
  }
  EXPECT_GT(loaded, 0);
}

}  // namespace
}  // namespace pp::engine
