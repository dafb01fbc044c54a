#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "game/board.h"
#include "game/random.h"

// Each row of a position: the computer's column and the player's column.
using RowPieces = std::pair<std::uint8_t, std::uint8_t>;

// Replaces the whole position with the given rows; rowcount becomes their number.
inline void SetPosition(const std::vector<RowPieces>& rows) {
  ClearBoard();
  rowcount = static_cast<std::uint8_t>(rows.size());
  std::uint8_t row = 1;
  for (const auto& [computer, player] : rows) {
    SetPiece(pcComputer, row, computer);
    SetPiece(pcPlayer, row, player);
    ++row;
  }
}

// The exclusive-or of the gaps of the rows in play, computed here from the tables.
inline std::uint8_t NimSum() {
  std::uint8_t sum = 0;
  for (std::uint8_t row = 1; row <= rowcount; ++row) {
    sum ^= Gap(row);
  }
  return sum;
}

// Asserts the invariants that every position in play keeps.
inline void ExpectPositionInvariants() {
  for (std::uint8_t row = 1; row <= MaxRows; ++row) {
    for (std::uint8_t col = 1; col <= ColCount; ++col) {
      std::uint8_t expected = pcEmpty;
      if (row <= rowcount && piecepos[pcComputer][row] == col) {
        expected = pcComputer;
      }
      if (row <= rowcount && piecepos[pcPlayer][row] == col) {
        expected = pcPlayer;
      }
      if (row <= rowcount) {
        ASSERT_EQ(board[row][col], expected) << "row " << int(row) << " col " << int(col);
      }
    }
    if (row <= rowcount) {
      ASSERT_GE(piecepos[pcComputer][row], 1) << "row " << int(row);
      ASSERT_LT(piecepos[pcComputer][row], piecepos[pcPlayer][row]) << "row " << int(row);
      ASSERT_LE(piecepos[pcPlayer][row], ColCount) << "row " << int(row);
    }
  }
}

// The position and the generator as a fresh program has them.
inline void ResetPosition() {
  ClearBoard();
  rowcount = 2;
  SetRandomSeedSource({});
}

// Leaves the game's global position and generator as a fresh program has them.
class PositionTest : public testing::Test {
 protected:
  void SetUp() override { ResetPosition(); }
  void TearDown() override { ResetPosition(); }
};
