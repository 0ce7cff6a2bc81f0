/*
 * Computes a 64-bit fingerprint of a kitchen's observable state. StateHash feeds five parts into
 * one FNV-1a accumulator, in a fixed order: the state machine, the play data, the scene-wide
 * navigator, material and board data, the object tree, and the random engine's state. Objects held
 * by pointer are hashed by their number in a depth-first walk of the tree (TreeIndex). Every
 * variable-length sequence is preceded by its count. Adding, removing or reordering any field
 * changes every fingerprint.
 */
#include "pp/frame/state_hash.h"

#include <bit>
#include <sstream>
#include <string_view>
#include <unordered_map>

#include "pp/engine/inertia.h"
#include "pp/engine/path_movement.h"

namespace pp::frame {
namespace {

class Fnv1a {
 public:
  void Bytes(const void* data, std::size_t size) {
    const auto* byte = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
      // XOR before the multiply is what makes this the 1a variant. The multiply wraps modulo 2^64.
      value_ ^= byte[i];
      value_ *= 0x100000001b3ull;
    }
  }
  // Integers are fed as their eight raw bytes in host byte order. A negative Int goes in as its
  // two's-complement pattern, so -1 feeds eight 0xFF bytes.
  void U64(std::uint64_t v) { Bytes(&v, sizeof v); }
  void Int(long long v) { U64(static_cast<std::uint64_t>(v)); }
  void Bool(bool v) { Int(v ? 1 : 0); }
  // Floats go in by bit pattern, so 0.0f and -0.0f hash differently.
  void Float(float v) { U64(std::bit_cast<std::uint32_t>(v)); }
  void Double(double v) { U64(std::bit_cast<std::uint64_t>(v)); }
  // Length first, so that "ab"+"c" and "a"+"bc" differ.
  void Text(std::string_view s) {
    // A string's length is written as a 64-bit count ahead of its bytes.
    U64(s.size());
    Bytes(s.data(), s.size());
  }
  void Vec(const glm::vec3& v) {
    Float(v.x);
    Float(v.y);
    Float(v.z);
  }
  void Color(const engine::Color& c) {
    Float(c.r);
    Float(c.g);
    Float(c.b);
    Float(c.a);
  }
  std::uint64_t Value() const { return value_; }

 private:
  std::uint64_t value_ = 0xcbf29ce484222325ull;
};

// Objects are referred to by their place in a walk of the tree, so the
// fingerprint never depends on where the allocator put them.
class TreeIndex {
 public:
  // The root gets 0, then descendants are numbered in depth-first pre-order.
  explicit TreeIndex(const engine::SceneObject& root) { Number(root); }
  long long Of(const engine::SceneObject* object) const {
    // -1 for null and -2 for a pointer outside the tree keep those two cases apart from each other
    // and from any real index.
    if (object == nullptr) return -1;
    const auto found = index_.find(object);
    return found == index_.end() ? -2 : found->second;
  }

