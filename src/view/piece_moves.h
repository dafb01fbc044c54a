#pragma once

#include <cstdint>

// Changes of a piece's cell, kept in step in boardbmp, on the paint box and in the
// position.

// Blanks the cell and removes its piece from the position.
void ErasePiece(std::uint8_t row, std::uint8_t col);
// Puts the side's piece of the row on the cell at once, if the cell lies on the
// side's side of the opposing piece; otherwise changes nothing.
void PlacePiece(std::uint8_t side, std::uint8_t row, std::uint8_t col);
// Blanks the tile area at (x, y) in boardbmp and redraws the vertical grid lines
// from x to x + 40 over the board's full height.
void RedrawStrip(std::uint16_t x, std::uint16_t y);
// Sets busy and slides the side's piece of the row to the target column, one pixel
// and a 3 ms pause per step, then records the move. busy stays set. Returns false,
// with nothing more drawn or recorded, when a new game was laid out during a pause.
bool MovePiece(std::uint8_t side, std::uint8_t row, std::uint8_t target);
// For a redraw of boardbmp in the middle of a slide: the position records the moving
// piece in its old cell until the slide ends, so this blanks that cell and draws the
// piece where the slide has got to. Draws nothing when no slide of the game in play
// is under way.
void DrawSlideUnderWay();
