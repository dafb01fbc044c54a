#pragma once

#include <cstdint>

#include "game/checked.h"
#include "game/types.h"

// The position: rows in play, the grid of piece codes, and each side's column per row.
extern std::uint8_t rowcount;
extern OneBasedArray<OneBasedArray<std::uint8_t, ColCount>, MaxRows> board;  // [row][col]
extern OneBasedArray<OneBasedArray<std::uint8_t, MaxRows>, 2> piecepos;      // [side][row]

void SetPiece(std::uint8_t side, std::uint8_t row, std::uint8_t col);
void ClearBoard();
void NewSetup(bool randomstart);

// Empty cells between the two pieces of a row.
std::uint8_t Gap(std::uint8_t row);
// Every row in play has the computer's piece in column 1 and the player's in column 2.
bool ComputerJammed();
// Every row in play has the computer's piece in column 11 and the player's in column 12.
bool PlayerJammed();
