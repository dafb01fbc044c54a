#include <gtest/gtest.h>

#include <array>
#include <map>
#include <set>

#include "game/computer.h"
#include "game/position_fixture.h"

namespace {

using ComputerTest = PositionTest;

// Lays out a gap vector with the computer's pieces spread over the columns that
// each gap leaves free, so that the moves are checked from many placements.
void SetGaps(const std::array<std::uint8_t, MaxRows>& gaps, std::uint8_t rows, unsigned salt) {
  std::vector<RowPieces> pieces;
  for (std::uint8_t row = 1; row <= rows; ++row) {
    const std::uint8_t gap = gaps[row - 1];
    const auto computer = static_cast<std::uint8_t>(1 + (salt + 7u * row) % (11u - gap));
    pieces.emplace_back(computer, static_cast<std::uint8_t>(computer + gap + 1));
  }
  SetPosition(pieces);
}

void CheckMoveFromCurrentPosition() {
  const auto before = piecepos;
  const std::uint8_t nimSum = NimSum();
  const ComputerMove move = ChooseComputerMove();
  ASSERT_EQ(piecepos, before) << "choosing must not move anything";
  ASSERT_GE(move.row, 1);
  ASSERT_LE(move.row, rowcount);
  const std::uint8_t from = piecepos[pcComputer][move.row];
  const std::uint8_t player = piecepos[pcPlayer][move.row];
  ASSERT_GE(move.col, 1);
  ASSERT_LT(move.col, player);
  ASSERT_NE(move.col, from);

  if (nimSum != 0) {
    // The first row whose gap the nim-sum can lower, moved right to make it zero.
    std::uint8_t firstRow = 0;
    for (std::uint8_t row = 1; row <= rowcount && firstRow == 0; ++row) {
      if ((Gap(row) ^ nimSum) < Gap(row)) {
        firstRow = row;
      }
    }
    ASSERT_EQ(move.row, firstRow);
    ASSERT_GT(move.col, from);
    piecepos[pcComputer][move.row] = move.col;
    ASSERT_EQ(NimSum(), 0);
  } else {
    std::uint8_t furthest = 0;
    std::uint8_t firstRow = 0;
    for (std::uint8_t row = 1; row <= rowcount; ++row) {
      if (piecepos[pcPlayer][row] > furthest) {
        furthest = piecepos[pcPlayer][row];
        firstRow = row;
      }
    }
    ASSERT_EQ(move.row, firstRow);
    ASSERT_LE(move.col, furthest - 1);
  }
}

TEST_F(ComputerTest, EveryGapVectorOfTwoToFiveRowsGetsALegalMove) {
  SetRandomSeedSource([] { return 7; });
  Randomize();
  for (std::uint8_t rows = 2; rows <= MaxRows; ++rows) {
    std::array<std::uint8_t, MaxRows> gaps{};
    unsigned count = 1;
    for (std::uint8_t i = 0; i < rows; ++i) {
      count *= 11;
    }
    for (unsigned index = 0; index < count; ++index) {
      unsigned rest = index;
      for (std::uint8_t i = 0; i < rows; ++i) {
        gaps[i] = static_cast<std::uint8_t>(rest % 11);
        rest /= 11;
      }
      SetGaps(gaps, rows, index);
      if (ComputerJammed()) {
        continue;  // the computer has no move there; the game never asks it for one
      }
      ASSERT_NO_FATAL_FAILURE(CheckMoveFromCurrentPosition())
          << int(rows) << " rows, gap vector #" << index;
    }
  }
}

TEST_F(ComputerTest, WinningMovesOfTheWorkedExamples) {
  struct Case {
    std::vector<RowPieces> rows;
    ComputerMove move;
  };
  const Case cases[] = {
      {{{1, 12}, {3, 9}, {2, 6}}, {1, 5}},     // gaps 10, 5, 3: nim-sum 12
      {{{2, 10}, {1, 8}, {4, 7}}, {1, 5}},     // gaps 7, 6, 2: every row qualifies
      {{{1, 12}, {1, 12}, {1, 12}}, {1, 11}},  // standard start, 3 rows
      {{{1, 12}, {1, 12}, {1, 12}, {1, 12}, {1, 12}}, {1, 11}},
      {{{5, 7}, {1, 12}, {3, 5}}, {2, 11}},  // gaps 1, 10, 1: only row 2 qualifies
  };
  for (const auto& c : cases) {
    SetPosition(c.rows);
    EXPECT_EQ(ChooseComputerMove(), c.move) << c.rows.size() << " rows";
  }
}

// The columns a random move reaches over many seeds, and how often.
std::map<std::uint8_t, int> RandomMoveColumns(const std::vector<RowPieces>& rows,
                                              std::uint8_t expectedRow) {
  std::map<std::uint8_t, int> counts;
  std::uint64_t seed = 0;
  SetRandomSeedSource([&seed] { return seed; });
  for (seed = 1; seed <= 4000; ++seed) {
    SetPosition(rows);
    Randomize();
    const ComputerMove move = ChooseComputerMove();
    EXPECT_EQ(move.row, expectedRow);
    ++counts[move.col];
  }
  return counts;
}

std::set<std::uint8_t> Keys(const std::map<std::uint8_t, int>& counts) {
  std::set<std::uint8_t> keys;
  for (const auto& entry : counts) {
    keys.insert(entry.first);
  }
  return keys;
}

TEST_F(ComputerTest, RandomMoveFromTheStandardStartFavoursColumnTwo) {
  const auto counts = RandomMoveColumns({{1, 12}, {1, 12}}, 1);
  EXPECT_EQ(Keys(counts), (std::set<std::uint8_t>{2, 3, 4, 5, 6, 7, 8, 9, 10}));
  // Column 2 takes the draw of column 1 as well: about 800 against 400 each.
  EXPECT_GT(counts.at(2), 600);
  EXPECT_LT(counts.at(5), 550);
}

TEST_F(ComputerTest, RandomMovesOfTheWorkedExamples) {
  struct Case {
    std::vector<RowPieces> rows;
    std::uint8_t row;
    std::set<std::uint8_t> columns;
  };
  const Case cases[] = {
      {{{3, 9}, {3, 9}}, 1, {1, 2, 4, 5, 6, 7}},  // can go left; never next to the "X"
      {{{1, 3}, {1, 3}}, 1, {2}},                 // d = 3 from column 1
      {{{2, 3}, {2, 3}}, 1, {1}},                 // d = 3 from column 2
      {{{4, 6}, {2, 11}, {1, 11}}, 2, {1, 3, 4, 5, 6, 7, 8, 9}},  // first row of the largest d
      {{{9, 11}, {3, 5}}, 1, {1, 2, 3, 4, 5, 6, 7, 8, 10}},       // next to the "X" from d - 2
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "first rows " << int(c.rows[0].first) << "," << int(c.rows[0].second));
    SetPosition(c.rows);
    ASSERT_EQ(NimSum(), 0);
    EXPECT_EQ(Keys(RandomMoveColumns(c.rows, c.row)), c.columns);
  }
}

TEST_F(ComputerTest, AJammedComputerRaisesInsteadOfMovingOntoThePlayer) {
  SetPosition({{1, 2}, {1, 2}});
  EXPECT_THROW(ChooseComputerMove(), std::range_error);
}

}  // namespace
