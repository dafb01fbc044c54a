#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "toolkit/bitmap.h"
#include "toolkit/color.h"
#include "toolkit/rect.h"

inline constexpr int CellSize = 40;
inline constexpr TColor BoardColor{255, 255, 240};

// The piece images, indexed by piece code, and the off-screen picture of the board.
// Made at start-up, freed when the window is destroyed.
extern std::array<std::unique_ptr<TBitmap>, 3> tiles;
extern std::unique_ptr<TBitmap> boardbmp;

void MakeTiles();
void MakeBoardBitmap();
void FillBitmap(TBitmap& image, TColor colour);
// Clears boardbmp to the board colour and draws the grid; the screen is not touched.
void DrawGrid();
TRect CellRect(std::uint8_t row, std::uint8_t col);
// The grid and every cell's tile from the position, then shown on the paint box.
void DrawBoard();
void ShowBoard();
// boardbmp first, then the tiles in order.
void FreeBoardImages();
