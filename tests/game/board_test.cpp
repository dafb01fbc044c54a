/*
 * Checks how a position is laid out, cleared and queried through the globals rowcount, board and
 * piecepos. NewSetup takes the number of rows from rowcount, so the tests set that first, then lay
 * out a position and compare both tables with what is expected. The fixture resets the globals and
 * the seed source around each of its tests, while the load-time check works on copies.
 */
#include <gtest/gtest.h>

#include <set>

#include "game/board.h"
#include "game/position_fixture.h"

namespace {

using BoardTest = PositionTest;

// The position as the program has it when it is loaded, before any test or fixture
// has touched it: two rows, both tables empty.
const std::uint8_t rowcountAtLoad = rowcount;
// With auto these are copies, so tests that change the globals later cannot alter them.
const auto boardAtLoad = board;
const auto pieceposAtLoad = piecepos;

TEST(BoardAtLoad, HasTwoRowsAndNoPieces) {
  EXPECT_EQ(rowcountAtLoad, 2);
  EXPECT_EQ(boardAtLoad, decltype(board){});
  EXPECT_EQ(pieceposAtLoad, decltype(piecepos){});
}

// Starts one past rowcount: a count of MaxRows checks nothing, and a count of 0 checks the whole
// board.
void ExpectRowsBeyondCountEmpty() {
  for (std::uint8_t row = rowcount + 1; row <= MaxRows; ++row) {
    EXPECT_EQ(piecepos[pcComputer][row], 0) << "row " << int(row);
    EXPECT_EQ(piecepos[pcPlayer][row], 0) << "row " << int(row);
    for (std::uint8_t col = 1; col <= ColCount; ++col) {
      EXPECT_EQ(board[row][col], pcEmpty) << "row " << int(row) << " col " << int(col);
    }
  }
}

TEST_F(BoardTest, StandardStartPutsEveryRowAtGapTen) {
  for (std::uint8_t rows = 2; rows <= MaxRows; ++rows) {
    SCOPED_TRACE(testing::Message() << rows << " rows");
    rowcount = rows;
    NewSetup(false);
    ExpectPositionInvariants();
    for (std::uint8_t row = 1; row <= rows; ++row) {
      EXPECT_EQ(piecepos[pcComputer][row], 1);
      EXPECT_EQ(piecepos[pcPlayer][row], 12);
      // The gap counts the free cells between the pieces: 12 - 1 - 1 = 10.
      EXPECT_EQ(Gap(row), 10);
    }
    ExpectRowsBeyondCountEmpty();
    EXPECT_FALSE(ComputerJammed());
    EXPECT_FALSE(PlayerJammed());
  }
}

TEST_F(BoardTest, RandomStartsKeepTheInvariantsAndAreNeverAnEnd) {
  std::set<std::uint8_t> computerColumns;
  std::set<std::uint8_t> playerColumns;
  std::uint64_t seed = 0;
  // Captured by reference, so each NewSetup sees the loop's current seed.
  SetRandomSeedSource([&seed] { return seed; });
  for (seed = 1; seed <= 2000; ++seed) {
    // Seeds 1, 2, 3, 4 give 3, 4, 5, 2 rows, so a five-row start is followed by a two-row one.
    rowcount = static_cast<std::uint8_t>(2 + seed % 4);
    // The previous start may have used more rows: those must be cleared.
    NewSetup(true);
    ASSERT_NO_FATAL_FAILURE(ExpectPositionInvariants()) << "seed " << seed;
    ExpectRowsBeyondCountEmpty();
    ASSERT_FALSE(ComputerJammed()) << "seed " << seed;
    ASSERT_FALSE(PlayerJammed()) << "seed " << seed;
    for (std::uint8_t row = 1; row <= rowcount; ++row) {
      computerColumns.insert(piecepos[pcComputer][row]);
      playerColumns.insert(piecepos[pcPlayer][row]);
    }
  }
  // Equality checks both ways: no piece leaves its half of the board, and every column of that
  // half turns up.
  EXPECT_EQ(computerColumns, (std::set<std::uint8_t>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(playerColumns, (std::set<std::uint8_t>{7, 8, 9, 10, 11, 12}));
}

TEST_F(BoardTest, EveryNewSetupReseedsTheGenerator) {
  SetRandomSeedSource([] { return 42; });
  rowcount = 5;
  NewSetup(true);
  const auto first = piecepos;
  NewSetup(true);
  EXPECT_EQ(piecepos, first);

  // A standard start re-seeds as well, so what is drawn after it repeats.
  NewSetup(false);
  // The wide range makes an equal draw by chance unlikely.
  const std::uint32_t draw = Random(1000000);
  NewSetup(false);
  EXPECT_EQ(Random(1000000), draw);
}

TEST_F(BoardTest, ClearBoardEmptiesAllRowsWhateverTheRowCount) {
  rowcount = 5;
  NewSetup(false);
  rowcount = 2;
  ClearBoard();
  // Makes the helper start at row 1, so the two rows in play are checked too.
  rowcount = 0;
  ExpectRowsBeyondCountEmpty();
}

TEST_F(BoardTest, JammedTestsLookAtEveryRowInPlay) {
  struct Case {
    std::vector<RowPieces> rows;
    bool computerJammed;
    bool playerJammed;
  };
  // A side is jammed only if no row leaves it a move: one {1, 3} frees the computer through column
  // 2.
  const Case cases[] = {
      {{{1, 2}, {1, 2}}, true, false},          {{{11, 12}, {11, 12}, {11, 12}}, false, true},
      {{{1, 2}, {1, 2}, {1, 3}}, false, false}, {{{11, 12}, {10, 12}}, false, false},
      {{{1, 2}, {11, 12}}, false, false},
  };
  for (const auto& c : cases) {
    SetPosition(c.rows);
    EXPECT_EQ(ComputerJammed(), c.computerJammed) << c.rows.size() << " rows";
    EXPECT_EQ(PlayerJammed(), c.playerJammed) << c.rows.size() << " rows";
  }
  // Rows beyond the count do not take part, whatever they hold.
  SetPosition({{1, 2}, {1, 2}, {4, 9}});
  // Row 3 keeps its pieces and has free cells, so counting it would give false.
  rowcount = 2;
  EXPECT_TRUE(ComputerJammed());
}

TEST_F(BoardTest, GapOfABrokenRowRaises) {
  SetPosition({{1, 12}, {6, 7}});
  EXPECT_EQ(Gap(1), 10);
  EXPECT_EQ(Gap(2), 0);
  // The gap would now be 6 - 6 - 1 = -1.
  piecepos[pcPlayer][2] = 6;  // the pieces share a cell
  EXPECT_THROW(Gap(2), std::range_error);
  EXPECT_THROW(Gap(0), std::out_of_range);
}

}  // namespace
