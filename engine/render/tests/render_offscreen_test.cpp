// The GL pass on llvmpipe through SDL's offscreen driver: small scenes drawn
// and read back, compared with what the fixed-function model gives (a few
// levels of tolerance, as rasterisers differ in rounding).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

#include "pp/engine/base_mesh.h"
#include "pp/engine/objects.h"
#include "pp/engine/scene.h"
#include "pp/platform/platform.h"
#include "pp/platform/screenshot.h"
#include "pp/platform/viewer.h"
#include "pp/render/hud_layout.h"
#include "pp/render/renderer.h"
#include "pp/render/texture_cache.h"
#include "pp/text/bitmap_font.h"
#include "pp/text/system_font.h"

namespace pp::render {
namespace {

constexpr int kSize = 96;
constexpr int kTolerance = 3;

struct Rgb {
  int r, g, b;
};

std::ostream& operator<<(std::ostream& out, const Rgb& c) {
  return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

::testing::AssertionResult Near(const Rgb& actual, const Rgb& expected, int tolerance = kTolerance) {
  if (std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance &&
      std::abs(actual.b - expected.b) <= tolerance) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << actual << " is not near " << expected;
}

int Level(float value) { return static_cast<int>(std::lround(value * 255.0f)); }

// A flat picture with the given texels, first row at the bottom.
std::shared_ptr<engine::Image> Picture(int width, int height, std::vector<std::uint8_t> rgba) {
  auto image = std::make_shared<engine::Image>();
  image->Width = width;
  image->Height = height;
  image->Rgba = std::move(rgba);
  return image;
}

// A square from (-1, -1) to (1, 1) at depth z facing +z, texture (0, 0) at
// the bottom-left corner.
std::shared_ptr<engine::MeshObject> Square(const std::string& material, float z = 0.0f) {
  return std::make_shared<engine::MeshObject>(
      "square", std::vector<glm::vec3>{{-1, -1, z}, {-1, 1, z}, {1, 1, z}, {1, -1, z}},
      std::vector<glm::vec3>(4, glm::vec3(0, 0, 1)),
      std::vector<glm::vec3>{{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}},
      std::vector<engine::FaceGroup>{{material, {0, 1, 2, 0, 2, 3}}});
}

class RenderOffscreen : public ::testing::Test {
 protected:
  RenderOffscreen() {
    camera.SetDirection({0, 0, -1});
    camera.FocalLength = 0.078125f * kSize;  // as the layout sets it
    camera.DepthOfView = 100;
    mesh.MaterialLibrary = &library;
    mesh.Position = {0, 0, -5};
  }

  static platform::WindowSettings Settings() {
    platform::WindowSettings settings;
    settings.clientWidth = kSize;
    settings.clientHeight = kSize;
    settings.format.vsync = false;
    return settings;
  }

  engine::LightSource& AddLight() {
    auto& light = scene.Objects().AddNewChild<engine::LightSource>();
    light.Position = {0, 0, 0};
    return light;
  }

  // Draws the scene and reads it back, top row first.
  platform::TopDownImage Draw(bool withCamera = true) {
    renderer.Render(scene, withCamera ? &camera : nullptr, kSize, kSize);
    return platform::ReadFramebuffer(kSize, kSize);
  }

  static Rgb At(const platform::TopDownImage& image, int x, int y) {
    const std::uint8_t* p = image.Pixel(x, y);
    return {p[0], p[1], p[2]};
  }

  platform::Platform platform{platform::VideoDriver::Offscreen};
  platform::WindowViewer viewer{platform, Settings()};
  Renderer renderer;
  engine::Scene scene;
  engine::MaterialLibrary library;
  engine::Camera& camera = scene.Objects().AddNewChild<engine::Camera>();
  engine::FreeForm& mesh = scene.Objects().AddNewChild<engine::FreeForm>();
};

TEST_F(RenderOffscreen, EmptySceneIsBlack) {
  const platform::TopDownImage image = Draw();
  EXPECT_TRUE(Near(At(image, 0, 0), {0, 0, 0}, 0));
  EXPECT_TRUE(Near(At(image, kSize / 2, kSize / 2), {0, 0, 0}, 0));
}

TEST_F(RenderOffscreen, LightingFollowsTheFixedFunctionModel) {
  AddLight();
  engine::Material& material = library.GetOrAdd("M.orange").Material;
  material.FrontProperties.Ambient = {0.2f, 0.2f, 0.2f, 1};
  material.FrontProperties.Diffuse = {0.8f, 0.4f, 0.2f, 1};
  mesh.MeshObjects.Add(Square("M.orange"));
  const platform::TopDownImage image = Draw();
  // Viewer ambient 0.5 x material ambient 0.2, plus the diffuse part. Light
  // is computed at the corners, as fixed-function lighting did: there the
  // light falls in at cos = 5 / sqrt(27).
  const float cosine = 5.0f / std::sqrt(27.0f);
  EXPECT_TRUE(Near(At(image, kSize / 2, kSize / 2),
                   {Level(0.1f + 0.8f * cosine), Level(0.1f + 0.4f * cosine),
                    Level(0.1f + 0.2f * cosine)}));
  // Outside the square: background.
  EXPECT_TRUE(Near(At(image, 2, 2), {0, 0, 0}, 0));
}

TEST_F(RenderOffscreen, EmissionGlowsWithoutALight) {
  engine::Material& lamp = library.GetOrAdd("M.lamp").Material;
  lamp.FrontProperties.Emission = {1, 1, 1, 1};
  mesh.MeshObjects.Add(Square("M.lamp"));
  EXPECT_TRUE(Near(At(Draw(), kSize / 2, kSize / 2), {255, 255, 255}));
  lamp.FrontProperties.Emission = {0.5f, 0, 0, 1};
  // 0.5 + 0.5 x 0.2 ambient in red, 0.1 in the others.
  EXPECT_TRUE(Near(At(Draw(), kSize / 2, kSize / 2), {Level(0.6f), Level(0.1f), Level(0.1f)}));
}

TEST_F(RenderOffscreen, AttenuationDividesTheLight) {
  engine::LightSource& light = AddLight();
  light.ConstAttenuation = 2;
  engine::Material& material = library.GetOrAdd("M.grey").Material;
  material.FrontProperties.Ambient = {0, 0, 0, 1};
  material.FrontProperties.Diffuse = {1, 1, 1, 1};
  mesh.MeshObjects.Add(Square("M.grey"));
  const int half = Level(0.5f * 5.0f / std::sqrt(27.0f));
  EXPECT_TRUE(Near(At(Draw(), kSize / 2, kSize / 2), {half, half, half}));
}

struct TextureModeCase {
  engine::TextureMode mode;
  Rgb expected;
};

class TextureModes : public RenderOffscreen,
                     public ::testing::WithParamInterface<TextureModeCase> {};

TEST_P(TextureModes, CombineTextureAndLitColor) {
  // Lit colour without a light: ambient 0.5 x (0.8, 0.2, 0.2) = (0.4, 0.1, 0.1).
  engine::Material& material = library.GetOrAdd("M.t").Material;
  material.FrontProperties.Ambient = {0.8f, 0.2f, 0.2f, 1};
  // A blue texel with half alpha.
  material.Texture.Image = Picture(1, 1, {0, 0, 255, 128});
  material.Texture.Mode = GetParam().mode;
  mesh.MeshObjects.Add(Square("M.t"));
  EXPECT_TRUE(Near(At(Draw(), kSize / 2, kSize / 2), GetParam().expected));
}

std::string ModeName(const ::testing::TestParamInfo<TextureModeCase>& info) {
  static const char* const kNames[] = {"Decal", "Modulate", "Replace"};
  return kNames[static_cast<int>(info.param.mode)];
}

void PrintTo(const TextureModeCase& mode, std::ostream* out) {
  *out << ModeName({mode, 0});
}

INSTANTIATE_TEST_SUITE_P(
    Modes, TextureModes,
    ::testing::Values(
        // Decal: lit colour blended toward the texel by its alpha.
        TextureModeCase{engine::TextureMode::Decal, {Level(0.2f), Level(0.05f), Level(0.55f)}},
        // Modulate: products; the blue channel keeps the lit 0.1.
        TextureModeCase{engine::TextureMode::Modulate, {0, 0, Level(0.1f)}},
        // Replace: the texel alone.
        TextureModeCase{engine::TextureMode::Replace, {0, 0, 255}}),
    ModeName);

TEST_F(RenderOffscreen, DisabledTextureDrawsTheLitColor) {
  engine::Material& material = library.GetOrAdd("M.t").Material;
  material.FrontProperties.Ambient = {0.8f, 0.2f, 0.2f, 1};
  material.Texture.Image = Picture(1, 1, {0, 0, 255, 255});
  material.Texture.Enabled = false;
  mesh.MeshObjects.Add(Square("M.t"));
  EXPECT_TRUE(Near(At(Draw(), kSize / 2, kSize / 2), {Level(0.4f), Level(0.1f), Level(0.1f)}));
}

// Counts pixels of the middle row that are neither black nor white.
int GreyPixelsAcross(const platform::TopDownImage& image) {
  int grey = 0;
  for (int x = 0; x < kSize; ++x) {
    const std::uint8_t r = image.Pixel(x, kSize / 2)[0];
    if (r > 8 && r < 247) ++grey;
  }
  return grey;
}

TEST_F(RenderOffscreen, NearestAndLinearFilters) {
  engine::Material& material = library.GetOrAdd("M.checker").Material;
  // Two texels side by side: black, white.
  material.Texture.Image = Picture(2, 1, {0, 0, 0, 255, 255, 255, 255, 255});
  material.Texture.Mode = engine::TextureMode::Replace;
  material.Texture.Wrap = engine::TextureWrap::ClampToEdge;
  mesh.MeshObjects.Add(Square("M.checker"));

  material.Texture.MinFilter = engine::MinFilter::Nearest;
  material.Texture.MagFilter = engine::MagFilter::Nearest;
  EXPECT_EQ(GreyPixelsAcross(Draw()), 0);

  material.Texture.MinFilter = engine::MinFilter::LinearMipmapLinear;
  material.Texture.MagFilter = engine::MagFilter::Linear;
  EXPECT_GT(GreyPixelsAcross(Draw()), 10);
}

std::vector<std::uint8_t> TexelsOf(GLuint texture, int level, int width, int height) {
  std::vector<std::uint8_t> texels(static_cast<std::size_t>(width * height * 4));
  glBindTexture(GL_TEXTURE_2D, texture);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glGetTexImage(GL_TEXTURE_2D, level, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
  return texels;
}

// Picture textures build their mipmaps on the processor (see
// GlTexture::FromRgba): every level must hold what glGenerateMipmap gives.
// Sides that halve evenly and oddly, down to one texel.
TEST_F(RenderOffscreen, PictureTexturesHoldTheDriversMipmaps) {
  constexpr int kWidth = 100, kHeight = 37;
  std::vector<std::uint8_t> rgba(kWidth * kHeight * 4);
  for (std::size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<std::uint8_t>(i * 37 % 251);
  GLuint reference = 0;
  glGenTextures(1, &reference);
  glBindTexture(GL_TEXTURE_2D, reference);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kWidth, kHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               rgba.data());
  glGenerateMipmap(GL_TEXTURE_2D);

  const GlTexture texture = GlTexture::FromRgba(kWidth, kHeight, rgba.data());
  int width = kWidth, height = kHeight, level = 0;
  for (;; ++level) {
    EXPECT_EQ(TexelsOf(texture.Id(), level, width, height),
              TexelsOf(reference, level, width, height))
        << "level " << level;
    if (width == 1 && height == 1) break;
    width = std::max(1, width / 2);
    height = std::max(1, height / 2);
  }
  GLint beyond = -1;
  glBindTexture(GL_TEXTURE_2D, texture.Id());
  glGetTexLevelParameteriv(GL_TEXTURE_2D, level + 1, GL_TEXTURE_WIDTH, &beyond);
  EXPECT_EQ(beyond, 0);
  glDeleteTextures(1, &reference);
}

TEST_F(RenderOffscreen, TextureOffsetShiftsTheCoordinates) {
  engine::LibMaterial& belt = library.GetOrAdd("M.conveyor_belt");
  belt.Material.Texture.Image = Picture(2, 1, {255, 0, 0, 255, 0, 255, 0, 255});
  belt.Material.Texture.Mode = engine::TextureMode::Replace;
  belt.Material.Texture.MinFilter = engine::MinFilter::Nearest;
  belt.Material.Texture.MagFilter = engine::MagFilter::Nearest;
  mesh.MeshObjects.Add(Square("M.conveyor_belt"));
  const int leftQuarter = kSize / 2 - 10;
  EXPECT_TRUE(Near(At(Draw(), leftQuarter, kSize / 2), {255, 0, 0}, 0));
  belt.TextureOffset = {-0.5f, 0.0f};  // repeat wraps the other texel in
  EXPECT_TRUE(Near(At(Draw(), leftQuarter, kSize / 2), {0, 255, 0}, 0));
}

TEST_F(RenderOffscreen, TransparencyBlendsWithDiffuseAlpha) {
  engine::Material& wall = library.GetOrAdd("M.wall").Material;
  wall.Texture.Image = Picture(1, 1, {0, 0, 255, 255});
  wall.Texture.Mode = engine::TextureMode::Replace;
  engine::Material& glass = library.GetOrAdd("M.glass").Material;
  glass.Texture.Image = Picture(1, 1, {255, 0, 0, 255});
  glass.Texture.Mode = engine::TextureMode::Modulate;
  glass.FrontProperties.Ambient = {2, 2, 2, 1};  // lit colour 1 without a light
  glass.FrontProperties.Diffuse = {1, 1, 1, 0.25f};
  glass.Blending = engine::BlendingMode::Transparency;
  // The glass comes first in the scene but nearer: it must still blend over
  // the wall behind it.
  mesh.MeshObjects.Add(Square("M.glass", 1.0f));
  mesh.MeshObjects.Add(Square("M.wall", 0.0f));
  EXPECT_TRUE(Near(At(Draw(), kSize / 2, kSize / 2), {64, 0, 191}));
  EXPECT_EQ(renderer.LastFrame().MaterialChanges, 2u);
}

TEST_F(RenderOffscreen, FlatShadingTakesOneColorPerTriangle) {
  AddLight();
  engine::Material& material = library.GetOrAdd("M.white").Material;
  material.FrontProperties.Ambient = {0, 0, 0, 1};
  material.FrontProperties.Diffuse = {1, 1, 1, 1};
  // One big triangle whose corners' normals turn away from the light.
  mesh.MeshObjects.Add(std::make_shared<engine::MeshObject>(
      "tri", std::vector<glm::vec3>{{-2, -2, 0}, {2, -2, 0}, {0, 2, 0}},
      std::vector<glm::vec3>{{1, 0, 0.2f}, {0, 0, 1}, {-1, 0, 0.3f}},
      std::vector<glm::vec3>{}, std::vector<engine::FaceGroup>{{"M.white", {0, 1, 2}}}));
  const Rgb leftSmooth = At(Draw(), kSize / 2 - 8, kSize / 2 + 8);
  const Rgb rightSmooth = At(Draw(), kSize / 2 + 8, kSize / 2 + 8);
  EXPECT_GT(std::abs(leftSmooth.r - rightSmooth.r), 10);

  renderer.Settings.Shading = ShadeModel::Flat;
  const platform::TopDownImage flat = Draw();
  EXPECT_TRUE(Near(At(flat, kSize / 2 - 8, kSize / 2 + 8), At(flat, kSize / 2 + 8, kSize / 2 + 8), 0));
}

TEST_F(RenderOffscreen, ProxyDrawsItsHiddenMasterWhereTheProxyIs) {
  engine::Material& material = library.GetOrAdd("M.lamp").Material;
  material.FrontProperties.Emission = {1, 1, 1, 1};
  mesh.MeshObjects.Add(Square("M.lamp"));
  mesh.Visible = false;
  mesh.Scale = {0.2f, 0.2f, 0.2f};
  EXPECT_TRUE(Near(At(Draw(), kSize / 2, kSize / 2), {0, 0, 0}, 0));

  auto& proxy = scene.Objects().AddNewChild<engine::ProxyObject>();
  proxy.MasterObject = &mesh;
  proxy.Position = {0, 0, -5};
  const platform::TopDownImage image = Draw();
  EXPECT_TRUE(Near(At(image, kSize / 2, kSize / 2), {255, 255, 255}));
  // Full size (17 pixels either way): the master's own scale is not used
  // without pooTransformation.
  EXPECT_TRUE(Near(At(image, kSize / 2 + 14, kSize / 2), {255, 255, 255}));
}

TEST_F(RenderOffscreen, TexCoordWritesSendOnlyTheChangedSpan) {
  engine::Material& board = library.GetOrAdd("BOARD").Material;
  board.Texture.Image = Picture(2, 1, {255, 0, 0, 255, 0, 0, 255, 255});
  board.Texture.Mode = engine::TextureMode::Replace;
  board.Texture.MinFilter = engine::MinFilter::Nearest;
  board.Texture.MagFilter = engine::MagFilter::Nearest;
  std::shared_ptr<engine::MeshObject> cell = Square("BOARD");
  for (std::size_t k = 0; k < 4; ++k) cell->SetTexCoord(k, {0.25f, 0.5f, 0});  // all red
  mesh.MeshObjects.Add(cell);
  EXPECT_TRUE(Near(At(Draw(), kSize / 2, kSize / 2), {255, 0, 0}, 0));
  EXPECT_EQ(renderer.LastFrame().MeshUploads, 1u);

  Draw();
  EXPECT_EQ(renderer.LastFrame().MeshUploads, 0u);
  EXPECT_EQ(renderer.LastFrame().TexCoordBytesSent, 0u);

  // The order boards write the four corners of a cell: all blue.
  for (std::size_t k = 1; k < 3; ++k) cell->SetTexCoord(k, {0.75f, 0.5f, 0});
  Draw();
  EXPECT_EQ(renderer.LastFrame().MeshUploads, 0u);
  EXPECT_EQ(renderer.LastFrame().TexCoordBytesSent, 2 * 2 * sizeof(float));
  for (std::size_t k : {0u, 3u}) cell->SetTexCoord(k, {0.75f, 0.5f, 0});
  const platform::TopDownImage image = Draw();
  EXPECT_EQ(renderer.LastFrame().TexCoordBytesSent, 4 * 2 * sizeof(float));
  EXPECT_TRUE(Near(At(image, kSize / 2, kSize / 2), {0, 0, 255}, 0));
}

// Prepare makes the hidden and the unseen ready without showing them: the
// frame after it uploads nothing and looks as it would have.
TEST_F(RenderOffscreen, PrepareUploadsWhatIsHiddenAndLeavesNoTrace) {
  engine::Material& red = library.GetOrAdd("M.red").Material;
  red.Texture.Image = Picture(1, 1, {255, 0, 0, 255});
  red.Texture.Mode = engine::TextureMode::Replace;
  mesh.MeshObjects.Add(Square("M.red"));
  mesh.Visible = false;
  auto& behind = scene.Objects().AddNewChild<engine::FreeForm>();
  behind.MaterialLibrary = &library;
  behind.Position = {0, 0, 5};  // behind the camera
  behind.MeshObjects.Add(Square("M.red"));

  renderer.Prepare(scene, camera, kSize, kSize);
  EXPECT_EQ(renderer.LastFrame().MeshUploads, 2u);
  EXPECT_TRUE(Near(At(Draw(), kSize / 2, kSize / 2), {0, 0, 0}, 0));
  mesh.Visible = true;
  EXPECT_TRUE(Near(At(Draw(), kSize / 2, kSize / 2), {255, 0, 0}, 0));
  EXPECT_EQ(renderer.LastFrame().MeshUploads, 0u);
}

TEST_F(RenderOffscreen, MeshesOutsideTheViewAreSkipped) {
  library.GetOrAdd("M.a");
  mesh.MeshObjects.Add(Square("M.a"));
  auto& behind = scene.Objects().AddNewChild<engine::FreeForm>();
  behind.MaterialLibrary = &library;
  behind.Position = {0, 0, 5};
  behind.MeshObjects.Add(Square("M.a"));
  Draw();
  EXPECT_EQ(renderer.LastFrame().CulledMeshes, 1u);
  EXPECT_EQ(renderer.LastFrame().DrawCalls, 1u);
  EXPECT_EQ(renderer.LastFrame().Triangles, 2u);
}

// --- Merged static subtrees -----------------------------------------------

// A lit hall of three objects under one static parent, two materials
// shared between them and with a moving object outside it, drawn by a
// renderer that merges the parent and one that does not.
class MergedStatics : public RenderOffscreen {
 protected:
  MergedStatics() {
    AddLight().Position = {1, 2, 0};
    engine::Material& a = library.GetOrAdd("M.a").Material;
    a.FrontProperties.Diffuse = {0.9f, 0.3f, 0.1f, 1};
    engine::Material& b = library.GetOrAdd("M.b").Material;
    b.FrontProperties.Diffuse = {0.1f, 0.8f, 0.4f, 1};
    engine::Material& board = library.GetOrAdd("M.board").Material;
    board.Texture.Image = Picture(2, 1, {255, 0, 0, 255, 0, 0, 255, 255});
    board.Texture.Mode = engine::TextureMode::Replace;
    board.Texture.MinFilter = engine::MinFilter::Nearest;
    board.Texture.MagFilter = engine::MagFilter::Nearest;

    hall.Position = {0, 0, -6};
    hall.Turn(20);
    left.Position = {-1, 0.5f, 0};
    left.Scale = {0.8f, 1.5f, 1};
    left.Pitch(-30);
    left.MeshObjects.Add(TwoMaterials());
    right.Position = {1.2f, -0.3f, -1};
    right.MeshObjects.Add(Square("M.a"));
    cell->SetTexCoord(0, {0.25f, 0.5f, 0});
    right.MeshObjects.Add(cell);
    mesh.MeshObjects.Add(Square("M.b", 1));  // the fixture's mesh: not static
    mesh.Scale = {0.4f, 0.4f, 1};
    merged.Settings.StaticObjects = {&hall};
  }

  // Two triangles of M.a and two of M.b, facing every which way.
  static std::shared_ptr<engine::MeshObject> TwoMaterials() {
    return std::make_shared<engine::MeshObject>(
        "two", std::vector<glm::vec3>{{-1, -1, 0}, {-1, 1, 0.5f}, {1, 1, 0}, {1, -1, -0.5f}, {0, 0, 1}},
        std::vector<glm::vec3>{{0, 0, 1}, {-0.3f, 0, 1}, {0, 0.6f, 0.8f}, {0.5f, 0.5f, 0.7f}, {0, 0, 1}},
        std::vector<glm::vec3>{},
        std::vector<engine::FaceGroup>{{"M.a", {0, 1, 4, 1, 2, 4}}, {"M.b", {2, 3, 4, 3, 0, 4}}});
  }

  platform::TopDownImage DrawWith(Renderer& drawer) {
    drawer.Render(scene, &camera, kSize, kSize);
    return platform::ReadFramebuffer(kSize, kSize);
  }

  // Both renderers draw the scene as it is now; the picture must be the
  // same, up to the rounding of moving the vertices ahead.
  void ExpectSamePicture(const std::string& after) {
    const platform::TopDownImage plain = DrawWith(renderer);
    const platform::TopDownImage mergedImage = DrawWith(merged);
    EXPECT_LE(platform::DifferingPixels(plain, mergedImage, 3), kSize * kSize / 200) << after;
    EXPECT_LE(merged.LastFrame().DrawCalls, renderer.LastFrame().DrawCalls) << after;
  }

  engine::DummyCube& hall = scene.Objects().AddNewChild<engine::DummyCube>();
  engine::FreeForm& left = Child();
  engine::FreeForm& right = Child();
  std::shared_ptr<engine::MeshObject> cell = Square("M.board", 0.5f);
  Renderer merged;

 private:
  engine::FreeForm& Child() {
    engine::FreeForm& child = hall.AddNewChild<engine::FreeForm>();
    child.MaterialLibrary = &library;
    return child;
  }
};

TEST_F(MergedStatics, DrawTheSamePictureWithFewerCallsThroughEveryChange) {
  ExpectSamePicture("the first frame");
  EXPECT_EQ(merged.LastFrame().DrawCalls, 4u);  // M.a, M.b, M.board merged; M.b unmerged
  EXPECT_EQ(renderer.LastFrame().DrawCalls, 5u);
  // Not a picture of nothing: an eighth of it at least is drawn.
  const platform::TopDownImage first = DrawWith(merged);
  const platform::TopDownImage black{kSize, kSize, std::vector<std::uint8_t>(first.rgba.size(), 0)};
  EXPECT_GT(platform::DifferingPixels(first, black, 20), kSize * kSize / 8);

  struct Change {
    const char* what;
    std::function<void()> apply;
  };
  const Change changes[] = {
      {"a child moved", [this] { left.Position.x += 0.6f; }},
      {"the parent turned", [this] { hall.Turn(-35); }},
      {"a board cell's texture coordinates written",
       [this] {
         for (std::size_t k = 0; k < 4; ++k) cell->SetTexCoord(k, {0.75f, 0.5f, 0});
       }},
      {"a child hidden", [this] { right.Visible = false; }},
      {"a child shown again", [this] { right.Visible = true; }},
      {"a mesh object added", [this] { right.MeshObjects.Add(Square("M.b", -0.8f)); }},
      {"a mesh object replaced",
       [this] {
         left.MeshObjects.Clear();
         left.MeshObjects.Add(Square("M.a", 0.2f));
       }},
      {"the library swapped for one without M.a",
       [this] {
         static engine::MaterialLibrary other;
         other.GetOrAdd("M.b").Material.FrontProperties.Diffuse = {0.2f, 0.2f, 0.9f, 1};
         left.MaterialLibrary = &other;
       }},
  };
  for (const Change& change : changes) {
    change.apply();
    ExpectSamePicture(change.what);
  }
}

TEST_F(MergedStatics, KeepTheirCopyWhileUnchangedOrHiddenAndSendOnlyWrittenCoordinates) {
  DrawWith(merged);
  EXPECT_EQ(merged.LastFrame().MeshUploads, 2u);  // the merged copy and the unmerged mesh
  DrawWith(merged);
  EXPECT_EQ(merged.LastFrame().MeshUploads, 0u);
  hall.Visible = false;
  DrawWith(merged);
  hall.Visible = true;
  DrawWith(merged);
  EXPECT_EQ(merged.LastFrame().MeshUploads, 0u);

  cell->SetTexCoord(2, {0.75f, 0.5f, 0});
  DrawWith(merged);
  EXPECT_EQ(merged.LastFrame().MeshUploads, 0u);
  EXPECT_EQ(merged.LastFrame().TexCoordBytesSent, 2 * sizeof(float));

  // Not static any more: drawn mesh by mesh, as the plain renderer does.
  merged.Settings.StaticObjects.clear();
  DrawWith(merged);
  DrawWith(renderer);
  EXPECT_EQ(merged.LastFrame().DrawCalls, renderer.LastFrame().DrawCalls);
}

// Prepare merges the hidden static subtree, so that showing it costs no
// frame a merge.
TEST_F(MergedStatics, ArePreparedWhileHidden) {
  hall.Visible = false;
  merged.Prepare(scene, camera, kSize, kSize);
  hall.Visible = true;
  DrawWith(merged);
  EXPECT_EQ(merged.LastFrame().MeshUploads, 0u);
}

// --- Depth buffer ---------------------------------------------------------

// A wall seen at a slant from 40 to 120 units away, with a sign 0.1 in front
// of it over its whole width, as the hall's signs stand: the camera's depth
// of view is the game's 1000. Counts the pixels where the wall shows through
// the sign.
int WallPixelsThroughTheSign() {
  engine::Scene scene;
  engine::MaterialLibrary library;
  library.GetOrAdd("M.wall").Material.FrontProperties.Emission = {0, 0, 1, 1};
  library.GetOrAdd("M.sign").Material.FrontProperties.Emission = {1, 0, 0, 1};
  auto& camera = scene.Objects().AddNewChild<engine::Camera>();
  camera.SetDirection({0, 0, -1});
  camera.FocalLength = 0.078125f * kSize;
  camera.DepthOfView = 1000;
  auto& hall = scene.Objects().AddNewChild<engine::FreeForm>();
  hall.MaterialLibrary = &library;
  const glm::vec3 toEye = glm::normalize(glm::vec3(0, 80, 40));  // the wall's normal
  auto quad = [&](const std::string& material, float lift) {
    std::vector<glm::vec3> corners{{-40, -20, -40}, {-40, 20, -120}, {40, 20, -120}, {40, -20, -40}};
    for (glm::vec3& corner : corners) corner += toEye * lift;
    return std::make_shared<engine::MeshObject>(
        material, corners, std::vector<glm::vec3>(4, toEye), std::vector<glm::vec3>{},
        std::vector<engine::FaceGroup>{{material, {0, 1, 2, 0, 2, 3}}});
  };
  hall.MeshObjects.Add(quad("M.wall", 0.0f));
  hall.MeshObjects.Add(quad("M.sign", 0.1f));
  Renderer renderer;
  renderer.Render(scene, &camera, kSize, kSize);
  const platform::TopDownImage image = platform::ReadFramebuffer(kSize, kSize);
  int through = 0;
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      if (image.Pixel(x, y)[2] > 128) ++through;
    }
  }
  return through;
}

platform::FullScreenSettings FullScreenMode(int bitsPerPixel) {
  platform::FullScreenSettings settings;
  settings.width = kSize;
  settings.height = kSize;
  settings.bitsPerPixel = bitsPerPixel;
  settings.vsync = false;
  return settings;
}

// Full screen asks for the window's 24-bit depth buffer whatever the
// screen's colour depth: the signs stay whole at the back of the hall.
TEST(DepthBuffer, FullScreenKeepsSignsInFrontOfDistantWalls) {
  platform::Platform platform{platform::VideoDriver::Offscreen};
  for (int bits : {16, 24}) {
    platform::FullScreenViewer viewer(platform, FullScreenMode(bits));
    viewer.MakeCurrent();
    EXPECT_GE(viewer.DepthBits(), 24) << bits << " bits per pixel";
    EXPECT_EQ(WallPixelsThroughTheSign(), 0) << bits << " bits per pixel";
  }
}

// What the 24 bits are for: on a 16-bit buffer the same wall shows through
// the sign in stripes (when the driver gives a 16-bit buffer at all).
TEST(DepthBuffer, SixteenBitsLetDistantWallsStripeThroughSigns) {
  platform::Platform platform{platform::VideoDriver::Offscreen};
  platform::WindowSettings settings;
  settings.clientWidth = kSize;
  settings.clientHeight = kSize;
  settings.format.depthBits = 16;
  settings.format.vsync = false;
  platform::WindowViewer viewer(platform, settings);
  if (viewer.DepthBits() != 16) GTEST_SKIP() << "the driver gave " << viewer.DepthBits() << " bits";
  EXPECT_GT(WallPixelsThroughTheSign(), 20);
}

// --- HUD ------------------------------------------------------------------

TEST_F(RenderOffscreen, HudSpriteCoversItsPixelRectangleOverTheScene) {
  engine::Material& lamp = library.GetOrAdd("M.lamp").Material;
  lamp.FrontProperties.Emission = {1, 1, 1, 1};
  mesh.MeshObjects.Add(Square("M.lamp"));
  auto& sprite = scene.Objects().AddNewChild<engine::HUDSprite>();
  // A game object added after the HUD still draws under it.
  auto& late = scene.Objects().AddNewChild<engine::ProxyObject>();
  late.MasterObject = &mesh;
  late.Position = {0, 0, -4};
  sprite.Position = {48, 40, 0};
  sprite.Width = 20;
  sprite.Height = 10;
  sprite.Material.FrontProperties.Diffuse = {0, 1, 0, 1};
  const platform::TopDownImage image = Draw();
  EXPECT_TRUE(Near(At(image, 38, 35), {0, 255, 0}, 0));  // top-left pixel
  EXPECT_TRUE(Near(At(image, 57, 44), {0, 255, 0}, 0));  // bottom-right pixel
  EXPECT_TRUE(Near(At(image, 37, 35), {255, 255, 255}));  // the scene beside it
  EXPECT_TRUE(Near(At(image, 48, 45), {255, 255, 255}));
}

TEST_F(RenderOffscreen, FadeSpriteDarkensByItsAlpha) {
  engine::Material& lamp = library.GetOrAdd("M.lamp").Material;
  lamp.FrontProperties.Emission = {1, 1, 1, 1};
  mesh.MeshObjects.Add(Square("M.lamp"));
  auto& fade = scene.Objects().AddNewChild<engine::HUDSprite>();
  fade.Position = {kSize / 2.0f, kSize / 2.0f, 0};
  fade.Width = kSize;
  fade.Height = kSize;
  fade.NoZWrite = true;
  fade.Material.FrontProperties.Diffuse = {0, 0, 0, 0.75f};
  fade.Material.Blending = engine::BlendingMode::Transparency;
  EXPECT_TRUE(Near(At(Draw(), kSize / 2, kSize / 2), {64, 64, 64}));
}

TEST_F(RenderOffscreen, ColorKeyedSpriteShowsTheSceneThroughItsKeyColor) {
  // The title logo's set-up: replace mode, transparency, top-left colour
  // transparent. Rows are bottom-up: the top row is the second one here.
  engine::Image logo = *Picture(2, 2, {255, 128, 0, 255, 255, 128, 0, 255,   // bottom row
                                       0, 0, 0, 255, 255, 128, 0, 255});     // top row
  logo.MakeTopLeftColorTransparent();
  auto& sprite = scene.Objects().AddNewChild<engine::HUDSprite>();
  sprite.Position = {48, 48, 0};
  sprite.Width = 40;
  sprite.Height = 40;
  sprite.Material.Blending = engine::BlendingMode::Transparency;
  sprite.Material.Texture.Image = std::make_shared<engine::Image>(logo);
  sprite.Material.Texture.Mode = engine::TextureMode::Replace;
  sprite.Material.Texture.MinFilter = engine::MinFilter::Nearest;
  sprite.Material.Texture.MagFilter = engine::MagFilter::Nearest;
  sprite.Material.Texture.Wrap = engine::TextureWrap::ClampToEdge;
  engine::Material& wall = library.GetOrAdd("M.wall").Material;
  wall.FrontProperties.Emission = {0, 0, 1, 1};
  wall.FrontProperties.Ambient = {0, 0, 0, 1};
  mesh.MeshObjects.Add(Square("M.wall"));
  const platform::TopDownImage image = Draw();
  EXPECT_TRUE(Near(At(image, 38, 38), {0, 0, 255}, 0));    // top-left texel: keyed out
  EXPECT_TRUE(Near(At(image, 58, 38), {255, 128, 0}, 0));  // top-right
  EXPECT_TRUE(Near(At(image, 38, 58), {255, 128, 0}, 0));  // bottom-left
}

// A glyph picture like the game's: the cells of glyphs 21 and up white,
// everything else (the top-left corner too) black.
engine::Image GlyphPicture(const text::BitmapFont& font) {
  engine::Image picture;
  picture.Width = font.PictureWidth();
  picture.Height = font.PictureHeight();
  picture.Rgba.assign(static_cast<std::size_t>(picture.Width * picture.Height * 4), 0);
  for (int y = 0; y < picture.Height; ++y) {
    for (int x = 0; x < picture.Width; ++x) {
      const int top = picture.Height - 1 - y;  // rows are stored bottom-up
      const bool inCell = x % 16 < 14 && top % 16 < 14 && (top / 16) * 20 + x / 16 >= 21;
      std::uint8_t* p = &picture.Rgba[static_cast<std::size_t>((y * picture.Width + x) * 4)];
      p[0] = p[1] = p[2] = inCell ? 255 : 0;
      p[3] = 255;
    }
  }
  return picture;
}

TEST_F(RenderOffscreen, BitmapFontTextLandsWhereTheLayoutSays) {
  const text::BitmapFont font;
  renderer.AddBitmapFont("Font", font, GlyphPicture(font));
  auto& score = scene.Objects().AddNewChild<engine::HUDText>();
  score.Font = "Font";
  score.Text = "1 2";
  score.Position = {10, 20, 0};
  score.ModulateColor = {1, 0.5f, 0, 1};
  const platform::TopDownImage image = Draw(false);
  EXPECT_TRUE(Near(At(image, 10, 20), {255, 128, 0}, 1));  // first glyph's corner
  EXPECT_TRUE(Near(At(image, 23, 33), {255, 128, 0}, 1));
  EXPECT_TRUE(Near(At(image, 9, 20), {0, 0, 0}, 0));
  EXPECT_TRUE(Near(At(image, 10, 34), {0, 0, 0}, 0));
  EXPECT_TRUE(Near(At(image, 30, 25), {0, 0, 0}, 0));       // the space
  EXPECT_TRUE(Near(At(image, 38, 25), {255, 128, 0}, 1));   // "2" starts at 10 + 28

  score.Scale = {2, 2, 1};  // as the score at 640 x 480
  const platform::TopDownImage scaled = Draw(false);
  EXPECT_TRUE(Near(At(scaled, 37, 47), {255, 128, 0}, 1));
  EXPECT_TRUE(Near(At(scaled, 38, 48), {0, 0, 0}, 0));

  score.ModulateColor.a = 0.5f;  // the captions fade through this alpha
  EXPECT_TRUE(Near(At(Draw(false), 10, 20), {128, 64, 0}, 1));
}

// Neighbouring texts of one font draw as one run, each in its own colour;
// a sprite between them (drawn over the first, under the second) splits it.
TEST_F(RenderOffscreen, HudItemsOfOneStateDrawTogetherInTheirOwnColours) {
  const text::BitmapFont font;
  renderer.AddBitmapFont("Font", font, GlyphPicture(font));
  auto addText = [&](float x, engine::Color color) -> engine::HUDText& {
    auto& text = scene.Objects().AddNewChild<engine::HUDText>();
    text.Font = "Font";
    text.Text = "1";
    text.Position = {x, 20, 0};
    text.ModulateColor = color;
    return text;
  };
  addText(10, {1, 0, 0, 1});
  addText(30, {0, 1, 0, 1});
  const platform::TopDownImage image = Draw(false);
  EXPECT_EQ(renderer.LastFrame().DrawCalls, 1u);
  EXPECT_TRUE(Near(At(image, 12, 22), {255, 0, 0}, 1));
  EXPECT_TRUE(Near(At(image, 32, 22), {0, 255, 0}, 1));

  auto& sprite = scene.Objects().AddNewChild<engine::HUDSprite>();
  sprite.Position = {30, 22, 0};
  sprite.Width = sprite.Height = 30;
  sprite.Material.FrontProperties.Diffuse = {0, 0, 1, 1};
  addText(40, {1, 1, 1, 1});
  const platform::TopDownImage split = Draw(false);
  EXPECT_EQ(renderer.LastFrame().DrawCalls, 3u);
  EXPECT_TRUE(Near(At(split, 12, 22), {255, 0, 0}, 1));
  EXPECT_TRUE(Near(At(split, 32, 22), {0, 0, 255}, 1));   // the sprite hides the green text
  EXPECT_TRUE(Near(At(split, 42, 22), {255, 255, 255}, 1));  // and the last text is over it
}

TEST_F(RenderOffscreen, TextWithAnUnknownFontDrawsNothing) {
  auto& text = scene.Objects().AddNewChild<engine::HUDText>();
  text.Font = "NoSuchFont";
  text.Text = "HELLO";
  const platform::TopDownImage image = Draw(false);
  for (int y = 0; y < kSize; y += 4) {
    for (int x = 0; x < kSize; x += 4) ASSERT_TRUE(Near(At(image, x, y), {0, 0, 0}, 0));
  }
}

// A text drawn at a scale shows the font rasterised at that size texel for
// pixel: the framebuffer holds exactly the coverage of AtScale's atlas, with
// no filtering between texels (the 15-pixel atlas scaled to 7.5 pixels
// blurred "CONTROL" into "CO NTRO L" at 320 x 240).
class SystemFontAtScale : public RenderOffscreen, public ::testing::WithParamInterface<glm::vec2> {};

TEST_P(SystemFontAtScale, GlyphsShowTheCoverageOfTheFontAtTheirSize) {
  const glm::vec2 scale = GetParam();
  const text::SystemFont font = text::SystemFont::Load();
  renderer.AddSystemFont("MenuFont", font);
  auto& menuText = scene.Objects().AddNewChild<engine::HUDText>();
  menuText.Font = "MenuFont";
  menuText.Text = "Hg\n\r\xC3\xA7";  // two lines, "ç" on the second
  menuText.Alignment = engine::HorizontalAlignment::Center;
  menuText.Layout = engine::VerticalLayout::Center;
  menuText.Position = {48.3f, 47.6f, 0};
  menuText.Scale = {scale, 1};
  const platform::TopDownImage image = Draw(false);
  EXPECT_EQ(renderer.LastFrame().FontSizesMade, 1u);

  const text::SystemFont sized = font.AtScale(scale.x, scale.y);
  const std::vector<PlacedGlyph> glyphs = PlaceText(menuText, sized.Glyphs(), {1, 1});
  ASSERT_EQ(glyphs.size(), 3u);
  int inked = 0;
  for (const PlacedGlyph& glyph : glyphs) {
    EXPECT_EQ(glyph.dest.width, static_cast<float>(glyph.sourceWidth));
    for (int j = 0; j < glyph.sourceHeight; ++j) {
      for (int i = 0; i < glyph.sourceWidth; ++i) {
        const int coverage = sized.Atlas().At(glyph.sourceX + i, glyph.sourceY + j);
        const int x = static_cast<int>(glyph.dest.x) + i;
        const int y = static_cast<int>(glyph.dest.y) + j;
        ASSERT_TRUE(Near(At(image, x, y), {coverage, coverage, coverage}))
            << "glyph pixel " << i << ", " << j << " at " << x << ", " << y;
        if (coverage > 128) ++inked;
      }
    }
  }
  EXPECT_GT(inked, 8);
}

// The screens whose layouts give those scales, in the order above.
std::string ScreenName(const ::testing::TestParamInfo<glm::vec2>& info) {
  constexpr const char* kScreens[] = {"At640x480", "At320x240", "At1024x768", "InAn800x480Window"};
  return kScreens[info.index];
}

INSTANTIATE_TEST_SUITE_P(Layouts, SystemFontAtScale,
                         ::testing::Values(glm::vec2{1, 1}, glm::vec2{0.5f, 0.5f},
                                           glm::vec2{1.6f, 1.6f}, glm::vec2{1.25f, 1}),
                         ScreenName);

// The glyph picture at 320 x 240: a stroke one pixel wide in the 14-pixel
// cells still shows at half size (nearest sampling dropped every other
// column, and with them strokes of "FIM DE JOGO").
TEST_F(RenderOffscreen, BitmapFontStrokesSurviveHalfSize) {
  const text::BitmapFont font;
  engine::Image picture = GlyphPicture(font);
  for (std::uint8_t& byte : picture.Rgba) byte = (&byte - picture.Rgba.data()) % 4 == 3 ? 255 : 0;
  const int cellX = font.GlyphColumnX(*text::BitmapFont::GlyphIndex('I'));
  const int cellTop = font.GlyphRowY(*text::BitmapFont::GlyphIndex('I'));
  for (int top = cellTop; top < cellTop + 14; ++top) {  // one white column, the cell's second
    std::uint8_t* p = &picture.Rgba[static_cast<std::size_t>(((picture.Height - 1 - top) * picture.Width + cellX + 1) * 4)];
    p[0] = p[1] = p[2] = 255;
  }
  renderer.AddBitmapFont("Font", font, picture);
  auto& caption = scene.Objects().AddNewChild<engine::HUDText>();
  caption.Font = "Font";
  caption.Text = "I";
  caption.Position = {20, 20, 0};
  caption.Scale = {0.5f, 0.5f, 1};
  const platform::TopDownImage image = Draw(false);
  for (int y = 20; y < 27; ++y) EXPECT_TRUE(Near(At(image, 20, y), {128, 128, 128}, 2)) << y;
  EXPECT_TRUE(Near(At(image, 21, 23), {0, 0, 0}, 0));
}

// Sizes are made when the viewport changes, for hidden texts too, so that
// a caption that shows later costs its frame nothing; sizes no text draws
// any more are dropped.
TEST_F(RenderOffscreen, FontSizesAreMadeWhenTheLayoutChanges) {
  const text::BitmapFont font;
  renderer.AddBitmapFont("Font", font, GlyphPicture(font));
  auto& score = scene.Objects().AddNewChild<engine::HUDText>();
  score.Font = "Font";
  score.Text = "1";
  score.Scale = {2, 2, 1};
  auto& caption = scene.Objects().AddNewChild<engine::HUDText>();
  caption.Font = "Font";
  caption.Text = "2";
  caption.Visible = false;
  Draw(false);
  EXPECT_EQ(renderer.LastFrame().FontSizesMade, 2u);  // scale 2 and the hidden caption's 1
  caption.Visible = true;
  Draw(false);
  EXPECT_EQ(renderer.LastFrame().FontSizesMade, 0u);

  score.Scale = {0.5f, 0.5f, 1};  // the layout for another size
  caption.Scale = score.Scale;
  renderer.Render(scene, nullptr, kSize / 2, kSize / 2);
  EXPECT_EQ(renderer.LastFrame().FontSizesMade, 1u);
  score.Scale = {2, 2, 1};  // the old layout's size was dropped: made again
  Draw(false);
  EXPECT_EQ(renderer.LastFrame().FontSizesMade, 1u);
}

}  // namespace
}  // namespace pp::render
