/*
 * Holds the position twice, as a grid of piece codes and as each side's column per row. SetPiece
 * writes both so that they agree, but does not empty the cell a piece leaves. The gap and jam
 * tests read only the columns.
 */
#include "game/board.h"

#include "game/random.h"

std::uint8_t rowcount = 2;
OneBasedArray<OneBasedArray<std::uint8_t, ColCount>, MaxRows> board;
OneBasedArray<OneBasedArray<std::uint8_t, MaxRows>, 2> piecepos;

namespace {

bool AllRowsAt(std::uint8_t computerCol, std::uint8_t playerCol) {
  for (std::uint8_t row = 1; row <= rowcount; ++row) {
    if (piecepos[pcComputer][row] != computerCol || piecepos[pcPlayer][row] != playerCol) {
      return false;
    }
  }
  return true;
}

}  // namespace

void SetPiece(std::uint8_t side, std::uint8_t row, std::uint8_t col) {
  board[row][col] = side;
  piecepos[side][row] = col;
}

void ClearBoard() {
  board.Fill({});
  piecepos.Fill({});
}

void NewSetup(bool randomstart) {
  ClearBoard();
  Randomize();
  std::uint32_t a = 0;
  std::uint32_t b = 0;
  for (std::uint8_t row = 1; row <= rowcount; ++row) {
    if (randomstart) {
      a = Random(6);
      b = Random(6);
    }
    // Random(6) gives 0..5, so the computer starts in columns 1..6 and the player in 12..7, never
    // overlapping.
    SetPiece(pcComputer, row, Narrow<std::uint8_t>(1 + a));
    SetPiece(pcPlayer, row, Narrow<std::uint8_t>(12 - static_cast<int>(b)));
  }
}

// Columns 1 and 12 give 10, adjacent pieces 0; a player piece not right of the computer's makes
// Narrow throw.
std::uint8_t Gap(std::uint8_t row) {
  return Narrow<std::uint8_t>(static_cast<int>(piecepos[pcPlayer][row]) -
                              static_cast<int>(piecepos[pcComputer][row]) - 1);
}

bool ComputerJammed() {
  return AllRowsAt(1, 2);
}

bool PlayerJammed() {
  return AllRowsAt(ColCount - 1, ColCount);
}
