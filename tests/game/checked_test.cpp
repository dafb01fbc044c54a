/*
 * Pins down which exception each kind of bad value raises: range_error for a number that does not
 * fit its target type, out_of_range for an index outside a table. The last test checks the index
 * rule through SetPiece on the global position.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "game/board.h"
#include "game/checked.h"

namespace {

TEST(CheckedTest, NarrowingKeepsValuesInRangeAndRaisesOutside) {
  EXPECT_EQ(Narrow<std::uint8_t>(255), 255);
  EXPECT_EQ(Narrow<std::uint16_t>(65535), 65535);
  EXPECT_EQ(Narrow<std::uint8_t>(0), 0);
  EXPECT_THROW(Narrow<std::uint8_t>(256), std::range_error);
  // A plain cast would turn -1 into 255.
  EXPECT_THROW(Narrow<std::uint8_t>(-1), std::range_error);
  EXPECT_THROW(Narrow<std::uint16_t>(65536), std::range_error);
  EXPECT_THROW(Narrow<std::uint16_t>(-1), std::range_error);
  EXPECT_THROW(Narrow<std::int8_t>(128), std::range_error);
}

TEST(CheckedTest, OneBasedIndexRaisesBelowOneAndPastTheEnd) {
  OneBasedArray<int, 3> items;
  items[1] = 10;
  items[3] = 30;
  EXPECT_EQ(items[1], 10);
  EXPECT_EQ(items[3], 30);
  EXPECT_THROW(items[0], std::out_of_range);
  EXPECT_THROW(items[4], std::out_of_range);
}

TEST(CheckedTest, PositionTablesRejectBadSidesRowsAndColumns) {
  EXPECT_THROW(SetPiece(pcEmpty, 1, 1), std::out_of_range);  // no side 0 in piecepos
  EXPECT_THROW(SetPiece(pcPlayer, 6, 1), std::out_of_range);
  EXPECT_THROW(SetPiece(pcPlayer, 1, 13), std::out_of_range);
  EXPECT_THROW(SetPiece(pcComputer, 0, 1), std::out_of_range);
  // A plain TEST has no fixture to reset the globals.
  ClearBoard();
}

}  // namespace
