// The models as the builder makes them, before they are written: the names,
// cells, belts and stack heights the game relies on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "pp/databuilder/belt_path.h"
#include "pp/databuilder/burger_model.h"
#include "pp/databuilder/factory_model.h"
#include "pp/databuilder/factory_parts.h"
#include "pp/world/hall_plan.h"
#include "pp/world/view_tilt.h"
#include "pp/databuilder/textures.h"

namespace pp::databuilder {
namespace {

const Model& Factory() {
  static const Model model = BuildFactoryModel();
  return model;
}

const Model& Burger() {
  static const Model model = BuildBurgerModel();
  return model;
}

struct Bounds {
  Vec3 min{1e30, 1e30, 1e30}, max{-1e30, -1e30, -1e30};
};

Bounds BoundsOf(const MeshObject& o) {
  Bounds b;
  for (const Vertex& v : o.vertices) {
    b.min = {std::min(b.min.x, v.position.x), std::min(b.min.y, v.position.y),
             std::min(b.min.z, v.position.z)};
    b.max = {std::max(b.max.x, v.position.x), std::max(b.max.y, v.position.y),
             std::max(b.max.z, v.position.z)};
  }
  return b;
}

TEST(FactoryModel, HasEverySubObjectAndMaterialTheGameLooksUp) {
  const Model& m = Factory();
  std::vector<std::string> names(std::begin(kBeltObjectNames), std::end(kBeltObjectNames));
  names.push_back("O.oven_in");
  names.push_back("O.recycler");
  for (int j = 0; j < 7; ++j)
    for (int i = 0; i < 3; ++i) names.push_back(CellObjectName(j, i));
  for (const std::string& name : names) {
    const MeshObject* o = m.Find(name);
    ASSERT_NE(o, nullptr) << name;
    EXPECT_FALSE(o->faces.empty()) << name;
  }
  for (const char* material :
       {"M.lamp", "M.conveyor_belt", "M.oven_inside", "M.sensor", "M.board"})
    EXPECT_GE(m.MaterialIndex(material), 0) << material;
  EXPECT_EQ(m.materials[m.MaterialIndex("M.board")].texture, "BOARD.BMP");
  // Anything else stays in the static factory: no other name may start
  // with "O." (the game would leave a stray sub-object behind).
  for (const MeshObject& o : m.objects) {
    if (o.name.rfind("O.", 0) == 0) {
      EXPECT_NE(std::find(names.begin(), names.end(), o.name), names.end()) << o.name;
    }
  }
}

TEST(FactoryModel, MaterialsTheGameAnimatesUseTheirColorNotATexture) {
  // The oven's red and the sensor lamp's grey are material colours the game
  // changes; a texture in decal mode would hide them.
  const Model& m = Factory();
  for (const char* name : {"M.oven_inside", "M.sensor", "M.lamp"})
    EXPECT_TRUE(m.materials[m.MaterialIndex(name)].texture.empty()) << name;
  const Material& sensor = m.materials[m.MaterialIndex("M.sensor")];
  EXPECT_NEAR(sensor.diffuse.r * 255, 0x22, 0.5);  // idle: 0x222222
  // Every face of the oven's inside and of the belts uses its material.
  auto only = [&m](const char* object, const char* material) {
    for (const Face& f : m.Find(object)->faces) EXPECT_EQ(f.material, m.MaterialIndex(material));
  };
  only("O.oven_in", "M.oven_inside");
  for (const char* belt : kBeltObjectNames) only(belt, "M.conveyor_belt");
}

TEST(FactoryModel, CellsAreQuadsOfFourVerticesWithIconCornersInOrder) {
  const Model& m = Factory();
  for (int j = 0; j < 7; ++j) {
    for (int i = 0; i < 3; ++i) {
      const MeshObject& cell = *m.Find(CellObjectName(j, i));
      ASSERT_EQ(cell.vertices.size(), 4u) << cell.name;
      ASSERT_EQ(cell.faces.size(), 2u);
      // (0 1 2) (0 2 3): vertex order survives loaders that number vertices
      // by first use.
      EXPECT_EQ(cell.faces[0].a, 0u);
      EXPECT_EQ(cell.faces[0].b, 1u);
      EXPECT_EQ(cell.faces[0].c, 2u);
      EXPECT_EQ(cell.faces[1].a, 0u);
      EXPECT_EQ(cell.faces[1].b, 2u);
      EXPECT_EQ(cell.faces[1].c, 3u);
      const auto& v = cell.vertices;
      const UvRect icon = IconRect(CellOwnIcon(j, i));
      EXPECT_DOUBLE_EQ(v[0].s, icon.s0);  // corner 0: min s, min t
      EXPECT_DOUBLE_EQ(v[0].t, icon.t0);
      EXPECT_DOUBLE_EQ(v[1].s, icon.s0);  // corner 1: min s, max t
      EXPECT_DOUBLE_EQ(v[1].t, icon.t1);
      EXPECT_DOUBLE_EQ(v[2].s, icon.s1);  // corner 2: max s, max t
      EXPECT_DOUBLE_EQ(v[2].t, icon.t1);
      EXPECT_DOUBLE_EQ(v[3].s, icon.s1);  // corner 3: max s, min t
      EXPECT_DOUBLE_EQ(v[3].t, icon.t0);
      // Facing the walkway (+Z), on the back wall, one board per i.
      const Vec3 n = Cross(v[1].position - v[0].position, v[2].position - v[0].position);
      EXPECT_GT(n.z, 0) << cell.name;
      for (const Vertex& p : v) {
        EXPECT_GE(p.position.x, BoardLeft(i));
        EXPECT_LE(p.position.x, BoardLeft(i) + kBoardWidth);
      }
    }
  }
}

TEST(FactoryModel, CellsCaptureTheIconTableInOrder) {
  // The game captures icon k from the k-th cell of this list, skipping
  // (2, 1) and (2, 2).
  const int order[19][2] = {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}, {2, 0},
                            {3, 0}, {3, 1}, {3, 2}, {4, 0}, {4, 1}, {4, 2}, {5, 0},
                            {5, 1}, {5, 2}, {6, 0}, {6, 1}, {6, 2}};
  std::set<std::pair<double, double>> seen;
  for (int k = 0; k < 19; ++k) {
    const MeshObject& cell = *Factory().Find(CellObjectName(order[k][0], order[k][1]));
    const UvRect icon = IconRect(k);
    EXPECT_DOUBLE_EQ(cell.vertices[0].s, icon.s0) << "icon " << k;
    EXPECT_DOUBLE_EQ(cell.vertices[0].t, icon.t0) << "icon " << k;
    EXPECT_TRUE(seen.insert({icon.s0, icon.t0}).second) << "icon " << k << " shares an area";
  }
  EXPECT_EQ(CellOwnIcon(2, 1), kIconBlank);
  EXPECT_EQ(CellOwnIcon(2, 2), kIconBlank);
}

TEST(FactoryModel, BeltTexturesRunInTheBurgersDirection) {
  // The game scrolls the belt texture by lowering its offset's x, which
  // moves the pattern toward growing s; s must grow along the route.
  std::vector<Vec3> route;
  const BeltCurve spline;
  for (double u = 0; u <= 44; u += 0.02) route.push_back(spline.At(u));
  auto along = [&route](Vec3 p) {
    size_t best = 0;
    for (size_t k = 1; k < route.size(); ++k)
      if (Length(route[k] - p) < Length(route[best] - p)) best = k;
    return static_cast<double>(best);
  };
  for (const char* name : kBeltObjectNames) {
    const MeshObject& belt = *Factory().Find(name);
    int checked = 0;
    for (const Face& f : belt.faces) {
      const Vertex& a = belt.vertices[f.a];
      for (std::uint32_t other : {f.b, f.c}) {
        const Vertex& b = belt.vertices[other];
        const double du = along(b.position) - along(a.position);
        if (std::fabs(du) < 5) continue;  // across the belt
        EXPECT_GT((b.s - a.s) * du, 0) << name;
        ++checked;
      }
    }
    EXPECT_GT(checked, 0) << name;
  }
}

TEST(FactoryModel, EveryTreadFacesUp) {
  // The treads of the main belt, the lanes and the delivery belts are lit
  // from above: a face wound downward gets no light and shows black once
  // textures are off.
  const Model& m = Factory();
  const int belt = m.MaterialIndex("M.conveyor_belt");
  int treads = 0;
  for (const MeshObject& o : m.objects) {
    for (const Face& f : o.faces) {
      if (f.material != belt) continue;
      const Vec3 a = o.vertices[f.a].position, b = o.vertices[f.b].position,
                 c = o.vertices[f.c].position;
      EXPECT_GT(Normalize(Cross(b - a, c - a)).y, 0.5) << o.name << " near " << a.x << ", " << a.z;
      ++treads;
    }
  }
  EXPECT_GT(treads, 100);
}

TEST(FactoryModel, MachinesStandWhereTheRulesPutThem) {
  const Model& m = Factory();
  // The oven's inside covers the back run where X > 0 and Z < -35.
  const Bounds oven = BoundsOf(*m.Find("O.oven_in"));
  EXPECT_LE(oven.min.x, 0);
  EXPECT_GE(oven.max.x, 37.5);
  EXPECT_GE(oven.max.z, -35.5);
  EXPECT_LE(oven.min.z, -39.9);
  // The recycler is modelled around the origin, its drum along Z.
  const Bounds drum = BoundsOf(*m.Find("O.recycler"));
  EXPECT_NEAR((drum.min.x + drum.max.x) / 2, 0, 0.01);
  EXPECT_NEAR((drum.min.y + drum.max.y) / 2, 0, 0.01);
  EXPECT_NEAR((drum.min.z + drum.max.z) / 2, 0, 0.01);
  // The main belt's tread passes every node at the node's height.
  std::vector<Vec3> tread;
  for (const char* name : kBeltObjectNames)
    for (const Vertex& v : m.Find(name)->vertices) tread.push_back(v.position);
  for (const Vec3& node : BeltPathNodes()) {
    double nearest = 1e30;
    for (const Vec3& p : tread) nearest = std::min(nearest, Length(p - node));
    EXPECT_LT(nearest, factory::kBeltHalfWidth + 0.01) << node.x << " " << node.z;
  }
}

TEST(FactoryModel, StaysWellInsideTheTriangleBudget) {
  // The whole factory must draw at 60 FPS on a software renderer.
  EXPECT_LT(Factory().TriangleCount(), 20000u);
  for (const MeshObject& o : Factory().objects) EXPECT_LE(o.vertices.size(), 65535u) << o.name;
}

TEST(BurgerModel, PartsAreNamedCentredAndStackWithoutIntersecting) {
  const Model& m = Burger();
  for (const char* name : kBurgerPartNames) ASSERT_NE(m.Find(name), nullptr) << name;
  for (const char* material : {"M.ketchup", "M.mustard"}) EXPECT_GE(m.MaterialIndex(material), 0);
  int unnamed = 0;
  for (const MeshObject& o : m.objects) {
    const Bounds b = BoundsOf(o);
    EXPECT_NEAR(b.min.x + b.max.x, 0, 0.2) << o.name;  // centred on the axis
    EXPECT_NEAR(b.min.z + b.max.z, 0, 0.2) << o.name;
    if (o.name.rfind("O.", 0) != 0) {
      ++unnamed;
      EXPECT_NEAR(b.min.y, 0, 1e-9);  // the bun stands on the burger's origin
      EXPECT_LE(b.max.y, kBunTop + 1e-9);
    }
  }
  EXPECT_EQ(unnamed, 1);  // only the bottom bun stays in BreadMatrix
  for (const char* meat : {"O.meat0", "O.meat1", "O.meat2"}) {
    const Bounds b = BoundsOf(*m.Find(meat));
    EXPECT_GE(b.min.y, kBunTop - 1e-9);
    EXPECT_LE(b.max.y, 1.45);  // below the first ingredient (c = 2)
  }
  for (const char* sauce : {"O.ketchup", "O.mustard"}) {
    const Bounds b = BoundsOf(*m.Find(sauce));
    EXPECT_GE(b.min.y, kBunTop);
    EXPECT_LE(b.max.y, 1.45);
  }
  // An ingredient at 0.85 + 0.3 c and a top bread at 1.2 + 0.3 c.
  for (const char* part : {"O.tomato", "O.lettuce", "O.cheese", "O.onion"}) {
    const Bounds b = BoundsOf(*m.Find(part));
    EXPECT_GE(b.min.y, 0) << part;
    EXPECT_LE(b.max.y, 0.3) << part;
  }
  const Bounds top = BoundsOf(*m.Find("O.topbread"));
  for (int c = 2; c < 8; ++c) {
    const double below = c == 2 ? 1.42 : 0.85 + 0.3 * (c - 1) + 0.3;  // what lies beneath
    EXPECT_GE(1.2 + 0.3 * c + top.min.y, below - 1e-9) << c;
  }
  // The sauces lie side by side, never in each other.
  const Bounds ketchup = BoundsOf(*m.Find("O.ketchup"));
  double mustardInner = 1e30;
  for (const Vertex& v : m.Find("O.mustard")->vertices)
    mustardInner = std::min(mustardInner, std::hypot(v.position.x, v.position.z));
  EXPECT_LT(ketchup.max.x, mustardInner);
}

TEST(BurgerModel, PartsTumblingOnTheLanesStayAboveTheTread) {
  // On a lane an ingredient turns and pitches about its own origin, held at
  // the lane's height: no vertex may reach farther than the tread lies
  // below it, or the part dips through the tread while it spins.
  const double clearance = world::kFeedLaneY - factory::kLaneTopY;
  for (const char* part : {"O.tomato", "O.lettuce", "O.cheese", "O.onion", "O.topbread"}) {
    double farthest = 0;
    for (const Vertex& v : Burger().Find(part)->vertices)
      farthest = std::max(farthest, Length(v.position));
    EXPECT_LT(farthest, clearance - 0.04) << part;
    EXPECT_GT(farthest, 1.1) << part << " still covers the meat";
  }
}

// ---- The dispensers from the player's eye ------------------------------------

// The player's view pitch near the walls, by the rules of play: degrees
// (negative looks down) at eye X, Z facing heading H (0 faces -Z, 90 faces
// -X, 180 faces +Z), within the view's limit.
double ViewPitch(double x, double z, double h) {
  return -std::min(world::ViewTiltTowardBelts(x, z, h), double{world::kViewPitchLimit});
}

Vec3 ViewDirection(double heading, double pitch) {
  const double h = heading * kPi / 180, p = pitch * kPi / 180;
  return {-std::sin(h) * std::cos(p), std::sin(p), -std::cos(h) * std::cos(p)};
}

struct Pose {
  Vec3 eye;
  double heading;
};

const Vec3 kDispenserPoints[2] = {{world::kKetchupDispenser.x, world::kKetchupDispenser.y, world::kKetchupDispenser.z},
                                  {world::kMustardDispenser.x, world::kMustardDispenser.y, world::kMustardDispenser.z}};

int NearerDispenser(Vec3 eye) {
  return Length(eye - kDispenserPoints[0]) < Length(eye - kDispenserPoints[1]) ? 0 : 1;
}

// The rules' test for using a dispenser: near the front-left corner and
// the nearer dispenser within about 37 degrees of the view.
bool AtTheDispenser(const Pose& pose) {
  const Vec3 p = kDispenserPoints[NearerDispenser(pose.eye)];
  const Vec3 view = ViewDirection(pose.heading, ViewPitch(pose.eye.x, pose.eye.z, pose.heading));
  return pose.eye.z > 32 && pose.eye.x < -24 && Dot(Normalize(pose.eye - p), view) < -0.8;
}

// Where a point lands in the frame: -1 .. 1 across and up. The game's lens
// shows 45 degrees vertically on a 4:3 frame at every size.
std::pair<double, double> InFrame(const Pose& pose, Vec3 point) {
  const Vec3 forward = ViewDirection(pose.heading, ViewPitch(pose.eye.x, pose.eye.z, pose.heading));
  const Vec3 right = Normalize(Cross(forward, {0, 1, 0}));
  const Vec3 up = Cross(right, forward);
  const Vec3 d = point - pose.eye;
  const double depth = Dot(d, forward);
  const double tanHalf = std::tan(22.5 * kPi / 180);
  if (depth <= 0) return {1e9, 1e9};
  return {Dot(d, right) / depth / (tanHalf * 4.0 / 3.0), Dot(d, up) / depth / tanHalf};
}

// The corners of dispenser k's head and label.
std::vector<Vec3> HeadAndLabel(int k) {
  const factory::DispenserHeadBox& h = factory::kDispenserHead;
  const double x = factory::kDispenserX[k];
  std::vector<Vec3> corners;
  for (double dx : {-h.halfWidth, h.halfWidth})
    for (double y : {h.bottom, h.top})
      for (double z : {h.front, h.back}) corners.push_back({x + dx, y, z});
  for (double dx : {-h.labelHalfWidth, h.labelHalfWidth})
    for (double y : {h.labelBottom, h.labelTop})
      corners.push_back({x + dx, y, h.front - factory::kDecalGap});
  return corners;
}

// The farthest any corner of the given dispensers lies out from the frame's
// middle over the poses (at most 1: all in view); fails on an empty list.
double FarthestInFrame(const std::vector<Pose>& poses, bool both) {
  double farthest = 0;
  for (const Pose& pose : poses)
    for (int k = 0; k < 2; ++k) {
      if (!both && k != NearerDispenser(pose.eye)) continue;
      for (const Vec3& corner : HeadAndLabel(k)) {
        const auto [across, up] = InFrame(pose, corner);
        farthest = std::max({farthest, std::fabs(across), std::fabs(up)});
      }
    }
  return poses.empty() ? 1e9 : farthest;
}

TEST(FactoryModel, DispenserHeadsAndLabelsAreWhereTheBuilderSays) {
  const MeshObject& dispenser = *Factory().Find("dispenser");
  for (int k = 0; k < 2; ++k)
    for (const Vec3& corner : HeadAndLabel(k)) {
      double nearest = 1e30;
      for (const Vertex& v : dispenser.vertices) nearest = std::min(nearest, Length(v.position - corner));
      EXPECT_LT(nearest, 1e-6) << k << ": " << corner.x << ", " << corner.y << ", " << corner.z;
    }
}

TEST(FactoryModel, DispenserHeadsAndLabelsStayInViewWhereTheyAreUsed) {
  // The player aims at the nearer dispenser: with the heading within 5
  // degrees of it, anywhere from just past Z 32 to the front wall, over
  // the whole head bob, the view tilt looks up to 45 degrees down, and the
  // head and its label must stay whole in the frame.
  std::vector<Pose> aiming;
  for (double x = -30; x < -24; x += 0.25)
    for (double z : {32.01, 33.0, 34.0, 35.0})
      for (double y : {1.5, 2.0, 2.5}) {
        const Vec3 eye{x, y, z};
        const Vec3 to = kDispenserPoints[NearerDispenser(eye)] - eye;
        const double straight = std::atan2(-to.x, -to.z) * 180 / kPi + 360;
        for (double turn : {-5.0, -2.5, 0.0, 2.5, 5.0}) {
          const Pose pose{eye, std::fmod(straight + turn, 360.0)};
          if (AtTheDispenser(pose)) aiming.push_back(pose);
        }
      }
  EXPECT_GT(aiming.size(), 1000u);
  EXPECT_LE(FarthestInFrame(aiming, false), 1.0);
  // Standing between the two and facing them, both heads and labels show.
  std::vector<Pose> between;
  for (double z : {32.01, 33.0, 34.0, 35.0})
    for (double y : {1.5, 2.0, 2.5}) {
      const Pose pose{{(factory::kDispenserX[0] + factory::kDispenserX[1]) / 2, y, z}, 180};
      if (AtTheDispenser(pose)) between.push_back(pose);
    }
  EXPECT_EQ(between.size(), 12u);
  EXPECT_LE(FarthestInFrame(between, true), 1.0);
}

}  // namespace
}  // namespace pp::databuilder
