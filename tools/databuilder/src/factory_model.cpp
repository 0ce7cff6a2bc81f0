/*
 * Builds the factory scene as one mesh model. A Builder owns the model and creates every material
 * in its constructor, keeping each material's index in a field that the build functions put into
 * surfaces. Builder::Object returns the named object, creating it only if absent, so calls with
 * the same name add to one mesh. AxisQuad and AxisQuadWithHoles emit axis-aligned faces, the
 * second one splitting a face around rectangular openings. BuildFactoryModel runs the hall,
 * machinery, board, lamp, sign, pipe and prop builders in a fixed order on a single Builder and
 * returns its model.
 */
#include "pp/databuilder/factory_model.h"

#include <algorithm>
#include <stdexcept>

#include "pp/databuilder/factory_parts.h"

namespace pp::databuilder {

using namespace factory;

// Joins the two indices with no separator, so (3, 1) gives "O.cell31". BuildBoards uses j 0 to 6
// and i 0 to 2, so each of its cells gets a distinct name.
std::string CellObjectName(int j, int i) {
  return "O.cell" + std::to_string(j) + std::to_string(i);
}

// Maps a board cell to an icon number. Rows 0 and 1 take icons 0 to 5, row 2 is blank in every
// column, and rows from 3 on continue from 7.
int CellOwnIcon(int j, int i) {
  if (j < 2) return 3 * j + i;
  if (j == 2) return kIconBlank;  // (2, 0) is the blank icon; (2, 1), (2, 2) have none
  // Row 3 starts at 7, so (3, 0) gives 7, (4, 1) gives 11 and (6, 2) gives 18.
  return 7 + 3 * (j - 3) + i;
}

// Boards are 14 units apart, so boards 0, 1 and 2 start at -12.5, 1.5 and 15.5.
double BoardLeft(int board) { return -12.5 + 14.0 * board; }

namespace factory {

// Materials are only ever appended, so each stored index stays valid. Paint and deco materials sit
// in arrays indexed by their enum value, which is how Painted and Decal find them.
Builder::Builder() {
  walk_ = AddMaterial("M.walkway", {0.85f, 0.55f, 0.5f}, "walk.bmp");
  floor_ = AddMaterial("M.floor", {0.4f, 0.42f, 0.45f}, "floor.bmp");
  wall_ = AddMaterial("M.wall", {0.85f, 0.75f, 0.6f}, "wall.bmp");
  ceiling_ = AddMaterial("M.ceiling", {0.2f, 0.22f, 0.27f}, "ceil.bmp");
  for (int p = 0; p < static_cast<int>(Paint::Count); ++p) {
    const Rgb c = PaintColor(static_cast<Paint>(p));
    paintMaterials_[p] = AddMaterial(std::string("M.") + PaintName(static_cast<Paint>(p)),
                                     {c.r, c.g, c.b}, "paint.bmp");
  }
  belt_ = AddMaterial("M.conveyor_belt", {0.25f, 0.26f, 0.3f}, "belt.bmp");
  for (int d = 0; d < static_cast<int>(Deco::Count); ++d) {
    const Rgb c = DecoColor(static_cast<Deco>(d));
    decoMaterials_[d] = AddMaterial(std::string("M.sign.") + DecoName(static_cast<Deco>(d)),
                                    {c.r, c.g, c.b}, "deco.bmp");
  }
  board_ = AddMaterial("M.board", {0.15f, 0.16f, 0.2f}, "BOARD.BMP");
  lamp_ = AddMaterial("M.lamp", {1.0f, 0.97f, 0.88f}, "");
  ovenInside_ = AddMaterial("M.oven_inside", {0.9f, 0.25f, 0.05f}, "");
  // Replaces the ambient that AddMaterial derived (0.27, 0.075, 0.015) with a brighter one, so the
  // oven inside stays bright in shade.
  model_.materials[ovenInside_].ambient = {0.45f, 0.08f, 0.02f};
  // Dark grey, the colour of the idle sensor lamp.
  sensor_ = AddMaterial("M.sensor", {0x22 / 255.0f, 0x22 / 255.0f, 0x22 / 255.0f}, "");
}

// Ambient is set to 30% of diffuse, so the walkway's red of 0.85 gets an ambient of 0.255. Returns
// the new entry's index in model_.materials.
int Builder::AddMaterial(const std::string& name, Color3 diffuse,
                         const std::string& texture) {
  Material m;
  m.name = name;
  m.diffuse = diffuse;
  m.ambient = {diffuse.r * 0.3f, diffuse.g * 0.3f, diffuse.b * 0.3f};
  m.texture = texture;
  model_.materials.push_back(m);
  return static_cast<int>(model_.materials.size() - 1);
}

// Returns the existing object with this name if there is one. Otherwise it appends an empty
// object, so repeated names never create duplicates.
ShapeBuilder Builder::Object(const std::string& name) {
  if (MeshObject* o = model_.Find(name)) return ShapeBuilder(*o);
  model_.objects.push_back({name, {}, {}});
  return ShapeBuilder(model_.objects.back());
}

// Fills one colour band per shade level, from 0 to kShadeLevels - 1, taken from PaintBand for this
// paint.
Surface Builder::Painted(Paint paint) const {
  Surface s;
  s.kind = Surface::Kind::Swatch;
  s.material = paintMaterials_[static_cast<int>(paint)];
  for (int level = 0; level < kShadeLevels; ++level) s.bands[level] = PaintBand(paint, level);
  return s;
}

// d is the coordinate on the facing axis. For Z faces a runs along x and b along y, for X faces a
// runs along z, and for Y faces a runs along x and b along z. The corner order is reversed per
// sign so that the face turns toward its viewer.
void AxisQuad(ShapeBuilder& b, Facing facing, double d, double a0, double a1,
              double b0, double b1, const Surface& surface) {
  // Corners bottom-left, bottom-right, top-right, top-left as seen by the
  // viewer the face looks at.
  switch (facing) {
    case Facing::PosZ:
      b.Quad({a0, b0, d}, {a1, b0, d}, {a1, b1, d}, {a0, b1, d}, surface);
      break;
    case Facing::NegZ:
      b.Quad({a1, b0, d}, {a0, b0, d}, {a0, b1, d}, {a1, b1, d}, surface);
      break;
    case Facing::PosX:
      b.Quad({d, b0, a1}, {d, b0, a0}, {d, b1, a0}, {d, b1, a1}, surface);
      break;
    case Facing::NegX:
      b.Quad({d, b0, a0}, {d, b0, a1}, {d, b1, a1}, {d, b1, a0}, surface);
      break;
    case Facing::PosY:
      b.Quad({a0, d, b1}, {a1, d, b1}, {a1, d, b0}, {a0, d, b0}, surface);
      break;
    case Facing::NegY:
      b.Quad({a0, d, b0}, {a1, d, b0}, {a1, d, b1}, {a0, d, b1}, surface);
      break;
  }
}

// Cuts the face into a grid along the face edges and the hole edges, drops each cell whose centre
// lies in a hole, and merges neighbouring solid cells in a row. For a face a 0..10, b 0..4 with
// one hole a 3..5, b 1..2: as is {0,3,5,10} and bs is {0,1,2,4}, giving 4 quads, one of them on
// each side of the hole.
void AxisQuadWithHoles(ShapeBuilder& b, Facing facing, double d, double a0,
                       double a1, double b0, double b1,
                       const std::vector<Hole>& holes, const Surface& surface) {
  std::vector<double> as{a0, a1}, bs{b0, b1};
  for (const Hole& h : holes) {
    // Clamping keeps every grid line on the face. A hole partly outside cuts only its inside part,
    // and a hole wholly outside collapses onto an edge that unique then removes.
    as.insert(as.end(), {std::clamp(h.a0, a0, a1), std::clamp(h.a1, a0, a1)});
    bs.insert(bs.end(), {std::clamp(h.b0, b0, b1), std::clamp(h.b1, b0, b1)});
  }
  std::sort(as.begin(), as.end());
  std::sort(bs.begin(), bs.end());
  as.erase(std::unique(as.begin(), as.end()), as.end());
  bs.erase(std::unique(bs.begin(), bs.end()), bs.end());
  // Merge cells along a into runs so a plain face stays one quad per row.
  for (size_t j = 0; j + 1 < bs.size(); ++j) {
    const double cb = (bs[j] + bs[j + 1]) / 2;
    size_t i = 0;
    while (i + 1 < as.size()) {
      auto solid = [&](size_t k) {
        const double ca = (as[k] + as[k + 1]) / 2;
        // The test uses the cell centre with strict inequalities because the grid lines lie
        // exactly on the hole edges.
        for (const Hole& h : holes)
          if (ca > h.a0 && ca < h.a1 && cb > h.b0 && cb < h.b1) return false;
        return true;
      };
      if (!solid(i)) {
        ++i;
        continue;
      }
      // Extends the run while the next cell is solid. The quad then spans as[i] to as[end].
      size_t end = i + 1;
      while (end + 1 < as.size() && solid(end)) ++end;
      AxisQuad(b, facing, d, as[i], as[end], bs[j], bs[j + 1], surface);
      // Cell end is either a hole or past the last line, and the next pass tests it.
      i = end;
    }
  }
}

namespace {

// ---- The hall ----------------------------------------------------------------

void Wall(Builder& f, ShapeBuilder& b, Facing facing, double d, double a0, double a1) {
  // The wall picture spans floor to ceiling; it repeats every 16 units.
  auto t = [](double y) { return (y - kFloorY) / (kCeilingY - kFloorY); };
  const double y0 = kFloorY, y1 = kCeilingY;
  // One texture repeat per 16 units, so a wall from 0 to 32 spans s 0 to 2.
  auto s = [](double a) { return a / 16.0; };
  switch (facing) {
    case Facing::PosZ:
      b.Textured({{a0, y0, d}, {a1, y0, d}, {a1, y1, d}, {a0, y1, d}},
                 {{s(a0), t(y0)}, {s(a1), t(y0)}, {s(a1), t(y1)}, {s(a0), t(y1)}}, f.wall_);
      break;
    // NegZ and PosX list their corners from a1, so s is negated to keep s rising from the viewer's
    // left to right and the picture unmirrored.
    case Facing::NegZ:
      b.Textured({{a1, y0, d}, {a0, y0, d}, {a0, y1, d}, {a1, y1, d}},
                 {{-s(a1), t(y0)}, {-s(a0), t(y0)}, {-s(a0), t(y1)}, {-s(a1), t(y1)}}, f.wall_);
      break;
    case Facing::PosX:
      b.Textured({{d, y0, a1}, {d, y0, a0}, {d, y1, a0}, {d, y1, a1}},
                 {{-s(a1), t(y0)}, {-s(a0), t(y0)}, {-s(a0), t(y1)}, {-s(a1), t(y1)}}, f.wall_);
      break;
    case Facing::NegX:
      b.Textured({{d, y0, a0}, {d, y0, a1}, {d, y1, a1}, {d, y1, a0}},
                 {{s(a0), t(y0)}, {s(a1), t(y0)}, {s(a1), t(y1)}, {s(a0), t(y1)}}, f.wall_);
      break;
    // PosY and NegY are horizontal, so a call with them is a logic error.
    default:
      throw std::logic_error("walls stand upright");
  }
}

void BuildHall(Builder& f) {
  ShapeBuilder b = f.Object("hall");
  // The floor, with a stripe in each delivery belt's colour under the belt
  // (cut into the floor rather than laid on it: no two surfaces share a
  // plane).
  std::vector<Hole> stripes;
  const Paint colors[3] = {Paint::Red, Paint::Green, Paint::Blue};
  for (int d = 0; d < 3; ++d) {
    // Each stripe spans the belt's x plus or minus the half width, and runs in z from one unit
    // before kDeliveryZ0 to kDeliveryZ1.
    const Hole stripe{kDeliveryX[d] - kDeliveryStripeHalfWidth, kDeliveryX[d] + kDeliveryStripeHalfWidth,
                      kDeliveryZ0 - 1, kDeliveryZ1};
    stripes.push_back(stripe);
    AxisQuad(b, Facing::PosY, kFloorY, stripe.a0, stripe.a1, stripe.b0, stripe.b1, f.Painted(colors[d]));
  }
  // The stripes are passed as holes, so the floor leaves gaps exactly where the painted stripe
  // quads lie.
  AxisQuadWithHoles(b, Facing::PosY, kFloorY, kHallX0, kHallX1, kHallZ0, kHallZ1, stripes,
                    Surface::Tiled(f.floor_, 8));
  AxisQuad(b, Facing::NegY, kCeilingY, kHallX0, kHallX1, kHallZ0, kHallZ1,
           Surface::Tiled(f.ceiling_, 16));
  // Each wall faces into the hall: the one at kHallZ0 faces +Z, the one at kHallX1 faces -X.
  Wall(f, b, Facing::PosZ, kHallZ0, kHallX0, kHallX1);
  Wall(f, b, Facing::NegZ, kHallZ1, kHallX0, kHallX1);
  Wall(f, b, Facing::PosX, kHallX0, kHallZ0, kHallZ1);
  Wall(f, b, Facing::NegX, kHallX1, kHallZ0, kHallZ1);
  // Roof beams across the hall; the lamps hang from them.
  for (double z = -36; z <= 64; z += 20)
    b.Box({kHallX0, 20.4, z - 0.5}, {kHallX1, kCeilingY, z + 0.5}, f.Painted(Paint::DarkSteel),
          4 | 16 | 32);
}

void BuildWalkway(Builder& f) {
  ShapeBuilder b = f.Object("walkway");
  // Walking surface between the lane channels.
  std::vector<double> edges{kWalkZ0};
  // The list holds kWalkZ0, the low and high edge of each channel taken from lane 3 down to lane
  // 0, and then kWalkZ1. Pairs (0,1), (2,3) and so on give the strips between channels, which with
  // 4 lanes is 5 strips. This holds only if the list rises in z.
  for (int lane = 3; lane >= 0; --lane) {
    edges.push_back(kLaneZ[lane] - kLaneHalfWidth);
    edges.push_back(kLaneZ[lane] + kLaneHalfWidth);
  }
  edges.push_back(kWalkZ1);
  for (size_t i = 0; i + 1 < edges.size(); i += 2)
    AxisQuad(b, Facing::PosY, kWalkY, kWalkX0, kWalkX1, edges[i], edges[i + 1],
             Surface::Tiled(f.walk_, 3));
  // Channel walls.
  for (double lz : kLaneZ) {
    // Both channel walls run from kLaneTopY up to the walkway surface and face into the channel.
    AxisQuad(b, Facing::PosZ, lz - kLaneHalfWidth, kWalkX0, kWalkX1, kLaneTopY, kWalkY,
             f.Painted(Paint::Steel));
    AxisQuad(b, Facing::NegZ, lz + kLaneHalfWidth, kWalkX0, kWalkX1, kLaneTopY, kWalkY,
             f.Painted(Paint::Steel));
  }
  // Sides of the platform: a hazard band along the top edge, dark steel
  // below; the lane channels open through the left and right sides.
  const double band = kWalkY - 0.45;
  // Each opening reaches above kWalkY. After clamping it meets the face's top edge, so the channel
  // cut stays open at the top in both bands.
  std::vector<Hole> laneHoles;
  for (double lz : kLaneZ)
    laneHoles.push_back({lz - kLaneHalfWidth, lz + kLaneHalfWidth, kLaneTopY, kWalkY + 1});
  auto side = [&](Facing facing, double d, double a0, double a1, const std::vector<Hole>& holes) {
    AxisQuadWithHoles(b, facing, d, a0, a1, band, kWalkY, holes, f.Painted(Paint::Hazard));
    AxisQuadWithHoles(b, facing, d, a0, a1, kFloorY, band, holes, f.Painted(Paint::DarkSteel));
  };
  // The Z sides have no openings. Only the X sides, which the lanes cross, get laneHoles. Below
  // kLaneTopY both sides stay solid.
  side(Facing::NegZ, kWalkZ0, kWalkX0, kWalkX1, {});
  side(Facing::PosZ, kWalkZ1, kWalkX0, kWalkX1, {});
  side(Facing::NegX, kWalkX0, kWalkZ0, kWalkZ1, laneHoles);
  side(Facing::PosX, kWalkX1, kWalkZ0, kWalkZ1, laneHoles);
}

// Places 5 x positions by 6 z positions, 30 lamps in all. The z values match the roof beams.
void BuildLamps(Builder& f) {
  ShapeBuilder b = f.Object("lamps");
  for (double x = -28; x <= 52; x += 20) {
    for (double z = -36; z <= 64; z += 20) {
      // The housing runs from 17.3 to 18.0. The lamp-material quad at 17.3 faces down, and the two
      // rods reach 20.4, the underside of the beams.
      b.Box({x - 2.2, 17.3, z - 0.8}, {x + 2.2, 18.0, z + 0.8}, f.Painted(Paint::DarkSteel), 1 | 2 | 16 | 32);
      AxisQuad(b, Facing::NegY, 17.3, x - 2.2, x + 2.2, z - 0.8, z + 0.8, Surface::Tiled(f.lamp_, 1));
      for (double dx : {-1.6, 1.6})
        b.Box({x + dx - 0.06, 18.0, z - 0.06}, {x + dx + 0.06, 20.4, z + 0.06},
              f.Painted(Paint::Steel), 1 | 2 | 16 | 32);
    }
  }
}

void BuildBoards(Builder& f) {
  ShapeBuilder frame = f.Object("boards");
  for (int i = 0; i < 3; ++i) {
    const double left = BoardLeft(i);
    // The board stands off the wall on a box whose front is the face
    // itself: nothing lies just behind the face to fight it for depth.
    frame.Box({left, kBoardBottom, kHallZ0}, {left + kBoardWidth, kBoardBottom + kBoardHeight, kBoardFaceZ},
              f.Painted(Paint::DarkSteel), 1 | 2 | 4 | 8);
    AxisQuad(frame, Facing::PosZ, kBoardFaceZ, left, left + kBoardWidth, kBoardBottom,
             kBoardBottom + kBoardHeight, Surface::Stretch(f.board_, BoardFaceRect(i)));
    // A little lamp over each board.
    frame.Box({left + 2.5, kBoardBottom + kBoardHeight + 0.2, kBoardFaceZ - 0.3},
              {left + 4.5, kBoardBottom + kBoardHeight + 0.6, kBoardFaceZ + 0.9},
              f.Painted(Paint::Chrome), 1 | 2 | 4 | 8 | 32);
    // Each board has 7 cells. Each cell is its own object, named by CellObjectName, rather than
    // part of the frame.
    for (int j = 0; j < 7; ++j) {
      // Exactly four vertices, corner k carrying the icon's corner k:
      // 0 (min s, min t), 1 (min s, max t), 2 (max s, max t), 3 (max s, min t).
      // Triangles (0 1 2) (0 2 3) keep that vertex order through loaders
      // that number vertices by first use; to face the walkway they run
      // from the viewer's bottom-right, so min s is on the right and the
      // board picture stores its icons mirrored.
      const BoardBox box = CellBox(j);
      const UvRect uv = IconRect(CellOwnIcon(j, i));
      // CellBox gives offsets from the board's left edge and from kBoardBottom.
      const double x0 = left + box.x0, x1 = left + box.x1;
      const double y0 = kBoardBottom + box.y0, y1 = kBoardBottom + box.y1;
      // Mesh() gives direct access to the object, so the cell can set its own UVs per vertex
      // instead of using a Surface.
      MeshObject& cell = f.Object(CellObjectName(j, i)).Mesh();
      const auto v0 = cell.AddVertex({x1, y0, kCellZ}, uv.s0, uv.t0);
      const auto v1 = cell.AddVertex({x1, y1, kCellZ}, uv.s0, uv.t1);
      const auto v2 = cell.AddVertex({x0, y1, kCellZ}, uv.s1, uv.t1);
      const auto v3 = cell.AddVertex({x0, y0, kCellZ}, uv.s1, uv.t0);
      cell.AddTriangle(v0, v1, v2, f.board_);
      cell.AddTriangle(v0, v2, v3, f.board_);
    }
  }
}

void BuildSigns(Builder& f) {
  ShapeBuilder b = f.Object("signs");
  // Farther off the walls than the machines' signs: they are seen from
  // farther away (a 24-bit depth buffer keeps them in front anywhere in the
  // hall, a 16-bit one only within about 50 units).
  const double wallGap = 0.2;
  AxisQuad(b, Facing::NegZ, kHallZ1 - wallGap, -20, 12, 6, 14, f.Decal(Deco::Banner));
  AxisQuad(b, Facing::NegX, kHallX1 - wallGap, -34, -29.33, 1, 8, f.Decal(Deco::Mascot));
  AxisQuad(b, Facing::NegX, kHallX1 - wallGap, 40, 44.67, 1, 8, f.Decal(Deco::SafetySign));
  AxisQuad(b, Facing::PosX, kHallX0 + wallGap, 5, 9.67, 1, 8, f.Decal(Deco::SafetySign));
  AxisQuad(b, Facing::PosX, kHallX0 + wallGap, 20, 24.67, 1, 8, f.Decal(Deco::Mascot));
  AxisQuad(b, Facing::PosX, kHallX0 + wallGap, 38.5, 43.5, 1, 6, f.Decal(Deco::RecycleSign));
  AxisQuad(b, Facing::PosZ, kHallZ0 + wallGap, -25, -19, 9, 15, f.Decal(Deco::Clock));
  AxisQuad(b, Facing::PosZ, kHallZ0 + wallGap, 27, 33, 9, 15, f.Decal(Deco::Clock));
  AxisQuad(b, Facing::PosZ, kHallZ0 + wallGap, 44, 48.67, 4, 11, f.Decal(Deco::EmployeeSign));
  AxisQuad(b, Facing::PosX, kHallX0 + wallGap, -26, -14, 8, 14, f.Decal(Deco::Menu));
  // One hatch per lane on the +X wall, centred on the lane and 4.8 units wide.
  for (double lz : kLaneZ)
    AxisQuad(b, Facing::NegX, kHallX1 - wallGap, lz - 2.4, lz + 2.4, -4.2, -0.9,
             f.Decal(Deco::Hatch));
  // Daylight through tall windows, clear of the signs and machines.
  for (double z : {2.0, 18.0, 34.0, 50.0, 66.0})
    AxisQuad(b, Facing::PosX, kHallX0 + wallGap, z - 2, z + 2, 9, 17, f.Decal(Deco::Window));
  for (double z : {-38.0, 34.0, 50.0, 66.0})
    AxisQuad(b, Facing::NegX, kHallX1 - wallGap, z - 2, z + 2, 9, 17, f.Decal(Deco::Window));
  for (double x : {-36.0, 24.0, 40.0, 54.0})
    AxisQuad(b, Facing::NegZ, kHallZ1 - wallGap, x - 2, x + 2, 9, 17, f.Decal(Deco::Window));
  // One hatch per delivery belt on the far Z wall, 5.2 units wide.
  for (double dx : kDeliveryX)
    AxisQuad(b, Facing::NegZ, kHallZ1 - wallGap, dx - 2.6, dx + 2.6, -6.9, -3.0,
             f.Decal(Deco::Hatch));
}

void BuildPipes(Builder& f) {
  // Two pipe runs under the ceiling along three walls, on brackets.
  ShapeBuilder b = f.Object("pipes");
  const Surface copper = f.Painted(Paint::Copper), steel = f.Painted(Paint::Steel),
                bracket = f.Painted(Paint::DarkSteel);
  const double off = 0.6, r = 0.32;
  struct Run {
    Vec3 from, to;
  };
  // The lower run at 18.6 is copper and the upper one at 19.5 is steel, picked by the y < 19 test.
  for (double y : {18.6, 19.5}) {
    const Surface& paint = y < 19 ? copper : steel;
    // The runs follow the walls at kHallZ0, kHallX0 and kHallX1, each set 0.6 in from its wall.
    // The wall at kHallZ1 has no pipes.
    const Run runs[] = {{{kHallX0 + off, y, kHallZ0 + off}, {kHallX1 - off, y, kHallZ0 + off}},
                        {{kHallX0 + off, y, kHallZ0 + off}, {kHallX0 + off, y, kHallZ1 - off}},
                        {{kHallX1 - off, y, kHallZ0 + off}, {kHallX1 - off, y, kHallZ1 - off}}};
    // The axis is to minus from, and each pipe uses 8 sides.
    for (const Run& run : runs) b.Cylinder(run.from, run.to - run.from, r, 8, paint, false, false);
  }
  // Brackets stand every 12 units from 6 in. Each reaches 1.0 from the wall, just past the pipe's
  // outer surface at 0.6 + 0.32 = 0.92.
  for (double x = kHallX0 + 6; x < kHallX1; x += 12)
    b.Box({x - 0.15, 18.2, kHallZ0}, {x + 0.15, 19.9, kHallZ0 + off + 0.4}, bracket, 1 | 2 | 4 | 32);
  // The two side walls share bracket positions every 12 units from 8 in.
  for (double z = kHallZ0 + 8; z < kHallZ1; z += 12) {
    b.Box({kHallX0, 18.2, z - 0.15}, {kHallX0 + off + 0.4, 19.9, z + 0.15}, bracket, 2 | 4 | 16 | 32);
    b.Box({kHallX1 - off - 0.4, 18.2, z - 0.15}, {kHallX1, 19.9, z + 0.15}, bracket, 1 | 4 | 16 | 32);
  }
}

void BuildProps(Builder& f) {
  ShapeBuilder b = f.Object("props");
  // Crates and barrels on the lower floor, where the walkway looks down.
  struct Crate {
    double x, z, size, y;
  };
  // A crate at kFloorY + 3.0 rests on a crate 3.0 tall, as at (51.5, 50.2) on the pair beside it.
  const Crate crates[] = {{50, 50, 3.0, kFloorY}, {53.5, 50.5, 3.0, kFloorY},
                          {51.5, 50.2, 2.6, kFloorY + 3.0}, {55, 64, 3.4, kFloorY},
                          {-42, 62, 3.0, kFloorY}, {-42.5, 58.5, 2.8, kFloorY},
                          {-42, 61.8, 2.4, kFloorY + 3.0}, {56, -10, 3.2, kFloorY}};
  for (const Crate& c : crates)
    b.Box({c.x - c.size / 2, c.y, c.z - c.size / 2}, {c.x + c.size / 2, c.y + c.size, c.z + c.size / 2},
          f.Painted(Paint::Wood), 1 | 2 | 8 | 16 | 32);
  struct Barrel {
    double x, z;
    Paint paint;
  };
  const Barrel barrels[] = {{46, 68, Paint::Red}, {49, 69.5, Paint::Blue}, {46.5, 71, Paint::Red},
                            {-41, 48, Paint::Blue}, {57, 24, Paint::Teal}, {57.5, 28, Paint::Red},
                            {44, -42, Paint::Teal}};
  // The body is 3.4 tall with radius 1.2. Two 0.25-tall dark bands at heights 0.6 and 2.6 have
  // radius 1.23, so they stand 0.03 proud and never share the body's surface.
  for (const Barrel& r : barrels) {
    b.Cylinder({r.x, kFloorY, r.z}, {0, 3.4, 0}, 1.2, 10, f.Painted(r.paint), false, true);
    b.Cylinder({r.x, kFloorY + 0.6, r.z}, {0, 0.25, 0}, 1.23, 10, f.Painted(Paint::DarkSteel), false, false);
    b.Cylinder({r.x, kFloorY + 2.6, r.z}, {0, 0.25, 0}, 1.23, 10, f.Painted(Paint::DarkSteel), false, false);
  }
}

}  // namespace
}  // namespace factory

// Every builder adds to the same Builder. Objects with a shared name merge, and the order of the
// calls sets the order of new objects in the model.
Model BuildFactoryModel() {
  Builder f;
  BuildHall(f);
  BuildWalkway(f);
  BuildMainBelt(f);
  BuildLanes(f);
  BuildOven(f);
  BuildDeliveryBelts(f);
  BuildDispensers(f);
  BuildRecycler(f);
  BuildBreadHopper(f);
  BuildIngredientTanks(f);
  BuildBoards(f);
  BuildLamps(f);
  BuildSigns(f);
  BuildPipes(f);
  BuildProps(f);
  return std::move(f.Result());
}

}  // namespace pp::databuilder