 private:
  void Number(const engine::SceneObject& object) {
    // The size before insertion gives consecutive numbers. emplace does not overwrite, so an
    // object reached twice keeps its first number.
    index_.emplace(&object, static_cast<long long>(index_.size()));
    for (int i = 0; i < object.Count(); ++i) Number(object.Children(i));
  }
  std::unordered_map<const engine::SceneObject*, long long> index_;
};

void HashMaterial(Fnv1a& h, const engine::Material& m) {
  for (const engine::FaceProperties* face : {&m.FrontProperties, &m.BackProperties}) {
    h.Color(face->Ambient);
    h.Color(face->Diffuse);
    h.Color(face->Specular);
    h.Color(face->Emission);
    h.Float(face->Shininess);
  }
  h.Int(static_cast<int>(m.Blending));
  h.Bool(m.Texture.Enabled);
  // Only whether an image exists is hashed, not its pixels.
  h.Bool(m.Texture.Image != nullptr);
}

void HashPathNode(Fnv1a& h, const engine::PathNode& node) {
  h.Vec(node.Position);
  h.Vec(node.Scale);
  h.Float(node.PitchAngle);
  h.Float(node.TurnAngle);
  h.Float(node.RollAngle);
  h.Vec(node.Direction);
  h.Vec(node.Up);
  h.Double(node.Speed);
}

// The travel inside a path (its clock and spline) is private to the
// movement; the object's frame, which the travel sets, stands in for it.
void HashMovement(Fnv1a& h, const engine::Movement* movement) {
  // The presence flag comes first, so a missing movement and an empty one differ.
  h.Bool(movement != nullptr);
  if (movement == nullptr) return;
  h.Int(movement->ActivePathIndex());
  h.Bool(movement->InterpolateDirectionUp);
  h.Int(movement->PathCount());
  for (int p = 0; p < movement->PathCount(); ++p) {
    const engine::MovementPath& path = movement->Paths(p);
    // Whether a path is travelling is hashed, but not how far along it is.
    h.Bool(path.InTravel());
    h.Int(path.NodeCount());
    for (int n = 0; n < path.NodeCount(); ++n) HashPathNode(h, path.Nodes(n));
  }
}

void HashInertia(Fnv1a& h, const engine::Inertia* inertia) {
  h.Bool(inertia != nullptr);
  if (inertia == nullptr) return;
  h.Double(inertia->Mass);
  h.Double(inertia->TurnSpeed);
  h.Double(inertia->RollSpeed);
  h.Double(inertia->PitchSpeed);
  h.Bool(inertia->DampingEnabled);
}

void HashKindData(Fnv1a& h, const engine::SceneObject& object, const TreeIndex& index) {
  // The checks are separate ifs, so an object matching several of these types contributes the data
  // of each.
  if (const auto* ingredient = dynamic_cast<const play::TActiveIngredient*>(&object)) {
    h.Double(ingredient->TurnRate);
    h.Double(ingredient->PitchRate);
    h.Int(ingredient->State);
    h.Int(ingredient->Kind);
  }
  if (const auto* burger = dynamic_cast<const play::TBurguer*>(&object)) {
    h.Int(burger->Contents.Bits());
    h.Int(burger->MeatKind);
    h.Bool(burger->Cooked);
  }
  if (const auto* proxy = dynamic_cast<const engine::ProxyObject*>(&object)) {
    // Masters are the named source actors; an unnamed one by its place.
    if (proxy->MasterObject != nullptr && !proxy->MasterObject->Name.empty()) {
      h.Text(proxy->MasterObject->Name);
    } else {
      h.Int(index.Of(proxy->MasterObject));
    }
    // ProxyOptions goes in whichever way the master was identified.
    h.Int(proxy->ProxyOptions);
  }
  if (const auto* text = dynamic_cast<const engine::HUDText*>(&object)) {
    h.Text(text->Text);
    h.Color(text->ModulateColor);
  }
  if (const auto* sprite = dynamic_cast<const engine::HUDSprite*>(&object)) {
    h.Float(sprite->Width);
    h.Float(sprite->Height);
    HashMaterial(h, sprite->Material);
  }
  if (const auto* camera = dynamic_cast<const engine::Camera*>(&object)) {
    h.Float(camera->FocalLength);
    h.Float(camera->DepthOfView);
    h.Int(index.Of(camera->TargetObject));
  }
}

void HashObject(Fnv1a& h, const engine::SceneObject& object, const TreeIndex& index) {
  // Kind and name come first, then the transform, the type-specific data, movement and inertia,
  // and finally the child count ahead of the children themselves.
  h.Int(static_cast<int>(object.Kind()));
  h.Text(object.Name);
  h.Bool(object.Visible);
  h.Vec(object.Position);
  h.Vec(object.Direction());
  h.Vec(object.Up());
  h.Vec(object.Scale);
  h.Float(object.TurnAngle());
  h.Float(object.PitchAngle());
  h.Float(object.RollAngle());
  HashKindData(h, object, index);
  HashMovement(h, object.GetMovement());
  HashInertia(h, object.GetInertia());
  h.Int(object.Count());
  for (int i = 0; i < object.Count(); ++i) HashObject(h, object.Children(i), index);
}

void HashStateMachine(Fnv1a& h, const TKitchen& k) {
  const play::TStateMachine& s = k.State;
  h.Int(s.GameState);
  h.Int(s.Step);
  h.Double(s.StateTimer);
  h.Double(s.FpsTimer);
  h.Int(s.DayIndex);
  h.Bool(s.GameOverFlag);
  h.Bool(s.SoftwareRendering);
  // The kitchen's own exit flag and the cadencer's clock are hashed with the state machine.
  h.Bool(k.ExitRequested);
  h.Bool(k.Cadencer.Enabled());
  h.Double(k.Cadencer.CurrentTime());
}

void HashOrder(Fnv1a& h, const play::TOrder& order) {
  h.Bool(order.Active);
  h.Bool(order.MeatHighlight);
  // Every highlight lamp goes in, in array order.
  for (bool lamp : order.Highlight) h.Bool(lamp);
  h.Int(order.Recipe.Bits());
  h.Int(order.MeatKind);
  h.Int(order.Belt);
}

void HashPlay(Fnv1a& h, const play::TPlayData& p, const TreeIndex& index) {
  h.Int(static_cast<long long>(p.Ingredients.size()));
  // Each ingredient goes in by its tree index in list order, so the same objects in a different
  // order give a different hash.
  for (const play::TActiveIngredient* ingredient : p.Ingredients) h.Int(index.Of(ingredient));
  h.Int(static_cast<long long>(p.Burgers.size()));
  for (const play::TBurguer* burger : p.Burgers) h.Int(index.Of(burger));
  h.Int(index.Of(p.CurrentIngredient));
  h.Double(p.IngredientTimer);
  h.Double(p.BurgerTimer);
  h.Int(p.OrdersLeft);
  h.Bool(p.RecyclerBusy);
  h.Double(p.BeltSpeedFactor);
  h.Int(p.PlainOrderOdds);
  h.Int(p.OrderDraws);
  h.Int(p.WantedOdds);
  h.Double(p.FeedSpeed);
  h.Int(p.BurgerIntervalMin);
  h.Int(p.BurgerIntervalMax);
  h.Int(p.BurgersLeft);
  for (const play::TOrder& order : p.Orders) HashOrder(h, order);
  h.Double(p.OrderCooldown);
  h.Bool(p.OrderPending);
  h.Double(p.BlinkTimer);
  h.Bool(p.BlinkOn);
  h.Int(p.Credit);
  h.Int(p.Points);
  h.Int(p.BonusBase);
  h.Float(p.PenaltyFlash);
  h.Double(p.ForwardSpeed);
  h.Double(p.StrafeSpeed);
  h.Double(p.TurnSpeed);
  h.Double(p.BobPhase);
}

void HashScene(Fnv1a& h, const scene::KitchenScene& scene) {
  const engine::Navigator& nav = scene.Navigator;
  h.Float(nav.CurrentHAngle());
  h.Float(nav.CurrentVAngle());
  h.Bool(nav.UseVirtualUp);
  h.Vec(nav.VirtualUp);
  h.Bool(nav.AngleLock);
  h.Float(nav.MinAngle);
  h.Float(nav.MaxAngle);
  h.Int(static_cast<long long>(scene.NavigatorState.ReadPosition));
  for (std::size_t i = 0; i < scene.Materials.Count(); ++i) {
    const engine::LibMaterial& material = scene.Materials[i];
    h.Text(material.Name);
    h.Float(material.TextureOffset.x);
    h.Float(material.TextureOffset.y);
    HashMaterial(h, material.Material);
  }
  // The order boards: the only mesh data the game writes.
  for (const auto& cell : scene.CellMeshes) {
    // A null board is marked and skipped, so it differs from a board with no coordinates.
    h.Bool(cell != nullptr);
    if (cell == nullptr) continue;
    h.Int(static_cast<long long>(cell->TexCoords().size()));
    for (const glm::vec3& coord : cell->TexCoords()) h.Vec(coord);
  }
}

void HashRandom(Fnv1a& h, const engine::RandomGenerator& random) {
  std::ostringstream state;
  // The engine's streamed text form is hashed as a string, so engines that stream the same text
  // hash alike.
  state << random.Engine();
  h.Text(state.str());
}

}  // namespace

std::uint64_t StateHash(const TKitchen& kitchen) {
  Fnv1a h;
  const engine::SceneObject& root = kitchen.Objects.Scene.Objects();
  // The index is built once, before hashing, so every pointer lookup sees the same numbering.
  const TreeIndex index(root);
  HashStateMachine(h, kitchen);
  HashPlay(h, kitchen.Play.View(), index);
  HashScene(h, kitchen.Objects);
  HashObject(h, root, index);
  // The random state goes in last, after everything else.
  HashRandom(h, kitchen.Random);
  return h.Value();
}

}  // namespace pp::frame
