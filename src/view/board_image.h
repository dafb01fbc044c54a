#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "drawing/bitmap.h"
#include "drawing/color.h"
#include "drawing/rect.h"

inline constexpr int CellSize = 40;
inline constexpr TColor BoardColor{255, 255, 240};

// The piece images, indexed by piece code, and the off-screen picture of the board.
// Made at start-up, freed when the window is destroyed.
extern std::array<std::unique_ptr<TBitmap>, 3> tiles;
extern std::unique_ptr<TBitmap> boardbmp;

// Both make their images at the paint box's device pixel ratio. Called again when
// that ratio has changed, they draw the images anew in the same objects: a slide
// under way holds on to its tile.
void MakeTiles();
// The empty grid, at the size of the current rowcount.
void MakeBoardBitmap();
void FillBitmap(TBitmap& image, TColor colour);
// Clears boardbmp to the board colour and draws the grid; the screen is not touched.
void DrawGrid();
TRect CellRect(std::uint8_t row, std::uint8_t col);
// Every cell's tile from the position onto boardbmp; the screen is not touched.
void DrawPieces();
// The grid and every cell's tile from the position, then shown on the paint box.
void DrawBoard();
// Whether boardbmp shows the position (drawn by DrawBoard, changed by the moves since)
// or only the grid, as at start-up and after a change of the row count, whatever the
// position holds then.
bool BoardShowsPosition();
void ShowBoard();
// boardbmp first, then the tiles in order.
void FreeBoardImages();
