// Geometry primitives that add faces to a mesh object with texture
// coordinates chosen by a Surface.
//
// The factory is drawn in decal mode, which ignores lighting, so its light
// is baked: a Swatch surface picks, per face, one of the brightness bands of
// an atlas picture from the face's direction to a fixed key light. Walls and
// floors use Tiled surfaces on pictures that carry their own shading.
#pragma once

#include <functional>
#include <vector>

#include "pp/databuilder/mesh.h"

namespace pp::databuilder {

// Brightness of the shading bands of an atlas swatch, brightest first.
inline constexpr int kShadeLevels = 6;
extern const float kShadeBrightness[kShadeLevels];
// Band index for a face normal (scene coordinates).
int ShadeLevelFor(Vec3 normal);

struct Surface {
  enum class Kind {
    Tiled,    // planar projection on the face's dominant plane, repeating
    Swatch,   // a whole face in one band of an atlas swatch
    Stretch,  // the face's corners on the corners of `rect` (quads only)
  };
  Kind kind = Kind::Tiled;
  int material = 0;
  double scale = 1;  // Tiled: scene units per texture repeat
  double offsetS = 0, offsetT = 0;
  UvRect bands[kShadeLevels];  // Swatch: one rectangle per shading band
  UvRect rect;                 // Stretch
  std::uint32_t smoothing = 0;

  static Surface Tiled(int material, double scale, double offsetS = 0,
                       double offsetT = 0);
  static Surface Stretch(int material, UvRect rect);
};

class ShapeBuilder {
 public:
  explicit ShapeBuilder(MeshObject& target) : mesh_(target) {}
  MeshObject& Mesh() { return mesh_; }

  // A planar convex polygon, points counter-clockwise seen from its front.
  void Polygon(const std::vector<Vec3>& points, const Surface& surface);
  void Quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, const Surface& surface) {
    Polygon({a, b, c, d}, surface);
  }
  // Axis-aligned box; `faces` bits: 1 -X, 2 +X, 4 -Y, 8 +Y, 16 -Z, 32 +Z.
  void Box(Vec3 min, Vec3 max, const Surface& surface, unsigned faces = 63);
  // Box with its own axes: centre, unit axes u, v, w and half sizes.
  void OrientedBox(Vec3 centre, Vec3 u, Vec3 v, Vec3 w, Vec3 half,
                   const Surface& surface, unsigned faces = 63);
  // A box-section beam between two points (width across, height up).
  void Beam(Vec3 from, Vec3 to, double width, double height,
            const Surface& surface, Vec3 up = {0, 1, 0});
  // Prism around an axis from `base` along `axis`; `sides` faces, caps on
  // request. Texture: Swatch per face, or Tiled wraps.
  void Cylinder(Vec3 base, Vec3 axis, double radius, int sides,
                const Surface& surface, bool capBase = true, bool capTop = true,
                double startAngle = 0) {
    Frustum(base, axis, radius, radius, sides, surface, capBase, capTop, startAngle);
  }
  // Like Cylinder, with radius r0 at the base and r1 at the top. `inward`
  // turns the side faces to the inside (tubes seen from within); caps are
  // not drawn then.
  void Frustum(Vec3 base, Vec3 axis, double r0, double r1, int sides,
               const Surface& surface, bool capBase = true, bool capTop = true,
               double startAngle = 0, bool inward = false);
  // A polygon with explicit texture coordinates (counter-clockwise seen
  // from its front).
  void Textured(const std::vector<Vec3>& points,
                const std::vector<std::pair<double, double>>& uvs, int material,
                std::uint32_t smoothing = 0) {
    Emit(points, uvs, material, smoothing);
  }
  // Surface of revolution about the Y axis through `centre`: profile points
  // (radius, height) bottom to top. uv(angle 0..1, profile index) gives the
  // texture coordinate of each ring vertex (smooth shading: one ring of
  // vertices per profile point, with a seam column).
  void Lathe(Vec3 centre, const std::vector<std::pair<double, double>>& profile,
             int segments, int material, std::uint32_t smoothing,
             const std::function<std::pair<double, double>(double, int)>& uv);

 private:
  void Emit(const std::vector<Vec3>& points,
            const std::vector<std::pair<double, double>>& uvs, int material,
            std::uint32_t smoothing);

  MeshObject& mesh_;
};

}  // namespace pp::databuilder
