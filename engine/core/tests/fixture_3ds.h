// A small .3ds model written with lib3ds for the loader tests.
#pragma once

#include <cstdint>
#include <vector>

namespace pp::engine::testing {

// Two objects with keyframe object nodes:
//   "O.cell00"  a quad of 4 vertices (kCellVertices, kCellTexCoords), two
//               triangles (0 1 2) (0 2 3), material "M.board"
//   "O.box"     a tetrahedron of 4 vertices, faces 0 and 1 in "M.red",
//               2 and 3 in "M.board"
// and two materials: "M.board" (white diffuse, texture "Board.Bmp") and
// "M.red" (red diffuse, with `redTexture` when given, else no texture).
std::vector<std::uint8_t> WriteFixture3ds(const char* redTexture = nullptr);

inline constexpr float kCellVertices[4][3] = {
    {10.0f, 20.0f, 30.0f}, {11.0f, 20.0f, 30.0f}, {11.0f, 20.0f, 31.0f}, {10.0f, 20.0f, 31.0f}};
inline constexpr float kCellTexCoords[4][2] = {
    {0.0f, 0.0f}, {0.5f, 0.0f}, {0.5f, 0.25f}, {0.0f, 0.25f}};
inline constexpr char kBoardTexture[] = "Board.Bmp";

}  // namespace pp::engine::testing
