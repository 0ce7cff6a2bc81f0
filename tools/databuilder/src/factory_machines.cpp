// The machines of the factory: main belt, feed lanes, oven, delivery belts,
// condiment dispensers, recycler and the bread hopper.
#include <algorithm>
#include <cmath>

#include "pp/databuilder/belt_path.h"
#include "pp/databuilder/factory_model.h"
#include "pp/databuilder/factory_parts.h"
#include "pp/databuilder/stroke_font.h"

namespace pp::databuilder::factory {

namespace {

// A quad whose winding is turned to face `outward` (for strips along curves,
// where the corner order is easier to write one way).
void QuadFacing(ShapeBuilder& b, Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, Vec3 outward,
                const Surface& surface) {
  const Vec3 n = Cross(p1 - p0, p2 - p0) + Cross(p2 - p0, p3 - p0);
  if (Dot(n, outward) >= 0) b.Quad(p0, p1, p2, p3, surface);
  else b.Quad(p3, p2, p1, p0, surface);
}

bool InsideOven(Vec3 p) { return p.x > -1.2 && p.z < -34.6; }

// ---- Main belt ----------------------------------------------------------------

struct BeltSample {
  double u;     // path parameter (node index)
  Vec3 centre;  // top of the tread, where a burger's base rides
  Vec3 side;    // unit vector to the right of the direction of travel
  double s;     // texture coordinate along the belt
};

std::vector<BeltSample> SampleBelt() {
  const std::vector<Vec3> nodes = BeltPathNodes();
  const BeltCurve spline;
  const int last = static_cast<int>(nodes.size()) - 1;
  auto curved = [](int segment) {
    return segment < 2 || (segment >= 13 && segment < 17) || (segment >= 29 && segment < 32);
  };
  std::vector<double> us;
  for (int segment = 0; segment < last; ++segment) {
    const int n = curved(segment) ? 8 : 2;
    for (int k = 0; k < n; ++k) us.push_back(segment + static_cast<double>(k) / n);
  }
  us.push_back(last);
  std::vector<BeltSample> samples;
  for (double u : us) samples.push_back({u, spline.At(u), {}, 0});
  // The tread starts under the hopper's outlet and runs on into the
  // recycler's drum.
  const Vec3 startDir = Normalize(samples[1].centre - samples[0].centre);
  samples.insert(samples.begin(), {-0.15, samples[0].centre - startDir * 1.3, {}, 0});
  samples.push_back({last + 0.3, samples.back().centre + Vec3{0, 0, 1.4}, {}, 0});
  double length = 0;
  for (size_t i = 0; i < samples.size(); ++i) {
    if (i > 0) length += Length(samples[i].centre - samples[i - 1].centre);
    samples[i].s = length / kBeltUnitsPerRepeat;
    const Vec3 ahead = samples[std::min(i + 1, samples.size() - 1)].centre;
    const Vec3 behind = samples[i > 0 ? i - 1 : 0].centre;
    samples[i].side = Normalize(Cross(ahead - behind, {0, 1, 0}));
  }
  return samples;
}

void BuildTread(Builder& f, ShapeBuilder& b, const std::vector<BeltSample>& s, size_t from,
                size_t to) {
  for (size_t i = from; i < to; ++i) {
    const BeltSample& p = s[i];
    const BeltSample& q = s[i + 1];
    const Vec3 pl = p.centre - p.side * kBeltHalfWidth, pr = p.centre + p.side * kBeltHalfWidth;
    const Vec3 ql = q.centre - q.side * kBeltHalfWidth, qr = q.centre + q.side * kBeltHalfWidth;
    // s grows in the direction of travel: the game scrolls the texture
    // offset down, which moves the treads forward.
    b.Textured({pl, pr, qr, ql}, {{p.s, 1}, {p.s, 0}, {q.s, 0}, {q.s, 1}}, f.belt_);
  }
}

void BuildBeltFrame(Builder& f, const std::vector<BeltSample>& s) {
  ShapeBuilder b = f.Object("beltframe");
  const double railWidth = 0.32, railTop = 0.32, bodyDepth = 0.75;
  const Surface rail = f.Painted(Paint::Steel), body = f.Painted(Paint::DarkSteel);
  for (size_t i = 0; i + 1 < s.size(); ++i) {
    const BeltSample& p = s[i];
    const BeltSample& q = s[i + 1];
    for (double side : {-1.0, 1.0}) {
      const Vec3 pIn = p.centre + p.side * (side * kBeltHalfWidth);
      const Vec3 qIn = q.centre + q.side * (side * kBeltHalfWidth);
      const Vec3 pOut = p.centre + p.side * (side * (kBeltHalfWidth + railWidth));
      const Vec3 qOut = q.centre + q.side * (side * (kBeltHalfWidth + railWidth));
      const Vec3 up{0, railTop, 0}, down{0, -bodyDepth, 0}, lip{0, -0.05, 0};
      const Vec3 outward = p.side * side;
      QuadFacing(b, pIn + up, qIn + up, qOut + up, pOut + up, {0, 1, 0}, rail);
      QuadFacing(b, pIn + lip, qIn + lip, qIn + up, pIn + up, -outward, rail);
      QuadFacing(b, pOut + down, qOut + down, qOut + up, pOut + up, outward, rail);
    }
    const Vec3 down{0, -bodyDepth, 0};
    const double w = kBeltHalfWidth + railWidth;
    QuadFacing(b, p.centre - p.side * w + down, q.centre - q.side * w + down,
               q.centre + q.side * w + down, p.centre + p.side * w + down, {0, -1, 0}, body);
  }
  // Legs every few units, except inside the oven.
  double next = 0;
  double travelled = 0;
  for (size_t i = 1; i < s.size(); ++i) {
    travelled += Length(s[i].centre - s[i - 1].centre);
    if (travelled < next || InsideOven(s[i].centre)) continue;
    next = travelled + 7.5;
    for (double side : {-1.0, 1.0}) {
      const Vec3 c = s[i].centre + s[i].side * (side * (kBeltHalfWidth + 0.1));
      b.Box({c.x - 0.18, kFloorY, c.z - 0.18}, {c.x + 0.18, c.y - bodyDepth, c.z + 0.18}, body,
            1 | 2 | 16 | 32);
    }
  }
}

}  // namespace

void BuildMainBelt(Builder& f) {
  const std::vector<BeltSample> samples = SampleBelt();
  struct Piece {
    const char* name;
    double u0, u1;
  };
  // The route in pieces: the chute from the bread source, the run through
  // the oven, the turn, the run back, the corner and the run to the
  // recycler.
  const Piece pieces[] = {{"O.cbpack", -1, 2},    {"O.convbelt", 2, 13}, {"O.convbel2", 13, 17},
                          {"O.convbel3", 17, 29}, {"O.convbel4", 29, 32}, {"O.convbel5", 32, 100}};
  for (const Piece& piece : pieces) {
    size_t from = samples.size(), to = 0;
    for (size_t i = 0; i < samples.size(); ++i) {
      if (samples[i].u >= piece.u0 - 1e-9 && samples[i].u <= piece.u1 + 1e-9) {
        from = std::min(from, i);
        to = std::max(to, i);
      }
    }
    ShapeBuilder b = f.Object(piece.name);
    BuildTread(f, b, samples, from, to);
  }
  BuildBeltFrame(f, samples);
}

// ---- Feed lanes -------------------------------------------------------------------

void BuildLanes(Builder& f) {
  ShapeBuilder b = f.Object("lanes");
  const double start = kHallX1 - 0.1, end = -35.0, hw = kLaneHalfWidth - 0.1;
  const Surface guard = f.Painted(Paint::Steel), body = f.Painted(Paint::DarkSteel);
  for (double z : kLaneZ) {
    // Tread from the wall hatch to the edge of the main belt; s grows
    // toward -X, the way the ingredients travel.
    const double y = kLaneTopY;
    const double len = (start - end) / kLaneUnitsPerRepeat;
    b.Textured({{start, y, z - hw}, {end, y, z - hw}, {end, y, z + hw}, {start, y, z + hw}},
               {{0, 0}, {len, 0}, {len, 1}, {0, 1}}, f.belt_);
    // Conveyor bodies where the lanes cross the lower floor.
    for (auto [x0, x1] : {std::pair{kWalkX1, start}, std::pair{end, kWalkX0}}) {
      b.Box({x0, y - 0.6, z - kLaneHalfWidth - 0.25}, {x1, y + 0.45, z - hw},
            guard, 4 | 8 | 16 | 32);
      b.Box({x0, y - 0.6, z + hw}, {x1, y + 0.45, z + kLaneHalfWidth + 0.25},
            guard, 4 | 8 | 16 | 32);
      AxisQuad(b, Facing::NegY, y - 0.6, x0, x1, z - hw, z + hw, body);
    }
    for (double x : {44.0, 52.0, 60.0, -33.6})
      for (double side : {-1.0, 1.0})
        b.Box({x - 0.2, kFloorY, z + side * (kLaneHalfWidth + 0.05) - 0.2},
              {x + 0.2, y - 0.6, z + side * (kLaneHalfWidth + 0.05) + 0.2}, body, 1 | 2 | 16 | 32);
    // Past the lane's end the ingredients fly over the main belt onto a
    // padded deflector and drop onto the belt; two rails carry it, high
    // enough for the tallest burger to pass beneath.
    for (double side : {-1.0, 1.0})
      b.Beam({end, y + 0.1, z + side * (kLaneHalfWidth + 0.1)},
             {-42.3, y + 0.1, z + side * (kLaneHalfWidth + 0.1)}, 0.25, 0.4, guard);
    b.Box({-42.9, y - 0.3, z - kLaneHalfWidth - 0.3}, {-42.3, 0.3, z + kLaneHalfWidth + 0.3},
          f.Painted(Paint::Hazard), 2 | 4 | 8 | 16 | 32);
    b.Box({-42.25, y, z - kLaneHalfWidth}, {-42.05, 0.0, z + kLaneHalfWidth},
          f.Painted(Paint::Rubber), 2 | 8);
    b.Box({-43.0, kFloorY, z - 0.25}, {-42.5, y - 0.3, z + 0.25}, body, 1 | 2 | 16 | 32);
  }
}

// ---- Oven ----------------------------------------------------------------------

void BuildOven(Builder& f) {
  ShapeBuilder b = f.Object("oven");
  const double x0 = -1, x1 = 41.5, z0 = -45.5, z1 = -34.8, top = -1.2;
  const Hole window{2, 31, -5.9, -3.0}, exit{33.2, 40.8, -6.6, -2.9}, entry{-42.2, -37.6, -6.6, -2.9};
  const Surface enamel = f.Painted(Paint::OvenEnamel), steel = f.Painted(Paint::Steel);
  AxisQuad(b, Facing::PosY, top, x0, x1, z0, z1, steel);
  AxisQuadWithHoles(b, Facing::PosZ, z1, x0, x1, kFloorY, top, {window, exit}, enamel);
  AxisQuadWithHoles(b, Facing::NegX, x0, z0, z1, kFloorY, top, {entry}, enamel);
  AxisQuad(b, Facing::PosX, x1, z0, z1, kFloorY, top, enamel);
  // Chrome trim around the openings and along the top edge.
  const Surface chrome = f.Painted(Paint::Chrome);
  for (const Hole& h : {window, exit}) {
    b.Box({h.a0 - 0.3, h.b1, z1}, {h.a1 + 0.3, h.b1 + 0.3, z1 + 0.15}, chrome, 2 | 1 | 4 | 8 | 32);
    b.Box({h.a0 - 0.3, h.b0 - 0.3, z1}, {h.a1 + 0.3, h.b0, z1 + 0.15}, chrome, 2 | 1 | 4 | 8 | 32);
    b.Box({h.a0 - 0.3, h.b0, z1}, {h.a0, h.b1, z1 + 0.15}, chrome, 1 | 2 | 32);
    b.Box({h.a1, h.b0, z1}, {h.a1 + 0.3, h.b1, z1 + 0.15}, chrome, 1 | 2 | 32);
  }
  b.Box({x0 - 0.1, top - 0.35, z1}, {x1 + 0.1, top + 0.05, z1 + 0.2}, chrome, 1 | 2 | 4 | 8 | 32);
  // Signs, heating coils seen through the window, and the flue.
  AxisQuad(b, Facing::PosZ, z1 + kDecalGap, 6, 9.2, -2.85, -1.25, f.Decal(Deco::HotSign));
  AxisQuad(b, Facing::PosZ, z1 + kDecalGap, 23.8, 27.0, -2.85, -1.25, f.Decal(Deco::HotSign));
  for (int k = 0; k < 4; ++k)
    AxisQuad(b, Facing::PosZ, z0 + 0.3 + kDecalGap, 1 + k * 9.8, 10 + k * 9.8, -5.4, -2.4,
             f.Decal(Deco::Heater));
  // The flue rises right of the order boards, clear of them.
  const double flueX = 37.0, flueZ = -41.5;
  b.Frustum({flueX, top, flueZ}, {0, 2.4, 0}, 3.2, 1.5, 12, steel, false, false);
  b.Cylinder({flueX, top + 2.4, flueZ}, {0, 20.4 - top - 2.4, 0}, 1.5, 12, steel, false, false);
  b.Cylinder({flueX, 12, flueZ}, {0, 0.5, 0}, 1.65, 12, f.Painted(Paint::Copper), true, true);

  // The inside, in the material whose red the game makes flicker.
  ShapeBuilder in = f.Object(kOvenInsideName);
  const Surface glow = Surface::Tiled(f.ovenInside_, 1);
  const double i0 = x0 + 0.3, i1 = x1 - 0.3, k0 = z0 + 0.3, k1 = z1 - 0.3;
  const double bottom = -8.6, ceiling = top - 0.3;
  AxisQuad(in, Facing::PosZ, k0, i0, i1, bottom, ceiling, glow);
  AxisQuad(in, Facing::NegY, ceiling, i0, i1, k0, k1, glow);
  AxisQuad(in, Facing::PosY, bottom, i0, i1, k0, k1, glow);
  AxisQuadWithHoles(in, Facing::PosX, i0, k0, k1, bottom, ceiling, {entry}, glow);
  AxisQuad(in, Facing::NegX, i1, k0, k1, bottom, ceiling, glow);
  AxisQuadWithHoles(in, Facing::NegZ, k1, i0, i1, bottom, ceiling, {window, exit}, glow);
  // Reveals of the openings, glowing too.
  for (const Hole& h : {window, exit}) {
    AxisQuad(in, Facing::PosY, h.b0, h.a0, h.a1, k1, z1, glow);
    AxisQuad(in, Facing::NegY, h.b1, h.a0, h.a1, k1, z1, glow);
    AxisQuad(in, Facing::PosX, h.a0, k1, z1, h.b0, h.b1, glow);
    AxisQuad(in, Facing::NegX, h.a1, k1, z1, h.b0, h.b1, glow);
  }
  AxisQuad(in, Facing::PosY, entry.b0, x0, i0, entry.a0, entry.a1, glow);
  AxisQuad(in, Facing::NegY, entry.b1, x0, i0, entry.a0, entry.a1, glow);
  AxisQuad(in, Facing::PosZ, entry.a0, x0, i0, entry.b0, entry.b1, glow);
  AxisQuad(in, Facing::NegZ, entry.a1, x0, i0, entry.b0, entry.b1, glow);
}

// ---- Delivery belts -------------------------------------------------------------

namespace {

// A number in the hall's geometry: the stroke font's centre lines as bars
// on a sign facing -Z, `height` tall, centred on (cx, cy), in the lamps'
// glowing white. It shows with textures off too, where a sign is only its
// colour.
void NumberFacingWalkway(Builder& f, ShapeBuilder& b, const std::string& text, double cx, double cy,
                         double z, double height) {
  TextStyle style;
  style.capHeight = 60;
  style.strokeWidth = 13;
  const double scale = height / style.capHeight, half = style.strokeWidth / 2 * scale;
  const double width = TextWidth(text, style);
  // Seen from the walkway, the picture's x runs toward -X.
  auto at = [&](Point p) {
    return Vec3{cx + (width / 2 - p.x) * scale, cy + (style.capHeight / 2 - p.y) * scale, z};
  };
  const Surface white = Surface::Tiled(f.lamp_, 1);
  for (const Stroke& stroke : LayoutText(text, 0, 0, style)) {
    for (size_t i = 0; i + 1 < stroke.size(); ++i) {
      const Vec3 p = at(stroke[i]), q = at(stroke[i + 1]);
      const Vec3 along = Normalize(q - p) * half, across{-along.y, along.x, 0};
      QuadFacing(b, p - along - across, q + along - across, q + along + across,
                 p - along + across, {0, 0, -1}, white);
    }
  }
}

}  // namespace



void BuildDeliveryBelts(Builder& f) {
  ShapeBuilder b = f.Object("delivery");
  const Paint colors[3] = {Paint::Red, Paint::Green, Paint::Blue};
  const Surface body = f.Painted(Paint::DarkSteel);
  for (int d = 0; d < 3; ++d) {
    const double x = kDeliveryX[d], y = kDeliveryTopY, z0 = kDeliveryZ0, z1 = kDeliveryZ1;
    const double hw = kBeltHalfWidth;
    const Surface marked = f.Painted(colors[d]);
    // Tread running toward +Z, the way delivered burgers ride; wound to
    // face up, so that it is lit from above like every other tread.
    b.Textured({{x - hw, y, z0}, {x - hw, y, z1}, {x + hw, y, z1}, {x + hw, y, z0}},
               {{z0 / kDeliveryUnitsPerRepeat, 1}, {z1 / kDeliveryUnitsPerRepeat, 1},
                {z1 / kDeliveryUnitsPerRepeat, 0}, {z0 / kDeliveryUnitsPerRepeat, 0}},
               f.belt_);
    // Rails in the belt's colour, a dark body, legs.
    b.Box({x - hw - 0.35, y - 0.8, z0}, {x - hw, y + 0.35, z1}, marked, 1 | 2 | 8 | 16);
    b.Box({x + hw, y - 0.8, z0}, {x + hw + 0.35, y + 0.35, z1}, marked, 1 | 2 | 8 | 16);
    b.Box({x - hw, y - 0.8, z0 - 0.5}, {x + hw, y - 0.02, z0}, body, 4 | 8 | 16);
    AxisQuad(b, Facing::NegY, y - 0.8, x - hw, x + hw, z0, z1, body);
    for (double z = z0 + 2; z < z1; z += 8)
      for (double side : {-1.0, 1.0})
        b.Box({x + side * (hw + 0.17) - 0.2, kFloorY, z - 0.2},
              {x + side * (hw + 0.17) + 0.2, y - 0.8, z + 0.2}, body, 1 | 2 | 16 | 32);
    // A numbered arch (the floor under each belt is painted in its colour,
    // see BuildHall).
    // The arch stays low enough to be seen with the view tilted toward the
    // belts, and high enough for a finished burger to pass beneath.
    const double archZ = 46.5, barY = -2.1;
    for (double side : {-1.0, 1.0})
      b.Box({x + side * 3.0 - 0.25, kFloorY, archZ - 0.25}, {x + side * 3.0 + 0.25, barY, archZ + 0.25},
            marked, 1 | 2 | 8 | 16 | 32);
    b.Box({x - 3.4, barY, archZ - 0.3}, {x + 3.4, barY + 0.5, archZ + 0.3}, marked);
    b.Box({x - 1.5, barY + 0.5, archZ - 0.1}, {x + 1.5, barY + 3.5, archZ + 0.15}, body, 1 | 2 | 8 | 32);
    AxisQuad(b, Facing::NegZ, archZ - 0.1 - kDecalGap, x - 1.4, x + 1.4, barY + 0.6, barY + 3.4,
             f.Decal(static_cast<Deco>(static_cast<int>(Deco::BeltSign0) + d)));
    NumberFacingWalkway(f, b, std::to_string(d + 1), x, barY + 2.0, archZ - 0.1 - 2 * kDecalGap,
                        1.25);
  }
}

// ---- Condiment dispensers ----------------------------------------------------------

void BuildDispensers(Builder& f) {
  // Each dispenser is a pump head around the spot the player aims at with
  // the burger, labelled on the side that faces the walkway, with its
  // upside-down bottle standing on it and an arm back to a post. The heads
  // sit low: at the front wall the view tilts 45 degrees down, and the head
  // and label must stay in it (see kDispenserHead).
  ShapeBuilder b = f.Object("dispenser");
  const Surface post = f.Painted(Paint::Steel), dark = f.Painted(Paint::DarkSteel);
  const Paint bodies[2] = {Paint::Red, Paint::Yellow};
  const Paint caps[2] = {Paint::White, Paint::Red};
  const Deco labels[2] = {Deco::KetchupLabel, Deco::MustardLabel};
  const DispenserHeadBox& h = kDispenserHead;
  const double backZ = 42.9, bottleZ = 39.9, bottleBottom = -0.2, bottleTop = 2.4, hangY = 3.1;
  for (int k = 0; k < 2; ++k) {
    const double x = kDispenserX[k];
    const Surface body = f.Painted(bodies[k]), cap = f.Painted(caps[k]);
    b.Box({x - h.halfWidth, h.bottom, h.front}, {x + h.halfWidth, h.top, h.back}, body);
    AxisQuad(b, Facing::NegZ, h.front - kDecalGap, x - h.labelHalfWidth, x + h.labelHalfWidth,
             h.labelBottom, h.labelTop, f.Decal(labels[k]));
    const double spoutZ = (h.front + h.back) / 2;
    b.Frustum({x, h.bottom, spoutZ}, {0, -0.3, 0}, 0.22, 0.07, 8, cap, false, true);
    b.Frustum({x, h.top, bottleZ}, {0, bottleBottom - h.top, 0}, 0.3, 0.6, 10, body, false, false);
    b.Cylinder({x, bottleBottom, bottleZ}, {0, bottleTop - bottleBottom, 0}, 0.6, 12, body, false, false);
    b.Cylinder({x, bottleTop, bottleZ}, {0, 0.4, 0}, 0.65, 12, cap, false, true);
    b.Box({x - 0.06, bottleTop + 0.4, bottleZ - 0.06}, {x + 0.06, hangY, bottleZ + 0.06}, post,
          1 | 2 | 16 | 32);
    b.Beam({x, hangY, bottleZ}, {x, hangY, backZ}, 0.25, 0.25, dark);
    b.Beam({x, (h.bottom + h.top) / 2, h.back}, {x, (h.bottom + h.top) / 2, backZ}, 0.3, 0.3, post);
    b.Box({x - 0.22, kFloorY, backZ - 0.22}, {x + 0.22, hangY + 0.2, backZ + 0.22}, post,
          1 | 2 | 8 | 16 | 32);
  }
  b.Beam({kDispenserX[0] - 0.5, hangY, backZ}, {kDispenserX[1] + 0.5, hangY, backZ}, 0.3, 0.3, dark);
}

// ---- Recycler ------------------------------------------------------------------------

void BuildRecycler(Builder& f) {
  // The drum, modelled around the origin with its axis along the belt
  // (world Z): the game spins it about that axis. Hazard stripes and teeth
  // make the spin visible.
  ShapeBuilder drum = f.Object(kRecyclerName);
  const double r = 3.3, inner = 3.0, half = 2.4;
  const int sides = 16;
  drum.Cylinder({0, 0, -half}, {0, 0, 2 * half}, r, sides, f.Painted(Paint::Hazard), false, false);
  drum.Frustum({0, 0, -half}, {0, 0, 2 * half}, inner, inner, sides, f.Painted(Paint::DarkSteel),
               false, false, 0, true);
  const Surface rim = f.Painted(Paint::Red);
  for (int i = 0; i < sides; ++i) {
    const double a0 = 2 * kPi * i / sides, a1 = 2 * kPi * (i + 1) / sides;
    auto at = [](double a, double radius, double z) {
      return Vec3{radius * std::cos(a), radius * std::sin(a), z};
    };
    QuadFacing(drum, at(a0, inner, -half), at(a1, inner, -half), at(a1, r, -half), at(a0, r, -half),
               {0, 0, -1}, rim);
    QuadFacing(drum, at(a0, inner, half), at(a1, inner, half), at(a1, r, half), at(a0, r, half),
               {0, 0, 1}, rim);
  }
  for (double z : {-1.3, 1.3})
    drum.Cylinder({0, 0, z - 0.3}, {0, 0, 0.6}, r + 0.15, sides, f.Painted(Paint::DarkSteel), false, false);
  for (int k = 0; k < 6; ++k) {
    const double a = 2 * kPi * k / 6 + 0.2;
    const Vec3 radial{std::cos(a), std::sin(a), 0}, tangent{-std::sin(a), std::cos(a), 0};
    drum.OrientedBox(radial * (inner - 0.35), tangent, radial, {0, 0, 1}, {0.22, 0.4, half - 0.2},
                     f.Painted(Paint::Steel), 1 | 2 | 4 | 16 | 32);
  }

  // The cradle it turns in, and the sensor lamp beside it.
  ShapeBuilder base = f.Object("recyclbase");
  const Surface dark = f.Painted(Paint::DarkSteel);
  for (double z : {kRecyclerZ - 1.9, kRecyclerZ + 1.9}) {
    for (double side : {-1.0, 1.0}) {
      const double x = kRecyclerX + side * (r + 0.5);
      base.Box({x - 0.3, kFloorY, z - 0.3}, {x + 0.3, kRecyclerY - 0.6, z + 0.3}, dark, 1 | 2 | 8 | 16 | 32);
    }
  }
  base.Box({kRecyclerX - 4.6, kFloorY, kRecyclerZ - 1.2}, {kRecyclerX - 3.9, kRecyclerY - 1.0, kRecyclerZ + 1.2},
           f.Painted(Paint::Yellow), 1 | 2 | 8 | 16 | 32);
  const double sx = -33.0, sz = 37.4;
  base.Box({sx - 0.15, kFloorY, sz - 0.15}, {sx + 0.15, 0.2, sz + 0.15}, f.Painted(Paint::Steel), 1 | 2 | 16 | 32);
  base.Cylinder({sx, 0.2, sz}, {0, 0.15, 0}, 0.62, 10, f.Painted(Paint::Chrome), true, false);
  base.Cylinder({sx, 0.35, sz}, {0, 0.75, 0}, 0.55, 10, Surface::Tiled(f.sensor_, 1), false, true);
}

// ---- Bread hopper --------------------------------------------------------------------

void BuildBreadHopper(Builder& f) {
  // Buns appear at the start of the chute, (-40, 1, -39.9), under the
  // hopper's hood.
  ShapeBuilder b = f.Object("hopper");
  const Surface yellow = f.Painted(Paint::Yellow), orange = f.Painted(Paint::Orange);
  const double x0 = kHallX0, x1 = -41.8, z0 = -43.8, z1 = -36.0;
  b.Box({x0, -3, z0}, {x1, 8.5, z1}, yellow, 2 | 4 | 8 | 16 | 32);
  for (double x : {x0 + 0.6, x1 - 0.6})
    for (double z : {z0 + 0.6, z1 - 0.6})
      b.Box({x - 0.35, kFloorY, z - 0.35}, {x + 0.35, -3, z + 0.35}, f.Painted(Paint::DarkSteel), 1 | 2 | 16 | 32);
  b.Frustum({(x0 + x1) / 2, 8.5, (z0 + z1) / 2}, {0, 1.8, 0}, 3.6, 1.6, 12, orange, false, true);
  b.Frustum({(x0 + x1) / 2, 10.3, (z0 + z1) / 2}, {0, 1.3, 0}, 1.6, 0.0, 12, f.Painted(Paint::Brown), false, false);
  // Hood over the outlet, high enough that the menu's camera (2 above the
  // first node) starts under it rather than inside it.
  b.Box({x1, 3.5, -42.0}, {-38.6, 4.2, -37.8}, orange, 2 | 4 | 8 | 16 | 32);
  for (double z : {-42.0, -37.8})
    b.Box({x1, 1.4, z - 0.12}, {-39.6, 3.5, z + 0.12}, orange, 2 | 4 | 16 | 32);
  AxisQuad(b, Facing::PosZ, z1 + kDecalGap, -45.6, -42.2, 4.3, 6.0, f.Decal(Deco::BunsSign));
  AxisQuad(b, Facing::PosX, x1 + kDecalGap, -43.4, -41.9, 4.8, 6.3, f.Decal(Deco::Vent));
  AxisQuad(b, Facing::PosX, x1 + kDecalGap, -37.9, -36.4, 4.8, 6.3, f.Decal(Deco::Vent));
}

}  // namespace pp::databuilder::factory

