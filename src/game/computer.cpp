/*
 * Plays the rows as Nim heaps whose sizes are the gaps. A non-zero XOR of the gaps can be brought
 * to zero by shrinking one of them; otherwise a random move is made.
 */
#include "game/computer.h"

#include "game/board.h"
#include "game/random.h"

namespace {

std::uint8_t NimSum() {
  std::uint8_t sum = 0;
  for (std::uint8_t row = 1; row <= rowcount; ++row) {
    sum ^= Gap(row);
  }
  return sum;
}

// With gaps 10 and 6 the sum is 12; row 1 gets target 10 ^ 12 = 6, so a player piece at 12 puts
// the computer at 5.
ComputerMove WinningMove(std::uint8_t nimSum) {
  for (std::uint8_t row = 1; row <= rowcount; ++row) {
    const std::uint8_t gap = Gap(row);
    const std::uint8_t target = gap ^ nimSum;
    if (target < gap) {
      return {row, Narrow<std::uint8_t>(piecepos[pcPlayer][row] - target - 1)};
    }
  }
  // The highest set bit of a non-zero nim-sum is set in some gap, so this is unreachable.
  throw std::logic_error("no row lowers the nim-sum");
}

// Needs a player piece beyond column 2, or the range check throws. With furthest 12, col is 1..10;
// stepping past the computer's own column reaches 11 at most, still left of the player.
ComputerMove RandomMove() {
  std::uint8_t furthest = 0;
  std::uint8_t row = 0;
  for (std::uint8_t r = 1; r <= rowcount; ++r) {
    if (piecepos[pcPlayer][r] > furthest) {
      furthest = piecepos[pcPlayer][r];
      row = r;
    }
  }
  const std::uint32_t k = Random(Narrow<std::uint32_t>(static_cast<int>(furthest) - 2));
  std::uint8_t col = Narrow<std::uint8_t>(k + 1);
  if (col == piecepos[pcComputer][row]) {
    col = Narrow<std::uint8_t>(k + 2);
  }
  return {row, col};
}

}  // namespace

ComputerMove ChooseComputerMove() {
  const std::uint8_t nimSum = NimSum();
  return nimSum != 0 ? WinningMove(nimSum) : RandomMove();
}
