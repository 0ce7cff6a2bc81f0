/*
 * Builds shapes into a mesh as textured polygons. Box, OrientedBox, Beam and Frustum come down to
 * Quad or Polygon calls. Polygon finds the face normal and projection axes, assigns texture
 * coordinates by Surface kind, and hands off to Emit, which appends vertices and fan triangles.
 * Lathe writes rings of vertices straight into the mesh. For Swatch surfaces the texture band is
 * picked by the face's shade level, so lighting is baked into which part of the texture a face
 * samples.
 */
#include "pp/databuilder/shapes.h"

#include <algorithm>
#include <cmath>

namespace pp::databuilder {

// Brightness of each shade level, brightest first; ShadeLevelFor returns an index into this table.
const float kShadeBrightness[kShadeLevels] = {1.0f, 0.88f, 0.77f, 0.66f, 0.55f, 0.44f};

int ShadeLevelFor(Vec3 normal) {
  // Key light from above, a little to the right and toward the viewer's
  // usual side (+Z), plus a soft fill.
  static const Vec3 key = Normalize({0.35, 1.0, 0.6});
  // Faces turned away from the light get lambert 0, so brightness bottoms out at 0.44, the darkest
  // entry.
  const double lambert = std::max(0.0, Dot(Normalize(normal), key));
  const double brightness = 0.44 + 0.56 * lambert;
  int best = 0;
  // The nearest level wins, and ties go to the lower index. An upward normal gives lambert ≈ 0.82
  // and brightness ≈ 0.90, which is level 1 (0.88).
  for (int i = 1; i < kShadeLevels; ++i)
    if (std::fabs(kShadeBrightness[i] - brightness) <
        std::fabs(kShadeBrightness[best] - brightness))
      best = i;
  return best;
}

// Tiled surfaces repeat the texture every scale world units, shifted by the two offsets.
Surface Surface::Tiled(int material, double scale, double offsetS, double offsetT) {
  Surface s;
  s.kind = Kind::Tiled;
  s.material = material;
  s.scale = scale;
  s.offsetS = offsetS;
  s.offsetT = offsetT;
  return s;
}

Surface Surface::Stretch(int material, UvRect rect) {
  Surface s;
  s.kind = Kind::Stretch;
  s.material = material;
  s.rect = rect;
  return s;
}

namespace {

// Sums edge terms, so it works for any vertex count of 3 or more. The result points toward a
// viewer who sees the points counter-clockwise.
Vec3 FaceNormal(const std::vector<Vec3>& p) {
  // Newell's method: robust for any planar polygon.
  Vec3 n;
  for (size_t i = 0; i < p.size(); ++i) {
    const Vec3& a = p[i];
    const Vec3& b = p[(i + 1) % p.size()];
    n.x += (a.y - b.y) * (a.z + b.z);
    n.y += (a.z - b.z) * (a.x + b.x);
    n.z += (a.x - b.x) * (a.y + b.y);
  }
  return Normalize(n);
}

// Two in-plane axes for a projection: u to the right and v up as seen from
// the front of the face, chosen from the dominant axis of the normal.
void ProjectionAxes(Vec3 n, Vec3& u, Vec3& v) {
  const double ax = std::fabs(n.x), ay = std::fabs(n.y), az = std::fabs(n.z);
  // Ties prefer Y, then X, so a slope at exactly 45° between floor and wall is projected as a
  // floor.
  if (ay >= ax && ay >= az) {  // floor or ceiling
    u = {1, 0, 0};
    v = n.y > 0 ? Vec3{0, 0, -1} : Vec3{0, 0, 1};
  } else if (ax >= az) {  // wall facing +-X
    u = n.x > 0 ? Vec3{0, 0, -1} : Vec3{0, 0, 1};
    v = {0, 1, 0};
  } else {  // wall facing +-Z
    u = n.z > 0 ? Vec3{1, 0, 0} : Vec3{-1, 0, 0};
    v = {0, 1, 0};
  }
}

}  // namespace

void ShapeBuilder::Emit(const std::vector<Vec3>& points,
                        const std::vector<std::pair<double, double>>& uvs,
                        int material, std::uint32_t smoothing) {
  std::vector<std::uint32_t> idx;
  for (size_t i = 0; i < points.size(); ++i)
    idx.push_back(mesh_.AddVertex(points[i], uvs[i].first, uvs[i].second));
  // Triangles fan out from the first vertex, so polygons must be convex, and uvs needs one entry
  // per point. Fewer than three points add vertices but no triangles.
  for (size_t i = 1; i + 1 < idx.size(); ++i)
    mesh_.AddTriangle(idx[0], idx[i], idx[i + 1], material, smoothing);
}

void ShapeBuilder::Polygon(const std::vector<Vec3>& points, const Surface& surface) {
  const Vec3 n = FaceNormal(points);
  Vec3 u, v;
  ProjectionAxes(n, u, v);
  std::vector<std::pair<double, double>> uvs;
  switch (surface.kind) {
    case Surface::Kind::Tiled:
      // Planar projection in world units: a point 2 units along u, with scale 4 and offset 0.5,
      // gets s = 1.0.
      for (const Vec3& p : points)
        uvs.emplace_back(Dot(p, u) / surface.scale + surface.offsetS,
                         Dot(p, v) / surface.scale + surface.offsetT);
      break;
    case Surface::Kind::Swatch: {
      const UvRect& r = surface.bands[ShadeLevelFor(n)];
      // The face's extent along u and v is fitted onto the band's rect, so the band covers the
      // face whatever its size.
      double minU = 1e30, maxU = -1e30, minV = 1e30, maxV = -1e30;
      for (const Vec3& p : points) {
        minU = std::min(minU, Dot(p, u));
        maxU = std::max(maxU, Dot(p, u));
        minV = std::min(minV, Dot(p, v));
        maxV = std::max(maxV, Dot(p, v));
      }
      // The floor prevents division by zero on faces with no extent along an axis.
      const double du = std::max(maxU - minU, 1e-9), dv = std::max(maxV - minV, 1e-9);
      for (const Vec3& p : points)
        uvs.emplace_back(r.s0 + (r.s1 - r.s0) * (Dot(p, u) - minU) / du,
                         r.t0 + (r.t1 - r.t0) * (Dot(p, v) - minV) / dv);
      break;
    }
    case Surface::Kind::Stretch: {
      const UvRect& r = surface.rect;
      // Corners in order: bottom-left, bottom-right, top-right, top-left.
      const std::pair<double, double> corners[4] = {
          {r.s0, r.t0}, {r.s1, r.t0}, {r.s1, r.t1}, {r.s0, r.t1}};
      // Points after the fourth reuse the corners in turn; a triangle uses only the first three.
      for (size_t i = 0; i < points.size(); ++i) uvs.push_back(corners[i % 4]);
      break;
    }
  }
  Emit(points, uvs, surface.material, surface.smoothing);
}

void ShapeBuilder::Box(Vec3 min, Vec3 max, const Surface& surface, unsigned faces) {
  // Centre and half-extents: min (0,0,0) and max (2,4,6) give c (1,2,3) and h (1,2,3).
  const Vec3 c = (min + max) * 0.5, h = (max - min) * 0.5;
  OrientedBox(c, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, h, surface, faces);
}

void ShapeBuilder::OrientedBox(Vec3 c, Vec3 u, Vec3 v, Vec3 w, Vec3 h,
                               const Surface& surface, unsigned faces) {
  // An index of 0 picks the negative side along that axis, and 1 the positive side.
  auto corner = [&](int i, int j, int k) {
    return c + u * (i ? h.x : -h.x) + v * (j ? h.y : -h.y) + w * (k ? h.z : -h.z);
  };
  // Each face counter-clockwise seen from outside (u, v, w right-handed).
  if (faces & 1) Quad(corner(0, 0, 0), corner(0, 0, 1), corner(0, 1, 1), corner(0, 1, 0), surface);
  if (faces & 2) Quad(corner(1, 0, 1), corner(1, 0, 0), corner(1, 1, 0), corner(1, 1, 1), surface);
  if (faces & 4) Quad(corner(0, 0, 0), corner(1, 0, 0), corner(1, 0, 1), corner(0, 0, 1), surface);
  if (faces & 8) Quad(corner(0, 1, 1), corner(1, 1, 1), corner(1, 1, 0), corner(0, 1, 0), surface);
  if (faces & 16) Quad(corner(1, 0, 0), corner(0, 0, 0), corner(0, 1, 0), corner(1, 1, 0), surface);
  if (faces & 32) Quad(corner(0, 0, 1), corner(1, 0, 1), corner(1, 1, 1), corner(0, 1, 1), surface);
}

void ShapeBuilder::Beam(Vec3 from, Vec3 to, double width, double height,
                        const Surface& surface, Vec3 up) {
  // w runs along the beam; width lies along u and height along v.
  const Vec3 w = Normalize(to - from);
  Vec3 u = Cross(up, w);
  // When up is parallel to the beam the cross product vanishes, so X is used instead to find a
  // side axis.
  if (Length(u) < 1e-6) u = Cross({1, 0, 0}, w);
  u = Normalize(u);
  const Vec3 v = Cross(w, u);
  OrientedBox((from + to) * 0.5, u, v, w,
              {width * 0.5, height * 0.5, Length(to - from) * 0.5}, surface);
}

void ShapeBuilder::Frustum(Vec3 base, Vec3 axis, double r0, double r1, int sides,
                           const Surface& surface, bool capBase, bool capTop,
                           double startAngle, bool inward) {
  const Vec3 w = Normalize(axis);
  // The helper vector is switched for near-vertical axes so it is never nearly parallel to the
  // axis, which would make the cross product vanish.
  Vec3 u = Cross(std::fabs(w.y) > 0.9 ? Vec3{1, 0, 0} : Vec3{0, 1, 0}, w);
  u = Normalize(u);
  const Vec3 v = Cross(w, u);
  std::vector<Vec3> bottom, top;
  // Both rings use the same angles, starting at startAngle, so each side face joins matching
  // points.
  for (int i = 0; i < sides; ++i) {
    const double a = startAngle + 2 * kPi * i / sides;
    const Vec3 r = u * std::cos(a) + v * std::sin(a);
    bottom.push_back(base + r * r0);
    top.push_back(base + axis + r * r1);
  }
  for (int i = 0; i < sides; ++i) {
    const int j = (i + 1) % sides;
    // Inward sides reverse the winding so they face the axis, and no caps are built for them.
    if (inward) {
      Quad(bottom[j], bottom[i], top[i], top[j], surface);
    } else if (surface.kind == Surface::Kind::Tiled) {
      // Wrap the texture once around, along the axis by scale.
      const double s0 = static_cast<double>(i) / sides, s1 = static_cast<double>(i + 1) / sides;
      // With 8 sides, face 2 spans s from 0.25 to 0.375, and t runs from offsetT to offsetT + axis
      // length / scale.
      const double len = Length(axis) / surface.scale;
      std::vector<Vec3> pts{bottom[i], bottom[j], top[j], top[i]};
      Emit(pts, {{s0 + surface.offsetS, surface.offsetT},
                 {s1 + surface.offsetS, surface.offsetT},
                 {s1 + surface.offsetS, surface.offsetT + len},
                 {s0 + surface.offsetS, surface.offsetT + len}},
           surface.material, surface.smoothing);
    } else {
      // A zero radius at either end turns the side into a triangle meeting the apex, instead of a
      // quad with two equal corners.
      if (r1 <= 0) Polygon({bottom[i], bottom[j], top[i]}, surface);
      else if (r0 <= 0) Polygon({bottom[i], top[j], top[i]}, surface);
      else Quad(bottom[i], bottom[j], top[j], top[i], surface);
    }
  }
  if (inward) return;
  if (capTop && r1 > 0) Polygon(top, surface);
  if (capBase && r0 > 0) {
    // The base ring is reversed so the base cap faces away from the top.
    std::vector<Vec3> rev(bottom.rbegin(), bottom.rend());
    Polygon(rev, surface);
  }
}

void ShapeBuilder::Lathe(Vec3 centre,
                         const std::vector<std::pair<double, double>>& profile,
                         int segments, int material, std::uint32_t smoothing,
                         const std::function<std::pair<double, double>(double, int)>& uv) {
  // Each profile entry is one ring given as (radius, height). Each ring gets segments + 1
  // vertices, duplicating the seam so s can run from 0 to 1 without wrapping back.
  const size_t rings = profile.size();
  std::vector<std::vector<std::uint32_t>> idx(rings);
  for (size_t k = 0; k < rings; ++k) {
    for (int i = 0; i <= segments; ++i) {
      const double f = static_cast<double>(i) / segments;
      const double a = 2 * kPi * f;
      const auto [r, h] = profile[k];
      // Angle 0 lies on +X, and increasing angle turns toward −Z.
      const Vec3 p = centre + Vec3{r * std::cos(a), h, -r * std::sin(a)};
      // uv receives the fraction of the way around, from 0 to 1, and the ring index.
      const auto [s, t] = uv(f, static_cast<int>(k));
      idx[k].push_back(mesh_.AddVertex(p, s, t));
    }
  }
  for (size_t k = 0; k + 1 < rings; ++k) {
    for (int i = 0; i < segments; ++i) {
      // The cell between ring k and ring k + 1 is split into two triangles along the diagonal a–c.
      const std::uint32_t a = idx[k][i], b = idx[k][i + 1];
      const std::uint32_t c = idx[k + 1][i + 1], d = idx[k + 1][i];
      // Skip the degenerate triangles of rings with radius 0 (poles).
      if (profile[k].first > 1e-9) mesh_.AddTriangle(a, b, c, material, smoothing);
      if (profile[k + 1].first > 1e-9) mesh_.AddTriangle(a, c, d, material, smoothing);
    }
  }
}

}  // namespace pp::databuilder
