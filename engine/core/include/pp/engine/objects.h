// The plain scene object kinds: dummy parents, camera, light, proxies and the
// head-up display items. They are data for the renderer; none of them does
// anything on its own.
#pragma once

#include <cstdint>
#include <string>

#include <glm/vec3.hpp>

#include "pp/engine/color.h"
#include "pp/engine/material.h"
#include "pp/engine/scene_object.h"

namespace pp::engine {

// A parent that groups and moves its children; never drawn itself.
class DummyCube : public SceneObject {
 public:
  ObjectKind Kind() const override { return ObjectKind::Dummy; }
};

// Looks along its Direction with its Up; with a TargetObject it looks at that
// object's absolute position instead (Up still gives the roll). The target
// must outlive the reference (clear it before destroying the target).
class Camera : public SceneObject {
 public:
  ObjectKind Kind() const override { return ObjectKind::Camera; }

  // The lens: the renderer turns it into the field of view (the game keeps
  // it proportional to the viewport width, 50 at 640 pixels).
  float FocalLength = 50.0f;
  // Far clipping distance.
  float DepthOfView = 100.0f;
  SceneObject* TargetObject = nullptr;
};

// A point light (spot cut-off 180 means omnidirectional).
class LightSource : public SceneObject {
 public:
  ObjectKind Kind() const override { return ObjectKind::Light; }

  Color Ambient{0.0f, 0.0f, 0.0f, 1.0f};
  Color Diffuse{1.0f, 1.0f, 1.0f, 1.0f};
  Color Specular{0.0f, 0.0f, 0.0f, 1.0f};
  float ConstAttenuation = 1.0f;
  float LinearAttenuation = 0.0f;
  float QuadraticAttenuation = 0.0f;
  float SpotCutOff = 180.0f;  // degrees
  glm::vec3 SpotDirection{0.0f, 0.0f, -1.0f};
};

// What a proxy takes from its master.
enum ProxyOption : std::uint8_t {
  pooEffects = 1 << 0,
  pooObjects = 1 << 1,         // draw the master's meshes
  pooTransformation = 1 << 2,  // combine the master's own transform
};
using ProxyOptions = std::uint8_t;  // a set of ProxyOption bits

// Draws its master's meshes (with pooObjects) with the proxy's own absolute
// transform: the master's own Position, orientation and Scale are not used
// unless pooTransformation is set, and the master is drawn even when it is
// hidden. Only the master's own mesh list is drawn, not its children; the
// proxy's children are its own. The master must outlive the proxy's
// reference; a null master draws nothing.
class ProxyObject : public SceneObject {
 public:
  ObjectKind Kind() const override { return ObjectKind::Proxy; }

  SceneObject* MasterObject = nullptr;
  pp::engine::ProxyOptions ProxyOptions = pooObjects;
};

// HUD items live in viewport pixels: Position.x and Position.y from the
// top-left corner, y downwards; Position.z and the orientation are unused.

// A rectangle Width by Height pixels centred on Position, drawn with its own
// material (texture, or the front diffuse colour; diffuse alpha with
// transparency blending).
class HUDSprite : public SceneObject {
 public:
  ObjectKind Kind() const override { return ObjectKind::HUDSprite; }

  float Width = 16.0f;
  float Height = 16.0f;
  pp::engine::Material Material;
  // When set the sprite does not write the depth buffer.
  bool NoZWrite = false;
};

enum class HorizontalAlignment { Left, Center, Right };
enum class VerticalLayout { Top, Center, Bottom };

// A text drawn with a named font ("Font", "MenuFont": the fonts belong to the
// text layer). Scale.x and Scale.y scale the glyphs. The text's block is
// placed so that Position is its top-left corner, centre or bottom-right
// according to Alignment and Layout. Line breaks are LF; CR is ignored.
class HUDText : public SceneObject {
 public:
  ObjectKind Kind() const override { return ObjectKind::HUDText; }

  std::string Text;  // UTF-8
  std::string Font;
  HorizontalAlignment Alignment = HorizontalAlignment::Left;
  VerticalLayout Layout = VerticalLayout::Top;
  Color ModulateColor{1.0f, 1.0f, 1.0f, 1.0f};
};

}  // namespace pp::engine
