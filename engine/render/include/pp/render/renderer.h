// The OpenGL 3.3 core renderer of the scene layer.
//
//   pp::render::Renderer renderer;                  // with a GL context current
//   renderer.AddBitmapFont("Font", bitmapFont, glyphPicture);
//   renderer.AddSystemFont("MenuFont", menuFont);
//   renderer.Render(scene, camera, viewer.ClientWidth(), viewer.ClientHeight());
//   viewer.Present();
//
// Lighting follows the fixed-function model, computed per vertex: the
// material's emission, plus the viewer's ambient colour times the material's
// ambient, plus the first shown light source with its ambient, diffuse and
// specular parts, divided by its attenuation. The light shines every way
// (spot cut-off 180, all the game uses); other cut-offs are not drawn as
// spots. Flat shading takes each triangle's last vertex's colour, as
// OpenGL did. Texture modes: decal blends the texture over the lit colour by
// the texture's alpha (an opaque texture hides the lighting), modulate
// multiplies, replace shows the texture alone. Faces are drawn from both
// sides.
//
// GPU copies of mesh objects and pictures are made on first use and dropped
// once the scene lets go of them; a mesh object whose texture coordinates
// were written gets only the changed span re-sent. The static subtrees the
// viewer names are merged per material (see ViewerSettings::StaticObjects).
#pragma once

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "pp/engine/color.h"
#include "pp/engine/material.h"
#include "pp/engine/objects.h"
#include "pp/engine/scene.h"
#include "pp/text/bitmap_font.h"
#include "pp/text/system_font.h"

namespace pp::render {

class RenderError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class ShadeModel { Smooth, Flat };

// What the viewer contributes to a frame.
struct ViewerSettings {
  engine::Color BackgroundColor = engine::kColorBlack;
  engine::Color AmbientColor{0.5f, 0.5f, 0.5f, 1.0f};
  ShadeModel Shading = ShadeModel::Smooth;
  // Skips mesh objects wholly outside the view.
  bool CullOutsideView = true;
  // A subtree drawn after the rest of the scene over a cleared depth
  // buffer, as first-person games draw what the player holds: nothing of
  // the world hides it, whatever it passes through. Null: none.
  const engine::SceneObject* Foreground = nullptr;
  // Subtrees whose meshes stay where they are: the renderer draws each from
  // one merged copy, one draw call per material (texture coordinates may
  // still change). One that changes anyway is drawn right, at the price of
  // merging it again. Empty: every mesh object is drawn on its own.
  std::vector<const engine::SceneObject*> StaticObjects;
};

// What the last frame did, for benchmarks and tests.
struct FrameStats {
  std::size_t DrawCalls = 0;
  std::size_t MaterialChanges = 0;
  std::size_t Triangles = 0;
  std::size_t CulledMeshes = 0;
  std::size_t HudItems = 0;
  std::size_t MeshUploads = 0;         // whole mesh objects sent to the GPU
  std::size_t TexCoordBytesSent = 0;   // partial texture-coordinate updates
  std::size_t FontSizesMade = 0;       // fonts rasterised for a text's scale
};

class Renderer {
 public:
  // Needs a current OpenGL 3.3 core context, which must stay current and
  // outlive the renderer. Throws RenderError when the shaders do not build.
  Renderer();
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  ViewerSettings Settings;

  // Registers a font under the name HUD texts give. The bitmap font's glyph
  // picture is 24-bit: the colour of its top-left pixel (the gap between
  // cells) is made transparent, so glyphs are drawn without their
  // background. A system font's atlas is coverage; texts tint it.
  //
  // Texts are drawn with their font made at the size they show, whatever
  // their Scale: the system font rasterised again at that size, the glyph
  // picture resampled by area (hud_fonts.h). The sizes are made when the
  // viewport's size changes (the layout changes with it) for every text of
  // the scene, hidden or not, so a text that shows later costs its frame
  // nothing; a text whose Scale changes between layouts gets its size in
  // the frame that first draws it (FrameStats::FontSizesMade counts them).
  void AddBitmapFont(const std::string& name, const text::BitmapFont& font,
                     const engine::Image& glyphPicture);
  void AddSystemFont(const std::string& name, const text::SystemFont& font);

  // Clears to the background colour and draws the scene as seen by the
  // camera (no camera: only the HUD) into a width x height viewport.
  void Render(const engine::Scene& scene, const engine::Camera* camera, int width, int height);

  // Makes ready what any later frame of this scene may draw, so that no
  // frame pays for it when it first shows: every program of the viewer's
  // shading, the GPU copies of every mesh object and picture (hidden ones
  // too), and the driver's own code for each program in each material's
  // state, which it builds only when a draw needs it. It draws all of the
  // scene through the camera, unculled, into the current framebuffer: call
  // it before a frame's Render, whose clear wipes it out.
  void Prepare(const engine::Scene& scene, const engine::Camera& camera, int width, int height);

  const FrameStats& LastFrame() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace pp::render
