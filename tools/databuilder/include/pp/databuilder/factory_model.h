// factory.3ds: the hall, its machines and the order boards.
//
// World places come from the rules of play: the player's walkway (eye area
// X -30..35, Z -22..35, eye at Y 2), the main belt along `BeltPath`, the
// oven over the back run (X > 0, Z < -35), four feed lanes at Y -2, three
// delivery belts, two condiment dispensers, the recycler at the belt's end
// and three order boards on the back wall.
#pragma once

#include <string>

#include "pp/databuilder/mesh.h"
#include "pp/world/hall_plan.h"

namespace pp::databuilder {

// Sub-objects the game moves into its own scene objects.
inline constexpr const char* kBeltObjectNames[] = {
    "O.convbelt", "O.convbel2", "O.convbel3", "O.convbel4", "O.convbel5", "O.cbpack"};
inline constexpr const char* kOvenInsideName = "O.oven_in";
inline constexpr const char* kRecyclerName = "O.recycler";
// World position of the recycler object; its sub-object is modelled
// around the model origin.
inline constexpr double kRecyclerX = world::kRecyclerPosition.x;
inline constexpr double kRecyclerY = world::kRecyclerPosition.y;
inline constexpr double kRecyclerZ = world::kRecyclerPosition.z;

// "O.cell" followed by the digits j (0 meat, 1..6 lamps) and i (board).
std::string CellObjectName(int j, int i);
// Icon whose area cell (j, i) spans in the model itself (the game captures
// its icons from these): the icon table's order, and the blank icon for the
// two cells without an icon of their own.
int CellOwnIcon(int j, int i);
// World placement of the boards: board i's face spans X BoardLeft(i) ..
// +kBoardWidth, Y kBoardBottom .. +kBoardHeight, in the plane Z kBoardFaceZ,
// facing +Z.
double BoardLeft(int board);
inline constexpr double kBoardBottom = 2.0, kBoardFaceZ = -45.6, kCellZ = -45.5;

Model BuildFactoryModel();

}  // namespace pp::databuilder
