#include "pp/databuilder/burger_model.h"

#include <cmath>
#include <functional>
#include <iterator>
#include <string>

#include "pp/databuilder/shapes.h"
#include "pp/databuilder/textures.h"

namespace pp::databuilder {

namespace {

constexpr int kSegments = 16;

// A point of a part's profile: radius, height, and its place rho along the
// food disc of the part's picture (0 at the top pole, 1 at the bottom).
struct ProfilePoint {
  double r, y, rho;
};

// Variation of a part's outline around its axis: radius factor and height
// offset at angle fraction f (0..1) for a ring of relative radius k (0..1).
struct Outline {
  std::function<double(double f)> radius = [](double) { return 1.0; };
  std::function<double(double f, double k)> lift = [](double, double) { return 0.0; };
};

// Surface of revolution around the Y axis with the disc mapping of
// FoodDisc: profile bottom to top (or a closed loop counter-clockwise in
// the (r, y) plane), one smoothing group.
void FoodLathe(MeshObject& mesh, const std::vector<ProfilePoint>& profile, int material,
               const UvDisc& disc, const Outline& outline = {}, std::uint32_t smoothing = 1) {
  double maxR = 0;
  for (const ProfilePoint& p : profile) maxR = std::max(maxR, p.r);
  std::vector<std::vector<std::uint32_t>> rings;
  for (const ProfilePoint& p : profile) {
    std::vector<std::uint32_t> ring;
    for (int i = 0; i <= kSegments; ++i) {
      const double f = static_cast<double>(i) / kSegments;
      const double a = 2 * kPi * f;
      const double r = p.r * outline.radius(f);
      const double y = p.y + outline.lift(f, maxR > 0 ? p.r / maxR : 0);
      const double s = disc.s + disc.rs * p.rho * std::cos(a);
      const double t = disc.t + disc.rt * p.rho * std::sin(a);
      ring.push_back(mesh.AddVertex({r * std::cos(a), y, -r * std::sin(a)}, s, t));
    }
    rings.push_back(ring);
  }
  for (size_t k = 0; k + 1 < rings.size(); ++k)
    for (int i = 0; i < kSegments; ++i) {
      const auto a = rings[k][i], b = rings[k][i + 1], c = rings[k + 1][i + 1], d = rings[k + 1][i];
      if (profile[k].r > 1e-9) mesh.AddTriangle(a, b, c, material, smoothing);
      if (profile[k + 1].r > 1e-9) mesh.AddTriangle(a, c, d, material, smoothing);
    }
}

// One material per part, all on the two food pictures: with textures off
// each part still shows its own colour.
struct Materials {
  int food[static_cast<int>(Food::Count)];
  int ketchup, mustard;
  int Of(Food f) const { return food[static_cast<int>(f)]; }
};

Materials AddMaterials(Model& model) {
  auto add = [&model](const std::string& name, Color3 diffuse, const char* texture) {
    Material m;
    m.name = name;
    m.diffuse = diffuse;
    m.ambient = {diffuse.r * 0.4f, diffuse.g * 0.4f, diffuse.b * 0.4f};
    m.specular = {kFoodSpecular, kFoodSpecular, kFoodSpecular};
    m.shininess = 0.3f;
    m.texture = texture;
    model.materials.push_back(m);
    return static_cast<int>(model.materials.size() - 1);
  };
  static const char* const kNames[] = {"M.bun", "M.bun", "M.meat0", "M.meat1", "M.meat2",
                                       "M.tomato", "M.lettuce", "M.onion", "M.cheese"};
  static_assert(std::size(kNames) == static_cast<std::size_t>(Food::Count));
  Materials m;
  for (int f = 0; f < static_cast<int>(Food::Count); ++f) {
    const Food food = static_cast<Food>(f);
    const int existing = model.MaterialIndex(kNames[f]);
    const Rgb c = FoodColor(food);
    m.food[f] = existing >= 0 ? existing : add(kNames[f], {c.r, c.g, c.b}, FoodPicture(food));
  }
  m.ketchup = add("M.ketchup", {0.85f, 0.08f, 0.05f}, "");
  m.mustard = add("M.mustard", {0.95f, 0.75f, 0.08f}, "");
  return m;
}

MeshObject& NewObject(Model& model, const char* name) {
  model.objects.push_back({name, {}, {}});
  return model.objects.back();
}

void BottomBun(Model& model, const Materials& m) {
  // Golden crust underneath and around, the cut crumb on top.
  const double top = kBunTop;
  FoodLathe(NewObject(model, "bun"),
            {{0, 0, 1.0}, {1.05, 0, 0.84}, {1.24, 0.06, 0.8}, {1.31, 0.25, 0.72},
             {1.3, 0.55, 0.62}, {1.25, 0.76, 0.54}, {1.15, top, 0.48}, {0.6, top, 0.25},
             {0, top, 0.0}},
            m.Of(Food::BottomBun), FoodDisc(Food::BottomBun));
}

void Meat(Model& model, const Materials& m, int kind) {
  const char* names[3] = {"O.meat0", "O.meat1", "O.meat2"};
  const Food foods[3] = {Food::Meat0, Food::Meat1, Food::Meat2};
  const double y0 = kBunTop, y1 = kMeatTop;
  // Three silhouettes: the raw patty plump and smooth, the grilled one
  // flatter with a ragged edge, the crumbed chicken wider and rounded.
  Outline outline;
  double r = 1.36, crown = 0.0;
  if (kind == 1) {
    outline.radius = [](double f) { return 1.0 + 0.045 * std::sin(f * 2 * kPi * 7) + 0.03 * std::sin(f * 2 * kPi * 3); };
    r = 1.4;
  } else if (kind == 2) {
    outline.radius = [](double f) { return 1.0 + 0.06 * std::cos(f * 2 * kPi * 2); };
    r = 1.42;
    crown = 0.04;
  }
  FoodLathe(NewObject(model, names[kind]),
            {{0, y0, 1.0}, {r * 0.85, y0, 0.84}, {r, y0 + 0.06, 0.78}, {r * 1.01, (y0 + y1) / 2, 0.65},
             {r, y1 - 0.06, 0.53}, {r * 0.88, y1, 0.47}, {0, y1 + crown, 0.0}},
            m.Of(foods[kind]), FoodDisc(foods[kind]), outline);
}

void Sauce(Model& model, int material, const char* name, bool ring) {
  // Ketchup a splat in the middle, mustard a wavy ring around it, so both
  // fit on the meat side by side.
  MeshObject& mesh = NewObject(model, name);
  const double y0 = kMeatTop - 0.01, y1 = kSauceTop;
  const UvDisc none{0.5, 0.5, 0, 0};
  if (!ring) {
    Outline splat;
    splat.radius = [](double f) { return 1.0 + 0.28 * std::sin(f * 2 * kPi * 5); };
    FoodLathe(mesh, {{0, y0, 0}, {0.6, y0, 0}, {0.62, y0 + 0.07, 0}, {0.5, y1, 0}, {0, y1, 0}},
              material, none, splat);
  } else {
    Outline wave;
    wave.radius = [](double f) { return 1.0 + 0.1 * std::sin(f * 2 * kPi * 8); };
    FoodLathe(mesh, {{0.78, y0, 0}, {1.06, y0, 0}, {1.08, y1 - 0.04, 0}, {1.0, y1, 0},
                     {0.84, y1, 0}, {0.76, y1 - 0.04, 0}, {0.78, y0, 0}},
              material, none, wave);
  }
}

void Tomato(Model& model, const Materials& m) {
  const double h = 0.24;
  FoodLathe(NewObject(model, "O.tomato"),
            {{0, 0.02, 1.0}, {1.02, 0.02, 0.82}, {1.12, 0.06, 0.78}, {1.15, h / 2 + 0.02, 0.65},
             {1.12, h - 0.02, 0.53}, {1.02, h, 0.5}, {0, h, 0.0}},
            m.Of(Food::Tomato), FoodDisc(Food::Tomato));
}

void Lettuce(Model& model, const Materials& m) {
  // A ruffled leaf: a thin disc whose rim waves up and down and in and out,
  // narrow enough to tumble on its lane without reaching the tread.
  Outline ruffle;
  ruffle.radius = [](double f) { return 1.0 + 0.07 * std::sin(f * 2 * kPi * 9); };
  ruffle.lift = [](double f, double k) { return 0.09 * k * k * std::sin(f * 2 * kPi * 7 + 0.5); };
  const double y = 0.12;
  FoodLathe(NewObject(model, "O.lettuce"),
            {{0, y - 0.03, 0.0}, {0.55, y - 0.03, 0.5}, {1.16, y - 0.03, 1.0}, {1.18, y, 1.0},
             {1.16, y + 0.03, 1.0}, {0.55, y + 0.05, 0.5}, {0, y + 0.06, 0.0}},
            m.Of(Food::Lettuce), FoodDisc(Food::Lettuce), ruffle);
}

void Onion(Model& model, const Materials& m) {
  MeshObject& mesh = NewObject(model, "O.onion");
  const UvDisc disc = FoodDisc(Food::Onion);
  const double outer = 1.2;
  // Two rings, each a closed loop in (r, y); rho maps them from above.
  auto ring = [&](double r0, double r1, double y0, double y1) {
    FoodLathe(mesh,
              {{r0, y0, r0 / outer}, {r1, y0, r1 / outer}, {r1, y1, r1 / outer},
               {r0, y1, r0 / outer}, {r0, y0, r0 / outer}},
              m.Of(Food::Onion), disc, {}, 0);
  };
  ring(0.48, 0.72, 0.02, 0.16);
  ring(0.86, 1.2, 0.1, 0.24);
}

void Cheese(Model& model, const Materials& m) {
  // A square slice over the bun, its corners drooping; small enough that
  // its corners clear the lane's tread while it tumbles.
  MeshObject& mesh = NewObject(model, "O.cheese");
  const UvDisc disc = FoodDisc(Food::Cheese);
  const int cheese = m.Of(Food::Cheese);
  const int n = 6;
  const double half = 0.9, thick = 0.08, top = 0.25, flat = 0.75;
  // The corners sag toward the bottom of the slice's own layer, never below.
  const double corner = std::hypot(half, half) - flat;
  auto droop = [&](double x, double z) {
    const double d = std::max(0.0, std::hypot(x, z) - flat);
    return top - (top - thick - 0.005) * (d * d) / (corner * corner);
  };
  std::vector<std::uint32_t> upper, lower;
  for (int j = 0; j <= n; ++j)
    for (int i = 0; i <= n; ++i) {
      const double x = -half + 2 * half * i / n, z = -half + 2 * half * j / n;
      const double s = disc.s + disc.rs * x / (half * 1.45), t = disc.t - disc.rt * z / (half * 1.45);
      upper.push_back(mesh.AddVertex({x, droop(x, z), z}, s, t));
      lower.push_back(mesh.AddVertex({x, droop(x, z) - thick, z}, s, t));
    }
  auto at = [n](int i, int j) { return j * (n + 1) + i; };
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) {
      const int a = at(i, j), b = at(i + 1, j), c = at(i + 1, j + 1), d = at(i, j + 1);
      // Top seen from +Y: x right, z toward the viewer, so (a, d, c) turns
      // counter-clockwise.
      mesh.AddTriangle(upper[a], upper[d], upper[c], cheese, 1);
      mesh.AddTriangle(upper[a], upper[c], upper[b], cheese, 1);
      mesh.AddTriangle(lower[a], lower[c], lower[d], cheese, 2);
      mesh.AddTriangle(lower[a], lower[b], lower[c], cheese, 2);
    }
  // Edges.
  auto edge = [&](int i0, int j0, int i1, int j1) {
    const int a = at(i0, j0), b = at(i1, j1);
    mesh.AddTriangle(upper[a], upper[b], lower[b], cheese, 4);
    mesh.AddTriangle(upper[a], lower[b], lower[a], cheese, 4);
  };
  for (int k = 0; k < n; ++k) {
    edge(k, 0, k + 1, 0);
    edge(n, k, n, k + 1);
    edge(k + 1, n, k, n);
    edge(0, k + 1, 0, k);
  }
}

void TopBread(Model& model, const Materials& m) {
  FoodLathe(NewObject(model, "O.topbread"),
            {{0, kTopBreadBottom, 1.0}, {1.08, kTopBreadBottom, 0.84}, {1.22, kTopBreadBottom + 0.08, 0.8},
             {1.29, -0.12, 0.72}, {1.28, 0.08, 0.62}, {1.2, 0.3, 0.5}, {1.0, 0.5, 0.38},
             {0.7, 0.65, 0.26}, {0.36, 0.73, 0.13}, {0, kTopBreadTop, 0.0}},
            m.Of(Food::TopBun), FoodDisc(Food::TopBun));
}

}  // namespace

Model BuildBurgerModel() {
  Model model;
  const Materials m = AddMaterials(model);
  BottomBun(model, m);
  for (int kind = 0; kind < 3; ++kind) Meat(model, m, kind);
  Tomato(model, m);
  Lettuce(model, m);
  Cheese(model, m);
  Onion(model, m);
  TopBread(model, m);
  Sauce(model, m.ketchup, "O.ketchup", false);
  Sauce(model, m.mustard, "O.mustard", true);
  return model;
}

}  // namespace pp::databuilder
