// Internal to the factory model: the builder state shared by the files that
// make its parts (factory_model.cpp for the hall and boards,
// factory_machines.cpp for the belts and machines).
#pragma once

#include <string>

#include "pp/databuilder/mesh.h"
#include "pp/databuilder/shapes.h"
#include "pp/world/hall_plan.h"
#include "pp/databuilder/textures.h"

namespace pp::databuilder::factory {

// The hall, in world units (Y up).
inline constexpr double kHallX0 = -46, kHallX1 = 62, kHallZ0 = -46, kHallZ1 = 74;
inline constexpr double kFloorY = -9, kCeilingY = 22;
// The walkway: a raised platform whose top the player walks on (eye 3.6
// above it), cut by the four feed-lane channels.
inline constexpr double kWalkY = -1.6;
inline constexpr double kWalkX0 = -32, kWalkX1 = 37.5, kWalkZ0 = -24, kWalkZ1 = 37;
inline constexpr const auto& kLaneZ = world::kFeedLaneZ;
inline constexpr double kLaneHalfWidth = 2.0;
// Lane tread: low enough for the tumbling ingredients at Y -2, high enough
// that the tallest burger on the main belt (4 ingredients) passes under the
// lane ends that cross it.
inline constexpr double kLaneTopY = -3.35;
// Main-belt tread width and the conveyor scroll: one texture repeat per
// main-belt speed in units, the distance a burger rides while the texture
// offset moves by 1 (node speed kMainBeltSpeed x factor, offset speed
// 1 x factor).
inline constexpr double kBeltHalfWidth = 1.8;
inline constexpr double kBeltUnitsPerRepeat = world::kMainBeltSpeed;
// Lanes and delivery belts share the conveyor material; their repeats are
// chosen so the treads roughly keep pace with what rides on them.
inline constexpr double kLaneUnitsPerRepeat = 50.0;
inline constexpr double kDeliveryUnitsPerRepeat = world::kDeliveryBeltFactor * world::kMainBeltSpeed;
inline constexpr double kDeliveryX[3] = {world::kDeliveryPoints[0].x, world::kDeliveryPoints[1].x,
                                         world::kDeliveryPoints[2].x};
inline constexpr double kDeliveryTopY = world::kDeliveryPoints[0].y;
inline constexpr double kDeliveryZ0 = 38.4, kDeliveryZ1 = 73.9;
inline constexpr double kDispenserX[2] = {world::kKetchupDispenser.x, world::kMustardDispenser.x};
inline constexpr double kDispenserZ = world::kKetchupDispenser.z;
// A dispenser's pump head: a box around the spot the player aims at, low
// enough to stay in view with the view tilted down at the front wall (the
// eye there looks 45 degrees down, 3 above and 4 in front of the heads),
// and narrow enough that both heads fit the view from between them. Its
// label sits on the front, toward the walkway.
struct DispenserHeadBox {
  double halfWidth, bottom, top, front, back;
  double labelHalfWidth, labelBottom, labelTop;
};
inline constexpr DispenserHeadBox kDispenserHead{0.7, -2.0, -0.75, 39.3, 40.2, 0.6, -1.1, -0.8};
// Signs and labels stand this far off the surface they are fixed to: on the
// 24-bit depth buffer the viewers ask for, that wins the depth test anywhere
// in the hall; a 16-bit buffer keeps them apart only within about 35 units.
inline constexpr double kDecalGap = 0.1;
// The lower floor is painted in each delivery belt's colour under it.
inline constexpr double kDeliveryStripeHalfWidth = 3.2;

class Builder {
 public:
  Builder();

  Model& Result() { return model_; }
  // The object of that name, created on first use.
  ShapeBuilder Object(const std::string& name);
  // A paint of the atlas with baked shading bands.
  Surface Painted(Paint paint) const;
  // A picture of the decoration atlas on a whole quad.
  Surface Decal(Deco deco) const {
    return Surface::Stretch(decoMaterials_[static_cast<int>(deco)], DecoRect(deco));
  }

  int walk_, floor_, wall_, ceiling_, belt_, board_, lamp_, ovenInside_, sensor_;

 private:
  int AddMaterial(const std::string& name, Color3 diffuse, const std::string& texture);
  Model model_;
  // Every paint and every sign has a material of its own, on the shared
  // atlas: with textures on they look the same, with textures off each
  // shows its own colour (red delivery rails, a yellow HOT sign).
  int paintMaterials_[static_cast<int>(Paint::Count)];
  int decoMaterials_[static_cast<int>(Deco::Count)];
};

// Axis-aligned rectangles. The rectangle lies in the plane at offset `d`
// along the facing's axis and spans [a0, a1] x [b0, b1] in world
// coordinates of the other two axes: x and y for faces along Z, z and y for
// faces along X, x and z for faces along Y. Corners are emitted
// counter-clockwise seen from the side the face looks to, starting at the
// viewer's bottom-left (so Stretch surfaces show pictures upright).
enum class Facing { PosX, NegX, PosY, NegY, PosZ, NegZ };
void AxisQuad(ShapeBuilder& b, Facing facing, double d, double a0, double a1,
              double b0, double b1, const Surface& surface);
struct Hole {
  double a0, a1, b0, b1;
};
// The same with rectangular holes cut out (in the same coordinates).
void AxisQuadWithHoles(ShapeBuilder& b, Facing facing, double d, double a0,
                       double a1, double b0, double b1,
                       const std::vector<Hole>& holes, const Surface& surface);

// Parts (factory_machines.cpp).
void BuildMainBelt(Builder& f);
void BuildLanes(Builder& f);
void BuildOven(Builder& f);
void BuildDeliveryBelts(Builder& f);
void BuildDispensers(Builder& f);
void BuildRecycler(Builder& f);
void BuildBreadHopper(Builder& f);
void BuildIngredientTanks(Builder& f);

}  // namespace pp::databuilder::factory
