// Materials and the material library.
//
// A material carries everything a renderer needs to set up fixed-function
// style shading: front and back colours, blending, and one texture with its
// image and sampling state. Library materials add a name and a texture offset
// (the belts scroll theirs). Nothing here touches a GL context: the renderer
// uploads an Image once (it is immutable and shared, so the pointer identifies
// it) and reads the small state fields at every bind.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "pp/engine/color.h"

namespace pp::engine {

// A decoded picture: 8-bit RGBA, rows stored bottom-up as OpenGL expects, so
// texture coordinate t = 0 is row 0 (the bottom of the picture) and a model's
// (s, t) address it without flipping.
struct Image {
  int Width = 0;
  int Height = 0;
  std::vector<std::uint8_t> Rgba;  // Width * Height * 4 bytes

  // Makes every pixel whose colour equals that of the picture's top-left
  // pixel fully transparent and every other pixel opaque (the logo's colour
  // key).
  void MakeTopLeftColorTransparent();
};

// Decodes BMP, PNG, JPEG, TGA ... (whatever stb_image reads) into RGBA.
// Answers nothing for bytes it cannot decode or pictures wider or taller than
// 8192 pixels. The result may be changed (MakeTopLeftColorTransparent)
// before it is handed to a Texture, which holds it as const from then on.
std::shared_ptr<Image> DecodeImage(std::span<const std::uint8_t> bytes);

enum class TextureMode { Decal, Modulate, Replace };
enum class MinFilter { Nearest, Linear, LinearMipmapLinear };
enum class MagFilter { Nearest, Linear };
enum class TextureWrap { Repeat, ClampToEdge };
enum class BlendingMode { Opaque, Transparency };

struct FaceProperties {
  // OpenGL's defaults for a material.
  Color Ambient{0.2f, 0.2f, 0.2f, 1.0f};
  Color Diffuse{0.8f, 0.8f, 0.8f, 1.0f};
  Color Specular{0.0f, 0.0f, 0.0f, 1.0f};
  Color Emission{0.0f, 0.0f, 0.0f, 1.0f};
  float Shininess = 0.0f;  // specular exponent, 0..128
};

struct Texture {
  // The picture; empty when the material has none (a missing or refused
  // file leaves it empty). A texture is drawn only when Enabled and Image
  // are both set.
  std::shared_ptr<const pp::engine::Image> Image;
  bool Enabled = true;
  // The file name the model gave, as written (may name a missing file).
  std::string FileName;
  TextureMode Mode = TextureMode::Modulate;
  pp::engine::MinFilter MinFilter = MinFilter::LinearMipmapLinear;
  pp::engine::MagFilter MagFilter = MagFilter::Linear;
  TextureWrap Wrap = TextureWrap::Repeat;
};

struct Material {
  FaceProperties FrontProperties;
  FaceProperties BackProperties;
  // Transparency blends with the diffuse alpha (and the texture's alpha).
  BlendingMode Blending = BlendingMode::Opaque;
  pp::engine::Texture Texture;
};

struct LibMaterial {
  std::string Name;
  pp::engine::Material Material;
  // Added to every texture coordinate of what uses this material.
  glm::vec2 TextureOffset{0.0f, 0.0f};
};

// Named materials; names are unique and matched exactly (case-sensitive, as
// the models write them). References returned stay valid for the library's
// lifetime: materials are never removed.
class MaterialLibrary {
 public:
  // The material of that name, or nullptr.
  LibMaterial* Find(const std::string& name);
  const LibMaterial* Find(const std::string& name) const;
  // The material of that name, created with default values if absent.
  LibMaterial& GetOrAdd(const std::string& name);

  std::size_t Count() const { return materials_.size(); }
  LibMaterial& operator[](std::size_t i) { return materials_[i]; }
  const LibMaterial& operator[](std::size_t i) const { return materials_[i]; }

 private:
  std::deque<LibMaterial> materials_;  // deque: references stay valid
};

}  // namespace pp::engine