namespace pp::databuilder::factory {

void BuildIngredientTanks(Builder& f) {
  // A tank over each lane's hatch, as if the ingredients dropped from them
  // (the lanes carry any ingredient; the tanks are the hall's dressing).
  ShapeBuilder b = f.Object("tanks");
  const Paint paints[4] = {Paint::Red, Paint::Green, Paint::Yellow, Paint::Pink};
  const Deco labels[4] = {Deco::TomatoTank, Deco::LettuceTank, Deco::CheeseTank, Deco::OnionTank};
  const double x = 56.5, r = 2.6, bottom = 4.5, top = 13.5;
  for (int k = 0; k < 4; ++k) {
    const double z = kLaneZ[k];
    const Surface body = f.Painted(paints[k]);
    b.Cylinder({x, bottom, z}, {0, top - bottom, 0}, r, 12, body, false, false);
    b.Frustum({x, bottom, z}, {0, -2.6, 0}, r, 0.7, 12, f.Painted(Paint::Steel), false, false);
    b.Cylinder({x, bottom - 3.6, z}, {0, 1.0, 0}, 0.7, 8, f.Painted(Paint::Steel), true, false);
    b.Frustum({x, top, z}, {0, 1.4, 0}, r, 0.9, 12, f.Painted(Paint::Steel), false, true);
    b.Cylinder({x, top - 1.2, z}, {0, 0.4, 0}, r + 0.08, 12, f.Painted(Paint::DarkSteel), false, false);
    // A label plate bolted to the tank's front.
    b.Box({x - r - 0.12, 8.0, z - 2.7}, {x - r + 0.6, 9.5, z + 2.7}, f.Painted(Paint::DarkSteel),
          1 | 4 | 8 | 16 | 32);
    AxisQuad(b, Facing::NegX, x - r - 0.12 - kDecalGap, z - 2.6, z + 2.6, 8.1, 9.4, f.Decal(labels[k]));
    for (double dz : {-1.0, 1.0})
      b.Box({x - 0.2, kFloorY, z + dz * 2.9 - 0.2}, {x + 0.2, bottom + 1, z + dz * 2.9 + 0.2},
            f.Painted(Paint::DarkSteel), 1 | 2 | 16 | 32);
  }
}

}  // namespace pp::databuilder::factory
