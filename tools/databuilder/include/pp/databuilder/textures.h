// The textures of the two models and the layouts that tie the pictures to
// the models' texture coordinates (atlas regions, board icons, food discs).
//
// Factory textures are drawn in decal mode, so they carry their own light:
// tiled surfaces bake a soft gradient, and the paint atlas holds every
// colour in kShadeLevels brightness bands that faces pick by direction.
#pragma once

#include "pp/databuilder/image.h"
#include "pp/databuilder/mesh.h"

namespace pp::databuilder {

// Texture coordinates of a pixel rectangle (x, y from the top-left) of a
// picture, shrunk by `inset` pixels on every side.
UvRect PixelRect(double x, double y, double w, double h, int pictureWidth,
                 int pictureHeight, double inset = 0);

// ---- Tiled hall surfaces ---------------------------------------------------
Image MakeWalkwayTexture();  // diner tiles of the walkway
Image MakeFloorTexture();    // concrete of the lower floor
Image MakeWallTexture();     // a wall from floor (bottom) to ceiling (top)
Image MakeCeilingTexture();
// Conveyor tread: s runs along the belt (one repeat per unit of s), t across.
Image MakeBeltTexture();

// ---- Paint atlas: machine colours in shading bands -------------------------
enum class Paint {
  Steel, DarkSteel, Chrome, Rubber, Red, Yellow, Orange, Green, Blue, Cream,
  White, Hazard, Wood, Copper, Teal, Grate, OvenEnamel, Brown, Pink, Count
};
UvRect PaintBand(Paint paint, int level);
Image MakePaintAtlas();
// A paint's own colour and a short name for its material: with textures
// off the game draws the material's colour instead of the atlas.
Rgb PaintColor(Paint paint);
const char* PaintName(Paint paint);

// ---- Order boards ---------------------------------------------------------
// A board is kBoardWidth x kBoardHeight scene units; its face picture is a
// region of "BOARD.BMP", and its seven cells show icons from the same
// picture. Cell j (0 meat, 1..6 lamps) covers CellBox(j) in board units
// (x right, y up, origin bottom-left).
inline constexpr double kBoardWidth = 7.0, kBoardHeight = 16.0;
inline constexpr int kBoardPictureWidth = 1024, kBoardPictureHeight = 512;
inline constexpr int kIconCount = 19;
// Texture margin the game trims off every icon quad.
inline constexpr double kIconMarginS = 0.005, kIconMarginT = 1.0 / 60.0;
struct BoardBox {
  double x0, y0, x1, y1;
};
BoardBox CellBox(int j);
UvRect BoardFaceRect(int board);
// The whole area of icon k (0..18), margin included: what the cells' own
// texture coordinates span.
UvRect IconRect(int icon);
// Icon numbers (the order-board icon table).
inline constexpr int kIconBlank = 6;
inline int MeatIcon(int kind, bool highlighted) { return kind + (highlighted ? 3 : 0); }
inline int LampIcon(int belt, bool on, bool highlighted) {
  return 7 + 4 * belt + (highlighted ? 2 : 0) + (on ? 1 : 0);
}
Image MakeBoardTexture();

// Colours of the three delivery belts, also used by their markings.
Rgb BeltColor(int belt);

// ---- Signs and decorations -------------------------------------------------
enum class Deco {
  Banner, BeltSign0, BeltSign1, BeltSign2, HotSign, KetchupLabel,
  MustardLabel, Mascot, SafetySign, RecycleSign, BunsSign, Clock, Heater,
  Vent, Hatch, Window, EmployeeSign, TomatoTank, LettuceTank, CheeseTank,
  OnionTank, Menu, Count
};
UvRect DecoRect(Deco deco);
Image MakeDecoAtlas();
// The colour a player would name for a sign (a red "1", a yellow HOT sign)
// and a short name for its material, for drawing without textures.
Rgb DecoColor(Deco deco);
const char* DecoName(Deco deco);

// ---- Food ------------------------------------------------------------------
// Round food parts are lathes whose texture is a disc: the centre is the top
// pole, the distance from the centre runs down the profile, and the rim is
// the bottom pole (no seam anywhere).
enum class Food {
  TopBun, BottomBun, Meat0, Meat1, Meat2, Tomato, Lettuce, Onion, Cheese, Count
};
// Zones of a food disc along the radius (fractions of the disc radius).
inline constexpr double kFoodTopZone = 0.5, kFoodSideZone = 0.8;
struct UvDisc {
  double s, t;    // centre
  double rs, rt;  // radius in s and in t
};
UvDisc FoodDisc(Food food);
// The colour that stands for a part's picture (red tomato, green lettuce):
// its material's diffuse colour, what shows with textures off. With
// textures on the game multiplies the picture by the lit material colour,
// so the pictures are stored divided by FoodLitColour, the colour of a face
// turned to the light (the burger materials' ambient is 0.4 of the diffuse
// colour and their specular kFoodSpecular).
Rgb FoodColor(Food food);
inline constexpr float kFoodSpecular = 0.1f;
Rgb FoodLitColor(Food food);
const char* FoodPicture(Food food);  // "bun.bmp" or "filling.bmp"
Image MakeBunTexture();
Image MakeFillingTexture();

}  // namespace pp::databuilder
